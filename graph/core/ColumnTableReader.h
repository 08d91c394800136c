#pragma once

#include "graph/core/CXgLine.h"
#include "graph/core/TextWordReader.h"

// Curves of numeric column tables: a line of names (X name first) followed by rows that begin
// with two numbers; any other line ends a table. Rows at the start of the text, with no line
// above them, name their curves by column number: "2", "3", ...
namespace graph {

bool IsColumnTable(TextWordReader& reader);
void ReadColumnTable(TextWordReader& reader, XgCurveList& curves);

} // namespace graph
