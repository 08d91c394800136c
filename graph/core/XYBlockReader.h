#pragma once

#include "graph/core/CXgLine.h"
#include "graph/core/TextWordReader.h"

// Curves of an X/Y block listing: a line of names (X name first), a line "X", rows of numbers,
// a line "Y"; each block adds its own curves.
namespace graph {

bool IsXYBlockListing(TextWordReader& reader);
void ReadXYBlockListing(TextWordReader& reader, XgCurveList& curves);

} // namespace graph
