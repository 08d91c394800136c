#pragma once

#include "CXgLine.h"
#include "TextLineSource.h"

// The curves a text holds, whichever layout it has: Spice3 RAW, ALTER/MODIFY listing, X/Y
// blocks or numeric column tables, recognised in that order.
namespace graph {

void RebuildCurves(const TextLineSource& text, XgCurveList& curves);

} // namespace graph
