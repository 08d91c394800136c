#pragma once

#include "graph/core/CurveListBuilder.h"

#include <cstddef>
#include <string_view>

// The header-and-rows shape shared by the text layouts: a line of names whose first word names
// the X variable, then rows of an X value followed by one value per curve.
namespace graph {

// A new curve for every word of names after the first, with creation indices counted from
// firstIndex; returns how many were made.
std::size_t AddCurvesNamedBy(std::string_view names, int firstIndex, CurveListBuilder& builder);

// A new curve for every number of row after the first, named by its column number (the X
// column is 1, so the first curve is "2"), with creation indices counted from firstIndex; for
// a table without a line of names. Returns how many were made.
std::size_t AddCurvesNumberedBy(std::string_view row, int firstIndex, CurveListBuilder& builder);

// Appends (X, value) to the curves from position first on, one value per curve, up to the first
// word that is no number; values beyond curveCount are ignored.
void AddRowPoints(std::string_view row, std::size_t first, std::size_t curveCount,
                  CurveListBuilder& builder);

} // namespace graph
