#include "netlist/postproc/AlgebricExpression.h"

#include "netlist/postproc/ExpressionNames.h"
#include "netlist/postproc/PostprocNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

namespace netlist {

namespace {

// The functions computed here, each as the simulator computes it; a call of any other function is
// left to the simulator. The index decides the opcode.
constexpr std::array<std::string_view, 20> kFunctionNames = {
    "sin", "cos", "tan",  "acos", "asin", "atan", "sinh", "cosh",  "tanh", "abs",
    "min", "max", "sqrt", "exp",  "sqr",  "ln",   "log",  "log10", "pwr",  "pow"};

enum Function {
    FnSin,
    FnCos,
    FnTan,
    FnAcos,
    FnAsin,
    FnAtan,
    FnSinh,
    FnCosh,
    FnTanh,
    FnAbs,
    FnMin,
    FnMax,
    FnSqrt,
    FnExp,
    FnSqr,
    FnLn,
    FnLog,
    FnLog10,
    FnPwr,
    FnPow
};

bool takesTwoArguments(int function) {
    return function == FnMin || function == FnMax || function == FnPwr || function == FnPow;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// A byte of a character outside ASCII counts as a letter: a name may be written in any script.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (unsigned char)c >= 0x80;
}
bool isNameChar(char c) {
    return isLetter(c) || isDigit(c) || c == '_';
}
// Unit letters after a number are ASCII.
bool isUnitChar(char c) {
    return (unsigned char)c < 0x80 && isNameChar(c);
}
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

double applyFunction(int function, double a, double b) {
    switch (function) {
    case FnSin:
        return std::sin(a);
    case FnCos:
        return std::cos(a);
    case FnTan:
        return std::tan(a);
    case FnAcos:
        return std::acos(a);
    case FnAsin:
        return std::asin(a);
    case FnAtan:
        return std::atan(a);
    case FnSinh:
        return std::sinh(a);
    case FnCosh:
        return std::cosh(a);
    case FnTanh:
        return std::tanh(a);
    case FnAbs:
        return std::fabs(a);
    case FnMin:
        return std::min(a, b);
    case FnMax:
        return std::max(a, b);
    case FnSqrt:
        return std::sqrt(a);
    case FnExp:
        return std::exp(a);
    case FnSqr:
        return a * a;
    case FnLn:
    case FnLog:
        return std::log(a);
    case FnLog10:
        return std::log10(a);
    case FnPwr:
        return std::pow(std::fabs(a), b);
    case FnPow:
        return std::pow(a, b);
    }
    return 0.0;
}

} // namespace

CAlgebricExpression::CAlgebricExpression() = default;

CAlgebricExpression::~CAlgebricExpression() = default;

QString CAlgebricExpression::ErrorText(int code) {
    static const char* const texts[] = {"",
                                        "変数もしくは、被演算子がない",
                                        "ゼロによる除算",
                                        "左括弧がない",
                                        "右括弧がない",
                                        "コンマがない",
                                        "シンタックスエラー",
                                        "変数もしくは関数が見つからない"};
    if (code < 0 || code >= int(std::size(texts)))
        return {};
    return QString::fromUtf8(texts[code]);
}

void CAlgebricExpression::SetVariable(const QString& name, double value) {
    SetVariable(name, value, std::numeric_limits<qsizetype>::max());
}

void CAlgebricExpression::SetText(QStringView text) {
    // The buffer keeps its room from text to text.
    m_strText.resize(0);
    m_strText.append(text);
}

void CAlgebricExpression::SetVariable(QStringView name, double value, qsizetype order) {
    if (!IsVariableName(name))
        return;
    m_variables.Define(name, value, order);
}

bool CAlgebricExpression::HasVariable(QStringView name) const {
    return m_variables.Find(VariableTable::KeyOf(name)) != VariableTable::kNone;
}

void CAlgebricExpression::ReserveVariables(qsizetype count) {
    m_variables.Reserve(count);
}

void CAlgebricExpression::ClearVariables() {
    m_variables.Clear();
}

int CAlgebricExpression::SetError(int code) {
    m_nError = code;
    return 1;
}

void CAlgebricExpression::Compile() {
    m_bytes = m_strText.toUtf8();
    m_pCursor = 0;
    m_nPushBack = -1;
    m_nError = NoError;
    m_aProgram.clear();
    m_aConstants.clear();

    if (m_bytes.size() > kMaxTextBytes) {
        m_nError = SyntaxError;
        return;
    }
    ParseSum();
    if (m_nError != UnknownName && ScanToken() != TokEnd)
        m_nError = SyntaxError;
}

int CAlgebricExpression::Evaluate() {
    ++m_nEvaluations;
    Compile();
    if (m_nError == NoError)
        m_dResult = RunProgram();
    m_nResultError = m_nError;
    return m_nError;
}

QString CAlgebricExpression::GetResultText() const {
    if (m_nResultError < 0)
        return {};
    return m_nResultError == NoError ? formatG(m_dResult)
                                     : QStringLiteral("Calc error ") + ErrorText(m_nResultError);
}

bool CAlgebricExpression::ReadsAsExpression(QStringList& names) {
    m_pNames = &names;
    Compile();
    m_pNames = nullptr;
    return m_nError == NoError;
}

int CAlgebricExpression::ScanToken() {
    if (m_nPushBack >= 0) {
        const int token = m_nPushBack;
        m_nPushBack = -1;
        return token;
    }
    const qsizetype size = m_bytes.size();
    while (m_pCursor < size && isSpace(m_bytes[m_pCursor]))
        ++m_pCursor;
    if (m_pCursor >= size)
        return TokEnd;
    const char c = m_bytes[m_pCursor];
    switch (c) {
    case '(':
        ++m_pCursor;
        return TokOpen;
    case ')':
        ++m_pCursor;
        return TokClose;
    case '*':
        ++m_pCursor;
        return TokTimes;
    case '+':
        ++m_pCursor;
        return TokPlus;
    case ',':
        ++m_pCursor;
        return TokComma;
    case '-':
        ++m_pCursor;
        return TokMinus;
    case '/':
        ++m_pCursor;
        return TokDivide;
    case '^':
        ++m_pCursor;
        return TokPower;
    default:
        break;
    }
    // A number may begin with a point, as in .5.
    if (isDigit(c) || (c == '.' && m_pCursor + 1 < size && isDigit(m_bytes[m_pCursor + 1])))
        return ScanNumber();
    if (isLetter(c) || c == '_')
        return ScanName();
    m_nError = SyntaxError;
    return TokInvalid;
}

int CAlgebricExpression::ScanNumber() {
    // Only the run of characters a number can hold is converted for the number reader.
    const qsizetype size = m_bytes.size();
    qsizetype end = m_pCursor;
    while (end < size) {
        const char c = m_bytes[end];
        const bool exponentSign = (c == '+' || c == '-') && end > m_pCursor &&
                                  (m_bytes[end - 1] == 'e' || m_bytes[end - 1] == 'E' ||
                                   m_bytes[end - 1] == 'p' || m_bytes[end - 1] == 'P');
        if (!isUnitChar(c) && c != '.' && !exponentSign)
            break;
        ++end;
    }
    // Widened into a buffer of the evaluator, which keeps its capacity from number to number.
    m_number.resize(end - m_pCursor);
    for (qsizetype k = 0; k < m_number.size(); ++k)
        m_number[k] = QLatin1Char(m_bytes[m_pCursor + k]);
    double value = 0.0;
    const qsizetype length = readParameterNumber(m_number, &value);
    if (length == 0) {
        m_nError = SyntaxError;
        return TokInvalid;
    }
    m_pCursor += length;
    m_aConstants.push_back(value);
    return TokNumber;
}

int CAlgebricExpression::FunctionIndex(QByteArrayView name) const {
    // A function is called by its whole name followed by "(": a name alone is a parameter.
    qsizetype next = m_pCursor;
    while (next < m_bytes.size() && isSpace(m_bytes[next]))
        ++next;
    if (next >= m_bytes.size() || m_bytes[next] != '(')
        return -1;
    for (size_t i = 0; i < kFunctionNames.size(); ++i) {
        if (isNamedFunction(name, kFunctionNames[i]))
            return int(i);
    }
    return kOtherFunction;
}

int CAlgebricExpression::ScanName() {
    const qsizetype start = m_pCursor;
    while (m_pCursor < m_bytes.size() && isNameChar(m_bytes[m_pCursor]))
        ++m_pCursor;
    const QByteArrayView name(m_bytes.constData() + start, m_pCursor - start);
    const bool ascii =
        std::all_of(name.begin(), name.end(), [](char c) { return (unsigned char)c < 0x80; });
    // The upper-case key is built in place: a name is looked up far more often than defined.
    if (ascii) {
        m_key.resize(name.size());
        for (qsizetype k = 0; k < name.size(); ++k)
            m_key[k] = QLatin1Char(upper(name[k]));
    } else {
        m_key = QString::fromUtf8(name).toUpper();
    }
    const auto text = [&] { return ascii ? QString::fromLatin1(name) : QString::fromUtf8(name); };
    const int function = FunctionIndex(name);
    const bool userFunction = m_pUserFunctions && m_pUserFunctions->contains(m_key);
    if (function >= 0 && function != kOtherFunction && !userFunction)
        return TokFunction + function;
    if (function < 0 && !isSimulatorFunctionName(name) && LookUpVariable())
        return NameToken(text());
    // Functions of the netlist's own (.func) and those only the simulator knows are left to it.
    if (m_pNames)
        return NameToken(text());
    m_nError = UnknownName;
    return TokInvalid;
}

int CAlgebricExpression::NameToken(const QString& name) {
    if (m_pNames) {
        // Only read, never run: the value does not matter.
        m_pNames->append(name);
        m_nVarIndex = -1;
    }
    return TokVariable;
}

bool CAlgebricExpression::LookUpVariable() {
    if (m_pOverriding) {
        const int overriding = m_pOverriding->m_variables.Find(m_key);
        if (overriding != VariableTable::kNone) {
            // Its name is only needed for the lookup just done.
            m_nVarIndex = m_variables.Add(m_pOverriding->m_variables.Value(overriding));
            return true;
        }
    }
    const int found = m_variables.Find(m_key);
    if (found == VariableTable::kNone)
        return false;
    m_nVarIndex = found;
    return true;
}

// The grammar, read as ngspice reads its parameter expressions (each example run by ngspice -b):
//
//   sum     = [ "+" | "-" ] product { ( "+" | "-" ) product }
//   product = power { ( "*" | "/" ) power }
//   power   = primary { "^" primary }
//   primary = number | name | "-" number | "(" sum ")" | function "(" sum [ "," sum ] ")"
//
// - Every binary operator groups from the left, "^" too: 2^3^2 is 64, 8/2/2 is 2, 2-3-4 is -5.
// - A sign before a sum's first product negates the product, binding less tightly than "*",
//   "/" and "^": -2^2 is -4 (-(a*b) and (-a)*b are the same double).
// - Behind an operator "-" is read only before a number, whose sign it is: it binds as the
//   number does, so 2*-3^2 is 18 and 2^-2^2 is 0.0625. "^" raises the magnitude: (-2)^3 is 8.
// - A number is what readParameterNumber reads (PostprocNumbers.h): decimal (.5 and 2. too),
//   or hexadecimal as 0x10 and 0x1p-2, then letters of which the first choose a scale that
//   multiplies: 1.5E3K is 1.5e6, 3mil is 3e-3, 1k_ and 1e3e are 1000.
// - A name with "(" behind it calls the function of kFunctionNames of that name, unless the
//   netlist defines its own (.func); any other name is a parameter.
//
// What the grammar does not read, Evaluate refuses, and the expression is handed on to ngspice
// as written. The forms, each with the row of PostprocArithmetic.WhatIsHandedOnIsWhatNgspiceReads
// (tests/netlist/PostprocArithmeticTest.cpp) in which ngspice judges the processed deck:
// - a name no parameter defines (UnknownName): "bare names as values", "a later definition
//   left to ngspice";
// - a call of a function not computed here, or of the netlist's own: "a live .param", "a
//   function body and a behavioural source";
// - any other operator, as comparisons and "? :" (SyntaxError): "a later definition left to
//   ngspice", "a condition";
// - "-" behind an operator before anything but a number, which ngspice reads by no rule we
//   know (x*-y^2 is x*y^-2 there, x*-y an error): "element expressions with a sign behind an
//   operator", "an instance parameter", "a measurement's param=";
// - two signs in a row (--2, which ngspice reads as 2): "a double sign";
// - "+" behind an operator and the numbers ngspice refuses (2*+3, 1k5, 1e3.5, 0xg stop its
//   run, so no run judges them): PostprocEvaluator.ErrorCodes pins that they are refused here.
int CAlgebricExpression::ParseSum() {
    const int sign = ScanToken();
    if (sign != TokPlus && sign != TokMinus)
        PushBack(sign);
    if (ParseProduct(sign == TokMinus))
        return 1;
    for (;;) {
        const int token = ScanToken();
        if (token != TokPlus && token != TokMinus) {
            PushBack(token);
            return m_nError != NoError;
        }
        if (ParseProduct(false, true))
            return 1;
        Emit(token);
    }
}

int CAlgebricExpression::ParseProduct(bool negate, bool afterOperator) {
    if (ParsePower(afterOperator))
        return 1;
    // -(a*b) and (-a)*b are the same double, and so are the quotients.
    if (negate)
        Emit(OpUnaryMinus);
    for (;;) {
        const int token = ScanToken();
        if (token != TokTimes && token != TokDivide) {
            PushBack(token);
            return m_nError != NoError;
        }
        if (ParsePower(true))
            return 1;
        Emit(token);
    }
}

int CAlgebricExpression::ParsePower(bool afterOperator) {
    if (ParsePrimary(afterOperator))
        return 1;
    for (;;) {
        const int token = ScanToken();
        if (token != TokPower) {
            PushBack(token);
            return m_nError != NoError;
        }
        if (ParsePrimary(true))
            return 1;
        Emit(TokPower);
    }
}

int CAlgebricExpression::ParsePrimary(bool afterOperator) {
    const int token = ScanToken();
    switch (token) {
    case TokNumber:
        Emit(TokNumber);
        Emit(int(m_aConstants.size() - 1));
        return 0;
    case TokVariable:
        Emit(TokVariable);
        Emit(m_nVarIndex);
        return 0;
    case TokMinus:
        if (!afterOperator || ScanToken() != TokNumber)
            return SetError(SyntaxError);
        m_aConstants.back() = -m_aConstants.back();
        Emit(TokNumber);
        Emit(int(m_aConstants.size() - 1));
        return 0;
    case TokPlus:
        return SetError(SyntaxError);
    case TokOpen:
        if (ParseSum())
            return 1;
        if (ScanToken() != TokClose)
            return SetError(MissingRightParenthesis);
        return 0;
    case TokInvalid:
        return 1;
    default:
        break;
    }
    if (token < TokFunction || token >= TokFunction + int(kFunctionNames.size()))
        return SetError(MissingOperand);
    // The name was read only when "(" follows it.
    ScanToken();
    if (ParseSum())
        return 1;
    if (takesTwoArguments(token - TokFunction)) {
        if (ScanToken() != TokComma)
            return SetError(MissingComma);
        if (ParseSum())
            return 1;
    }
    if (ScanToken() != TokClose)
        return SetError(MissingRightParenthesis);
    Emit(token);
    return 0;
}

double CAlgebricExpression::Pop() {
    if (m_lstStack.empty())
        return 0.0;
    const double value = m_lstStack.back();
    m_lstStack.pop_back();
    return value;
}

double CAlgebricExpression::RunProgram() {
    m_lstStack.clear();
    const size_t size = m_aProgram.size();
    for (size_t pc = 0; pc < size; ++pc) {
        const int op = m_aProgram[pc];
        if (op == TokNumber || op == TokVariable) {
            const int index = pc + 1 < size ? m_aProgram[++pc] : -1;
            if (op == TokNumber)
                Push(index >= 0 && size_t(index) < m_aConstants.size() ? m_aConstants[size_t(index)]
                                                                       : 0.0);
            else
                Push(index >= 0 && index < m_variables.Size() ? m_variables.Value(index) : 0.0);
            continue;
        }
        if (op >= TokPlus && op <= TokPower) {
            double b = Pop();
            const double a = Pop();
            switch (op) {
            case TokPlus:
                Push(a + b);
                break;
            case TokMinus:
                Push(a - b);
                break;
            case TokTimes:
                Push(a * b);
                break;
            case TokDivide:
                if (b == 0.0) {
                    m_nError = DivisionByZero;
                    b = 1.0;
                }
                Push(a / b);
                break;
            default:
                // The simulator raises the magnitude: (-2)^3 is 8.
                Push(std::pow(std::fabs(a), b));
                break;
            }
            continue;
        }
        if (op == OpUnaryMinus) {
            Push(-Pop());
            continue;
        }
        if (op >= TokFunction && op < TokFunction + int(kFunctionNames.size())) {
            const int function = op - TokFunction;
            const double b = takesTwoArguments(function) ? Pop() : 0.0;
            const double a = Pop();
            Push(applyFunction(function, a, b));
        }
    }
    return m_lstStack.empty() ? 0.0 : m_lstStack.back();
}

} // namespace netlist
