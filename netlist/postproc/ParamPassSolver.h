#pragma once
// Solving a list of .param entries by passes: each pass evaluates the entries whose names it
// can look up, until a pass solves nothing more. The solver holds nothing between calls.

#include "netlist/postproc/ParamEntry.h"

#include <QSet>
#include <QString>

#include <vector>

namespace netlist {

class CAlgebricExpression;
class GlobalParams;

// Returns 1 when every entry was solved, else 0. overriding: an evaluator whose variables win
// over the entries' own names.
int solveParams(std::vector<ParamEntry>& entries, const CAlgebricExpression* overriding = nullptr);
// The same with a given evaluator, whose tables are reused from call to call.
int solveParams(CAlgebricExpression& evaluator, std::vector<ParamEntry>& entries,
                const CAlgebricExpression* overriding = nullptr);
// Solves the global parameters; the evaluator ends with every solved one as a variable. Those
// whose values only the simulator knows (heldNames, keys) are left to it, and so is every name
// that keeps a definition unsolved, with every definition that reads it, directly or through
// others: the simulator reads them all in its own order.
void solveGlobalParams(CAlgebricExpression& evaluator, GlobalParams& params,
                       const QSet<QString>& heldNames);
// Whether an entry is left with an expression to evaluate.
bool anyExpression(std::vector<ParamEntry>& entries);

} // namespace netlist
