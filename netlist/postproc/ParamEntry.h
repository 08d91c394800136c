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
    void SetValue(double value) { m_dValue = value; }
    void SetExpr(const QString& expr);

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
};

} // namespace netlist
