#pragma once
// Axis ranges and what hangs on them: the scale optimisation, the checks of typed ranges, and
// the minor ticks, grid lines and scale labels of the graph.

#include "plovik/core/AxisRange.h"

#include <array>
#include <string>

namespace platform {
class Canvas;
}

namespace plovik {

struct PlovikState;

// Fits the X, Y1 and Y2 ranges to the selected curves and picks round grid and label steps.
// Selects curve 1 when none is selected and switches X to linear for a minimum of 0 or less.
// With no curves loaded nothing changes.
void OptimiseScales(PlovikState& state);

// Grid step of a linear axis: 1, 2, 2.5, 5 or 10 times a power of ten, chosen from a twelfth
// of the span. 0 when the span is not a positive number.
double LinearGridStep(double span);

// The twelve typed values in the order X minimum, maximum, grid step, label step, then Y1 and
// Y2 alike. They are stored into the ranges one by one, each check running as soon as its
// values are stored; the first failing check ends the storing (its value stays stored) and
// its message is returned. Empty when every value was stored.
std::string StoreRangeFields(PlovikState& state, const std::array<double, 12>& typed);

// Opening the range dialog: an unused right axis shows the left axis's range and steps.
void CopyLeftRangeToUnusedRight(PlovikState& state);
// "実行" of the range dialog: the selected curves, in order, get the Y offsets 0, unit,
// 2 x unit, ...; their statistics are made again and the scales optimised.
void ApplyUnitOffsets(PlovikState& state, double unit);

// Minor ticks (linear axes, not zoomed, when switched on), grid lines and scale labels with
// the canvas's current pen, font and text colour.
void DrawMinorTicks(platform::Canvas& canvas, const PlovikState& state);
void DrawGridLines(platform::Canvas& canvas, const PlovikState& state);
void DrawScaleLabels(platform::Canvas& canvas, const PlovikState& state, int fontHeight);

// The text of a scale label: "%g" for label format 1, FormatSiValue mode 1 otherwise.
std::string ScaleLabelText(int labelFormat, double v);

} // namespace plovik
