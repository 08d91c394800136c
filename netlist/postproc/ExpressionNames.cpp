/*
 * Scans expression text the way the simulator's parameter reader splits it. forEachParameterName
 * walks an expression once. It skips numbers together with their suffix letters, and it skips the
 * arguments of v() and i(). It reports each name that is not followed by "(", and parameterNames
 * collects those names into a list. forEachDelimitedExpression finds the quoted and braced spans
 * of a statement that hold such expressions. The function-name checks compare against
 * kSimulatorFunctionNames with ASCII-only case folding, for both UTF-16 and byte names.
 */
#include "netlist/postproc/ExpressionNames.h"

#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/PostprocNumbers.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace netlist {

namespace {

// Every function name of the simulator's parameter reader. A parameter of such a name reads as 0
// there wherever it is used without "(", so an expression naming one is left to the simulator.
constexpr std::array<std::string_view, 35> kSimulatorFunctionNames = {
    "sqr",  "sqrt", "sin",   "cos",    "exp",  "ln",    "arctan", "abs",        "pow",
    "pwr",  "max",  "min",   "int",    "log",  "log10", "ceil",   "floor",      "nint",
    "asin", "acos", "atan",  "sinh",   "cosh", "tanh",  "asinh",  "acosh",      "atanh",
    "tan",  "sgn",  "gauss", "agauss", "unif", "aunif", "limit",  "ternary_fcn"};

// The two codeUnit overloads let one template read QChar and char names alike; a char goes through
// unsigned char, so bytes above 127 do not turn negative.
unsigned codeUnit(QChar c) {
    return c.unicode();
}
unsigned codeUnit(char c) {
    return static_cast<unsigned char>(c);
}

// Only A to Z is folded, so the function name must be given in lower case; a difference in length
// fails before any character is read.
template <typename Name> bool isFunctionNamed(Name name, std::string_view function) {
    if (size_t(name.size()) != function.size())
        return false;
    for (qsizetype k = 0; k < name.size(); ++k) {
        unsigned c = codeUnit(name[k]);
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        if (c != static_cast<unsigned char>(function[size_t(k)]))
            return false;
    }
    return true;
}

template <typename Name> bool isAnySimulatorFunction(Name name) {
    return std::any_of(kSimulatorFunctionNames.begin(), kSimulatorFunctionNames.end(),
                       [&](std::string_view function) { return isFunctionNamed(name, function); });
}

bool isDecimalDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A character outside ASCII counts as a letter: a name may be written in any script.
bool startsName(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c.unicode() >= 128;
}

bool continuesName(QChar c) {
    return startsName(c) || isDecimalDigit(c);
}

// The end of the number at begin: digits and point, an exponent, then any suffix or unit
// letters, which belong to the number.
qsizetype endOfNumber(QStringView expr, qsizetype i) {
    const qsizetype size = expr.size();
    while (i < size && (isDecimalDigit(expr[i]) || expr[i] == u'.'))
        ++i;
    // The exponent is taken only when a digit follows the e and its optional sign; otherwise the e
    // is left for the letter loop. Example: in "2e-3meg", i moves to the 3 and the last loop takes
    // "3meg"; in "2e-x", only "2e" is part of the number, and x is then read as a name.
    if (i + 1 < size && (expr[i] == u'e' || expr[i] == u'E')) {
        qsizetype k = i + 1;
        if (k < size && (expr[k] == u'+' || expr[k] == u'-'))
            ++k;
        if (k < size && isDecimalDigit(expr[k]))
            i = k;
    }
    // Non-ASCII characters stop the number here, although startsName counts them as letters, so
    // they begin a name of their own.
    while (i < size && expr[i].unicode() < 128 && continuesName(expr[i]))
        ++i;
    return i;
}

} // namespace

bool isSimulatorFunctionName(QStringView name) {
    return isAnySimulatorFunction(name);
}

bool isSimulatorFunctionName(QByteArrayView name) {
    return isAnySimulatorFunction(name);
}

bool isNamedFunction(QByteArrayView name, std::string_view function) {
    return isFunctionNamed(name, function);
}

void forEachParameterName(QStringView expr,
                          const std::function<void(qsizetype begin, qsizetype length)>& take) {
    const qsizetype size = expr.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = expr[i];
        // A point starts a number only when a digit follows it, so ".5" is skipped whole while a
        // lone "." is skipped as one character.
        if (isDecimalDigit(c) || (c == u'.' && i + 1 < size && isDecimalDigit(expr[i + 1]))) {
            i = endOfNumber(expr, i);
            continue;
        }
        if (!startsName(c)) {
            ++i;
            continue;
        }
        const qsizetype begin = i;
        while (i < size && continuesName(expr[i]))
            ++i;
        qsizetype next = i;
        while (next < size && isStatementBlank(expr[next]))
            ++next;
        // Blanks between a name and "(" still make it a call. A function other than v or i leaves
        // i just after its name, so its arguments are scanned as usual. Example: "a*sin(b)+v(out)"
        // reports a and b only.
        if (next >= size || expr[next] != u'(') {
            take(begin, i - begin);
            continue;
        }
        // The arguments of v() and i() are nodes and devices, not parameters.
        const QStringView function = expr.sliced(begin, i - begin);
        if (function.compare(u"v", Qt::CaseInsensitive) == 0 ||
            function.compare(u"i", Qt::CaseInsensitive) == 0) {
            // The skip runs to the first ")" after the "("; without one, the rest of the
            // expression is skipped.
            const qsizetype close = expr.indexOf(u')', next);
            i = close < 0 ? size : close + 1;
        }
    }
}

QStringList parameterNames(QStringView expr) {
    QStringList names;
    forEachParameterName(expr, [&](qsizetype begin, qsizetype length) {
        names.append(expr.sliced(begin, length).toString());
    });
    return names;
}

void forEachDelimitedExpression(QStringView text,
                                const std::function<void(qsizetype begin, qsizetype end)>& take) {
    // After take, i is set to the closing quote or brace, and the loop's increment steps past it.
    // Quotes inside braces and braces inside quotes belong to the span and are not read as
    // delimiters. Example: "x={a+{b}} y='c'" gives the ranges of "a+{b}" and "c".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\'') {
            const qsizetype close = text.indexOf(u'\'', i + 1);
            const qsizetype end = close < 0 ? text.size() : close;
            take(i + 1, end);
            i = end;
        } else if (text[i] == u'{') {
            int depth = 1;
            qsizetype k = i + 1;
            for (; k < text.size() && depth > 0; ++k) {
                if (text[k] == u'{')
                    ++depth;
                else if (text[k] == u'}')
                    --depth;
            }
            // k stops one past the brace that brought depth to 0, so k - 1 is that closing brace,
            // and the span excludes it.
            const qsizetype end = depth == 0 ? k - 1 : text.size();
            take(i + 1, end);
            i = end;
        }
    }
}

} // namespace netlist
