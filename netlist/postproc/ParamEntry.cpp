#include "netlist/postproc/ParamEntry.h"

#include "netlist/postproc/DecimalText.h"

namespace netlist {

void ParamEntry::Set(const QString& name, bool solved, double value, const QString& expr) {
    m_strName = name;
    m_bSolved = solved;
    m_dValue = value;
    SetExpr(expr);
}

void ParamEntry::SetExpr(const QString& expr) {
    m_strExpr = expr;
    m_strExpr.remove(u'\'');
}

void ParamEntry::SetFromParamWord(const QString& word) {
    const qsizetype equals = word.indexOf(u'=');
    if (equals < 0)
        Set({}, false, 0.0, word);
    else
        Set(word.first(equals), false, 0.0, word.sliced(equals + 1));
}

void ParamEntry::SetFromStatementWord(const QString& word) {
    const qsizetype equals = word.indexOf(u'=');
    if (equals >= 0)
        Set(word.first(equals), false, 0.0, word.sliced(equals + 1));
    else if (word.startsWith(u'\''))
        Set({}, false, 0.0, word);
    else
        Set(word, false, 0.0, {});
}

QString ParamEntry::Text() const {
    if (IsSolvedParam())
        return m_strName + u'=' + formatG(m_dValue) + u' ';
    if (IsUnsolvedParam())
        return m_strName + QStringLiteral("='") + m_strExpr + QStringLiteral("' ");
    if (IsPlainWord())
        return m_strName + u' ';
    if (IsSolvedValue())
        return formatG(m_dValue) + u' ';
    if (IsUnsolvedExpr())
        return u'\'' + m_strExpr + QStringLiteral("' ");
    return {};
}

} // namespace netlist
