#pragma once
// One .param assignment or one word of a netlist statement, with its value once it is known.

#include <QString>

namespace netlist {

class ParamEntry {
public:
    ParamEntry() = default;

    void Set(const QString& name, bool solved, double value, const QString& expr);
    // A word of a .param statement: name=expression, or an expression alone.
    void SetFromParamWord(const QString& word);
    // A word of any other statement: name=expression, a quoted expression, or a plain word.
    void SetFromStatementWord(const QString& word);

    const QString& GetName() const { return m_strName; }
    bool IsSolved() const { return m_bSolved; }
    double GetValue() const { return m_dValue; }
    const QString& GetExpr() const { return m_strExpr; }
    void SetName(const QString& name) { m_strName = name; }
    void SetSolved(bool solved) { m_bSolved = solved; }
    void SetValue(double value) {
        m_dValue = value;
        m_strLiteral.clear();
    }
    void SetExpr(const QString& expr);

    // The expression is a plain number (readPlainNumber): its value is known without evaluation,
    // and the number is written back as written, so that no digit is lost.
    bool HasLiteral() const { return !m_strLiteral.isEmpty(); }
    // Stores the plain number's value as the solver does with an evaluated one.
    void SolveLiteral();
    // A statement word name=value whose value was written without quotes, so that it may be a
    // key word or version text rather than an expression.
    bool IsBareValue() const { return m_bBareValue; }
    // Turns the entry into a plain word that writes name=value exactly as it came.
    void KeepAsWritten();

    bool HasExpr() const { return !m_strExpr.isEmpty(); }
    bool IsSolvedParam() const { return !m_strName.isEmpty() && m_bSolved && !HasExpr(); }
    bool IsUnsolvedParam() const { return !m_strName.isEmpty() && !m_bSolved && HasExpr(); }
    bool IsPlainWord() const { return !m_strName.isEmpty() && !m_bSolved && !HasExpr(); }
    bool IsSolvedValue() const { return m_strName.isEmpty() && m_bSolved && !HasExpr(); }
    bool IsUnsolvedExpr() const { return m_strName.isEmpty() && !m_bSolved && HasExpr(); }

    // The entry as it is written back into a statement, with one blank behind it; empty when
    // the entry fits none of the five forms.
    QString Text() const;

private:
    QString m_strName;
    bool m_bSolved = false;
    double m_dValue = 0.0;
    QString m_strExpr;
    QString m_strLiteral;
    double m_dLiteral = 0.0;
    bool m_bBareValue = false;
};

} // namespace netlist
