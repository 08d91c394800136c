#pragma once

#include "graph/core/CXgLine.h"
#include "graph/core/TextWordReader.h"

// Curves of an ALTER/MODIFY listing: a header naming the groups of curves, then one block of
// values per sweep; sweeps after the first get copies of the curves named with the sweep number.
namespace graph {

bool IsAlterListing(TextWordReader& reader);
void ReadAlterListing(TextWordReader& reader, XgCurveList& curves);

} // namespace graph
