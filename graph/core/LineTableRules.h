#pragma once

#include "graph/core/CXgLine.h"

#include <optional>

namespace graph {

// Rules of the line display table: which curves its ten rows show while scrolling, and what a
// click on a row's line preview changes.
namespace LineTableRules {

constexpr int kRows = 10;

enum class ScrollAction { LineUp, LineDown, PageUp, PageDown, Track, Other };

// The list index of the first row after a scroll action from the scroll position (or to the
// tracked position), kept so the last page is full; nothing for an action that does not move.
// rangeMax is the index of the last curve.
std::optional<int> ScrollTop(ScrollAction action, int position, int trackPosition, int rangeMin,
                             int rangeMax);

// The thirds of a preview: colour on the left, style in the middle, width on the right.
enum class PreviewPart { None, Color, Style, Width };

// One click on a preview part: +1 for the left button, -1 for the right. Colour and style
// cycle through 0 to 7, the width stops at 0 and 8.
void StepCurve(CXgLine& curve, PreviewPart part, int step);

} // namespace LineTableRules

} // namespace graph
