#pragma once
// The parameter names an expression refers to, read the way a simulator's expression parser
// reads them, for expressions this post-processor leaves for the simulator to evaluate.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <string_view>

namespace netlist {

// Calls take with the position and length of every name in the expression that can stand for a
// parameter: not part of a number (1k, 2e-3meg), not a function called with "(".
void forEachParameterName(QStringView expr,
                          const std::function<void(qsizetype begin, qsizetype length)>& take);

QStringList parameterNames(QStringView expr);

// Calls take with the range of every expression a text sets off: the text inside each outermost
// brace group and inside each pair of single quotes; an unclosed one runs to the end.
void forEachDelimitedExpression(QStringView text,
                                const std::function<void(qsizetype begin, qsizetype end)>& take);

// Whether the name is one of the simulator's functions (any case). Such a name used without
// "(" reads as 0 in the simulator even where a parameter has it: no value may take its place.
bool isSimulatorFunctionName(QStringView name);
bool isSimulatorFunctionName(QByteArrayView name);

// Whether name is the function's name (given in lower case), in any case.
bool isNamedFunction(QByteArrayView name, std::string_view function);

} // namespace netlist
