#include "netlist/postproc/ParamEntry.h"

#include "netlist/postproc/DecimalText.h"

namespace netlist {

void ParamEntry::Set(const QString& name, bool solved, double value, const QString& expr) {
    m_strName = name;
    m_bSolved = solved;
    m_dValue = value;
    m_bBareValue = false;
    SetExpr(expr);
    m_strLiteral.clear();
    if (!solved && readPlainNumber(m_strExpr, &m_dLiteral))
        m_strLiteral = m_strExpr;
}

void ParamEntry::SolveLiteral() {
    m_dValue = m_dLiteral;
    m_bSolved = true;
    m_strExpr.clear();
}

void ParamEntry::KeepAsWritten() {
    m_strName += u'=' + m_strExpr;
    m_strExpr.clear();
    m_bBareValue = false;
}

void ParamEntry::SetExpr(const QString& expr) {
    m_strExpr = expr;
    if (m_strExpr.contains(u'\''))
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
    if (equals >= 0) {
        const QString value = word.sliced(equals + 1);
        Set(word.first(equals), false, 0.0, value);
        m_bBareValue = equals > 0 && !value.contains(u'\'');
    } else if (word.startsWith(u'\''))
        Set({}, false, 0.0, word);
    else
        Set(word, false, 0.0, {});
}

QString ParamEntry::Text() const {
    const QString value = HasLiteral() ? m_strLiteral : formatG(m_dValue);
    if (IsSolvedParam())
        return m_strName + u'=' + value + u' ';
    if (IsUnsolvedParam())
        return m_strName + QStringLiteral("='") + m_strExpr + QStringLiteral("' ");
    if (IsPlainWord())
        return m_strName + u' ';
    if (IsSolvedValue())
        return value + u' ';
    if (IsUnsolvedExpr())
        return u'\'' + m_strExpr + QStringLiteral("' ");
    return {};
}

} // namespace netlist
