#pragma once

#include "graph/core/CXgLine.h"
#include "graph/core/TextLineSource.h"
#include "graph/core/UnreadData.h"

// The curves a text holds, whichever layout it has: Spice3 RAW, ALTER/MODIFY listing, X/Y
// blocks or numeric column tables, recognised in that order.
namespace graph {

// Replaces curves by those of text; the result tells what the text held that was not read.
UnreadData RebuildCurves(const TextLineSource& text, XgCurveList& curves);

} // namespace graph
