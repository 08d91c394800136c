#include "netlist/postproc/ParamEntry.h"

#include "netlist/postproc/PostprocNumbers.h"

namespace netlist {

void ParamEntry::Set(const QString& name, bool solved, double value, const QString& expr) {
    m_strName = name;
    m_bSolved = solved;
    m_dValue = value;
    m_bBareValue = false;
    m_literal = Literal::None;
    SetExpr(expr);
    if (!solved && readPlainNumber(m_strExpr, &m_dLiteral))
        m_literal = Literal::Pending;
}

const QString& ParamEntry::GetExpr() const {
    static const QString none;
    return m_literal == Literal::Solved ? none : m_strExpr;
}

void ParamEntry::SetValue(double value) {
    m_dValue = value;
    if (m_literal == Literal::Solved)
        m_strExpr.clear();
    m_literal = Literal::None;
}

void ParamEntry::SolveLiteral() {
    m_dValue = m_dLiteral;
    m_bSolved = true;
    m_literal = Literal::Solved;
}

void ParamEntry::KeepAsWritten() {
    m_strName += u'=' + m_strExpr;
    m_strExpr.clear();
    m_bBareValue = false;
}

void ParamEntry::SetExpr(const QString& expr) {
    if (m_literal == Literal::Solved)
        m_literal = Literal::None;
    m_strExpr = expr;
    if (m_strExpr.contains(u'\''))
        m_strExpr.remove(u'\'');
}

void ParamEntry::SetFromParamWord(QStringView word) {
    const qsizetype equals = word.indexOf(u'=');
    if (equals < 0)
        Set({}, false, 0.0, word.toString());
    else
        Set(word.first(equals).toString(), false, 0.0, word.sliced(equals + 1).toString());
}

void ParamEntry::SetFromStatementWord(QStringView word) {
    const qsizetype equals = word.indexOf(u'=');
    if (equals >= 0) {
        const QStringView value = word.sliced(equals + 1);
        Set(word.first(equals).toString(), false, 0.0, value.toString());
        m_bBareValue = equals > 0 && !value.contains(u'\'');
    } else if (word.startsWith(u'\''))
        Set({}, false, 0.0, word.toString());
    else
        Set(word.toString(), false, 0.0, {});
}

QString ParamEntry::Text() const {
    QString text;
    AppendText(text);
    return text;
}

void ParamEntry::AppendText(QString& out) const {
    const auto appendValue = [&] {
        if (m_literal == Literal::Solved)
            out += m_strExpr;
        else
            appendG(out, m_dValue);
    };
    if (IsSolvedParam()) {
        out += m_strName;
        out += u'=';
        appendValue();
    } else if (IsUnsolvedParam()) {
        out += m_strName;
        out += QStringLiteral("='");
        out += m_strExpr;
        out += u'\'';
    } else if (IsPlainWord()) {
        out += m_strName;
    } else if (IsSolvedValue()) {
        appendValue();
    } else if (IsUnsolvedExpr()) {
        out += u'\'';
        out += m_strExpr;
        out += u'\'';
    } else {
        return;
    }
    out += u' ';
}

} // namespace netlist
