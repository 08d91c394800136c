/*
 * Holds one parameter assignment or statement word as a name, an expression and a value, and
 * writes it back in one of five forms. The Set methods split a word and choose the delimiter it
 * goes back out with. The solver then fills the value through SetValue or SolveLiteral, or
 * KeepAsWritten or KeepForSimulator freezes the entry as a plain word. A plain number is read at
 * once into m_dLiteral and marked Pending. Once it is solved, its text stays in m_strExpr, hidden
 * from GetExpr and HasExpr, so AppendText can write the digits as they were written.
 */
#include "netlist/postproc/ParamEntry.h"

#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/PostprocNumbers.h"

namespace netlist {

void ParamEntry::Set(const QString& name, bool solved, double value, const QString& expr) {
    m_strName = name;
    m_bSolved = solved;
    m_dValue = value;
    m_bBareValue = false;
    m_bKeptForSimulator = false;
    m_literal = Literal::None;
    m_delimiter = Delimiter::Quote;
    // Every flag is reset first, so SetExpr sees Literal::None and only strips the single quotes.
    SetExpr(expr);
    // Only an unsolved entry gets a pending literal, read from the expression after its quotes are
    // removed.
    if (!solved && readPlainParameterNumber(m_strExpr, &m_dLiteral))
        m_literal = Literal::Pending;
}

const QString& ParamEntry::GetExpr() const {
    // A solved literal's text is kept only for writing back, so callers see no expression.
    static const QString none;
    return m_literal == Literal::Solved ? none : m_strExpr;
}

void ParamEntry::SetValue(double value) {
    m_dValue = value;
    // A value set from outside replaces the literal's text, so AppendText formats the new number
    // rather than the old digits.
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
    // For name w and expression 5u the name becomes w=5u and the expression empties, so an
    // unsolved entry now counts as a plain word.
    m_strName += u'=' + m_strExpr;
    m_strExpr.clear();
    m_bBareValue = false;
}

void ParamEntry::KeepForSimulator(const QString& expr) {
    QString text;
    // A bare value given back unchanged is written without delimiters; any other text is wrapped,
    // so a*2 with Brace becomes {a*2}.
    if (m_bBareValue && expr == m_strExpr) {
        text = m_strExpr;
    } else {
        m_strExpr = expr;
        AppendDelimited(text);
    }
    // An entry without a name becomes the delimited text alone.
    m_strName = m_strName.isEmpty() ? text : m_strName + u'=' + text;
    m_strExpr.clear();
    m_bBareValue = false;
    m_bKeptForSimulator = true;
    m_literal = Literal::None;
}

void ParamEntry::SetExpr(const QString& expr) {
    if (m_literal == Literal::Solved)
        m_literal = Literal::None;
    m_strExpr = expr;
    // Every single quote is dropped, including those inside the expression; from here on the
    // delimiter alone records the quoting.
    if (m_strExpr.contains(u'\''))
        m_strExpr.remove(u'\'');
}

void ParamEntry::SetFromParamWord(QStringView word) {
    // A quoted expression may hold comparisons: it has no name.
    const qsizetype equals = word.startsWith(u'\'') ? -1 : assignmentSign(word);
    const QStringView value = equals < 0 ? word : word.sliced(equals + 1);
    Set(equals < 0 ? QString() : word.first(equals).toString(), false, 0.0,
        expressionBody(value).toString());
    // A word that begins with = has equals at 0 and keeps the Quote delimiter.
    if (isBraced(value))
        m_delimiter = Delimiter::Brace;
    else if (equals > 0 && !value.startsWith(u'\''))
        m_delimiter = Delimiter::None; // a bare value or a string goes out as it came in
}

void ParamEntry::SetFromStatementWord(QStringView word) {
    if (word.startsWith(u'\'')) {
        Set({}, false, 0.0, word.toString());
        return;
    }
    if (isBraced(word)) {
        Set({}, false, 0.0, expressionBody(word).toString());
        m_delimiter = Delimiter::Brace;
        return;
    }
    const qsizetype equals = assignmentSign(word);
    const QStringView value = equals < 0 ? QStringView() : word.sliced(equals + 1);
    // A value with expressions inside it, as par('...') or 10n,{vv}, is a word whose
    // expressions are resolved in place.
    const bool inside = !value.startsWith(u'\'') && !isBraced(value) &&
                        (value.contains(u'\'') || value.contains(u'{'));
    // For l=10n,{vv}, the value is not braced as a whole, so the whole word becomes the name and
    // the expression stays empty.
    if (equals < 0 || inside) {
        Set(word.toString(), false, 0.0, {});
        return;
    }
    Set(word.first(equals).toString(), false, 0.0, expressionBody(value).toString());
    // A word that begins with = is never a bare value.
    m_bBareValue = equals > 0 && !value.contains(u'\'') && !isBraced(value);
    if (isBraced(value))
        m_delimiter = Delimiter::Brace;
    else if (m_bBareValue)
        m_delimiter = Delimiter::None; // what is not resolved goes out as it came in
}

QString ParamEntry::Text(ValueReader reader) const {
    QString text;
    AppendText(text, reader);
    return text;
}

void ParamEntry::AppendText(QString& out, ValueReader reader) const {
    const auto appendValue = [&] {
        // A number in braces or quotes is a value ngspice substitutes, which its element reader
        // reads from other text than the number as written ({3} is not 3 there).
        if (m_literal == Literal::Solved && m_delimiter == Delimiter::None)
            out += m_strExpr;
        else
            netlist::appendValue(out, m_dValue, reader);
    };
    // The branches follow the header's five predicates, which exclude one another because each
    // tests the name, the solved flag and HasExpr.
    if (IsSolvedParam()) {
        out += m_strName;
        out += u'=';
        appendValue();
    } else if (IsUnsolvedParam()) {
        out += m_strName;
        out += u'=';
        AppendDelimited(out);
    } else if (IsPlainWord()) {
        out += m_strName;
    } else if (IsSolvedValue()) {
        appendValue();
    } else if (IsUnsolvedExpr()) {
        AppendDelimited(out);
    } else {
        // A solved entry that still has an expression, or one with no name and no expression left
        // unsolved, writes nothing, not even the blank.
        return;
    }
    out += u' ';
}

void ParamEntry::AppendDelimited(QString& out) const {
    // None writes the expression bare, as a bare value or a double-quoted string came in.
    if (m_delimiter == Delimiter::None) {
        out += m_strExpr;
        return;
    }
    const bool brace = m_delimiter == Delimiter::Brace;
    out += brace ? u'{' : u'\'';
    out += m_strExpr;
    out += brace ? u'}' : u'\'';
}

} // namespace netlist
