#pragma once
// Arithmetic expressions of .param assignments and quoted netlist values: compiled by recursive
// descent into a postfix program and run on a stack of doubles.

#include "netlist/postproc/VariableTable.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace netlist {

class CAlgebricExpression {
public:
    enum ErrorCode {
        NoError = 0,
        MissingOperand = 1,
        DivisionByZero = 2,
        MissingLeftParenthesis = 3,
        MissingRightParenthesis = 4,
        MissingComma = 5,
        SyntaxError = 6,
        UnknownName = 7,
    };

    // Texts longer than this many bytes (UTF-8) are refused with SyntaxError, never cut.
    static constexpr int kMaxTextBytes = 2559;

    CAlgebricExpression();
    virtual ~CAlgebricExpression();

    void SetText(const QString& text) { m_strText = text; }
    void SetText(QStringView text);
    double GetResult() const { return m_dResult; }
    // "%g" of the result, or "Calc error " and the error's text; formatted when asked for, as
    // the solver needs only the value.
    QString GetResultText() const;

    // Whether SetVariable defines a variable of this name: it begins with a letter or "_".
    static bool IsVariableName(QStringView name) {
        return !name.isEmpty() && (name[0].isLetter() || name[0] == u'_');
    }
    void SetVariable(const QString& name, double value);
    // The same, unless the name is defined already by a definition at a later position: the
    // definitions may then come in any order and give what defining them in order gives.
    void SetVariable(QStringView name, double value, qsizetype order);
    void ClearVariables();
    // Room for this many variables, so that a large set is defined without growing step by step.
    void ReserveVariables(qsizetype count);
    // An evaluator whose variables win over the ones defined here; they are consulted by
    // lookups, not copied, so a large set of shared values costs nothing per use.
    void SetOverridingVariables(const CAlgebricExpression* source) { m_pOverriding = source; }
    // Upper-case names of functions the netlist defines itself (.func): calls of them are left
    // unevaluated, even where a name is also one of the functions computed here.
    void SetUserFunctions(const QSet<QString>* names) { m_pUserFunctions = names; }
    // Whether the name is a variable here, told apart from others as lookups do.
    bool HasVariable(QStringView name) const;
    bool HasVariables() const { return m_variables.Size() > 0; }

    // Evaluates the text; returns the error code (0 on success).
    int Evaluate();
    // How many texts this evaluator has evaluated: the work a solver did.
    qsizetype GetEvaluationCount() const { return m_nEvaluations; }

    // Whether the text reads as an expression in which every name that is not called stands for
    // a parameter or variable; those names, and the calls of functions left to the simulator, are
    // appended to names. Nothing is evaluated.
    bool ReadsAsExpression(QStringList& names);

    static QString ErrorText(int code);

private:
    enum Token {
        TokEnd = 0,
        TokNumber = 1,
        TokVariable = 2,
        TokPlus = 3,
        TokMinus = 4,
        TokTimes = 5,
        TokDivide = 6,
        TokPower = 7,
        OpUnaryMinus = 9,
        TokOpen = 10,
        TokClose = 11,
        TokComma = 12,
        TokInvalid = 13,
        TokFunction = 15,
    };

    // Reads the text into the program; sets the error code.
    void Compile();
    int ScanToken();
    int ScanNumber();
    int ScanName();
    // The index in the function table of the name just read when "(" follows it, else -1;
    // kOtherFunction for a call of a function not in the table.
    int FunctionIndex(QByteArrayView name) const;
    static constexpr int kOtherFunction = 1000;
    // The variable token for a name found, or read as a parameter by ReadsAsExpression.
    int NameToken(const QString& name);
    int ParseSum();
    // negate: the product began with "-". afterOperator: the operand follows a binary operator.
    int ParseProduct(bool negate, bool afterOperator = false);
    int ParsePower(bool afterOperator);
    int ParsePrimary(bool afterOperator);
    double RunProgram();

    void Emit(int word) { m_aProgram.push_back(word); }
    void PushBack(int token) { m_nPushBack = token; }
    void Push(double value) { m_lstStack.push_back(value); }
    double Pop();
    // Looks up an upper-case ASCII name; m_key holds it.
    bool LookUpVariable();
    int SetError(int code);

    QString m_strText;
    double m_dResult = 0.0;
    // Error code of the last Evaluate, -1 before the first; GetResultText is made from it.
    int m_nResultError = -1;
    QByteArray m_bytes;
    // Buffers of the lexer, reused from token to token.
    QString m_key;
    QString m_number;
    qsizetype m_pCursor = 0;
    int m_nPushBack = -1;
    VariableTable m_variables;
    int m_nVarIndex = 0;
    std::vector<double> m_aConstants;
    std::vector<int> m_aProgram;
    std::vector<double> m_lstStack;
    int m_nError = 0;
    qsizetype m_nEvaluations = 0;
    const CAlgebricExpression* m_pOverriding = nullptr;
    const QSet<QString>* m_pUserFunctions = nullptr;
    // Set while ReadsAsExpression collects names instead of failing on unknown ones.
    QStringList* m_pNames = nullptr;
};

} // namespace netlist
