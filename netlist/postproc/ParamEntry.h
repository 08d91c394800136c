#pragma once
// One .param assignment or one word of a netlist statement, with its value once it is known.

#include "netlist/postproc/PostprocNumbers.h"

#include <QString>
#include <QStringView>

namespace netlist {

class ParamEntry {
public:
    // How an expression was set off in the netlist, and is written back while it is unsolved.
    // None: a value written bare, as a string in double quotes or a bare value is.
    enum class Delimiter : quint8 { Quote, Brace, None };

    ParamEntry() = default;

    void Set(const QString& name, bool solved, double value, const QString& expr);
    // A word of a .param statement: name=expression, or an expression alone.
    void SetFromParamWord(QStringView word);
    // A word of any other statement: name=expression, a quoted expression, or a plain word.
    void SetFromStatementWord(QStringView word);
    void SetFromParamWord(const QString& word) { SetFromParamWord(QStringView(word)); }
    void SetFromStatementWord(const QString& word) { SetFromStatementWord(QStringView(word)); }

    const QString& GetName() const { return m_strName; }
    bool IsSolved() const { return m_bSolved; }
    double GetValue() const { return m_dValue; }
    const QString& GetExpr() const;
    void SetSolved(bool solved) { m_bSolved = solved; }
    void SetValue(double value);
    void SetExpr(const QString& expr);
    void SetDelimiter(Delimiter delimiter) { m_delimiter = delimiter; }

    // The expression is a plain number (readPlainParameterNumber): its value is known without
    // evaluation. A bare value is written back as written, so that no digit is lost; one in
    // braces or quotes as the simulator substitutes it.
    bool HasLiteral() const { return m_literal != Literal::None; }
    // Stores the plain number's value as the solver does with an evaluated one.
    void SolveLiteral();
    // A statement word name=value whose value was written without quotes, so that it may be a
    // key word or version text rather than an expression.
    bool IsBareValue() const { return m_bBareValue; }
    // Turns the entry into a plain word that writes name=value exactly as it came.
    void KeepAsWritten();
    // Turns the entry into a plain word that writes the given expression for the simulator to
    // evaluate, in the entry's delimiters; a bare value that is given unchanged stays bare.
    void KeepForSimulator(const QString& expr);
    // Whether KeepForSimulator made it: its braces are the simulator's to evaluate.
    bool IsKeptForSimulator() const { return m_bKeptForSimulator; }

    bool HasExpr() const { return m_literal != Literal::Solved && !m_strExpr.isEmpty(); }
    bool IsSolvedParam() const { return !m_strName.isEmpty() && m_bSolved && !HasExpr(); }
    bool IsUnsolvedParam() const { return !m_strName.isEmpty() && !m_bSolved && HasExpr(); }
    bool IsPlainWord() const { return !m_strName.isEmpty() && !m_bSolved && !HasExpr(); }
    bool IsSolvedValue() const { return m_strName.isEmpty() && m_bSolved && !HasExpr(); }
    bool IsUnsolvedExpr() const { return m_strName.isEmpty() && !m_bSolved && HasExpr(); }

    // The entry as it is written back into a statement, with one blank behind it; empty when
    // the entry fits none of the five forms. A solved value is written for the reader of the
    // statement it goes into.
    QString Text(ValueReader reader) const;
    // Appends Text(reader) to out.
    void AppendText(QString& out, ValueReader reader) const;

private:
    // The expression between its quotes or braces.
    void AppendDelimited(QString& out) const;

    // A plain number stays in m_strExpr once solved, as the text it is written back with.
    enum class Literal : quint8 { None, Pending, Solved };

    QString m_strName;
    QString m_strExpr;
    double m_dValue = 0.0;
    double m_dLiteral = 0.0;
    bool m_bSolved = false;
    bool m_bBareValue = false;
    bool m_bKeptForSimulator = false;
    Literal m_literal = Literal::None;
    Delimiter m_delimiter = Delimiter::Quote;
};

} // namespace netlist
