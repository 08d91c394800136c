#pragma once

namespace graph {

// One axis of the graph widened to whole grid steps.
struct AxisScale {
    double min = 0;
    double max = 0;
    double gridStep = 0;
    double labelStep = 0;
};

// Picks a grid step of 1, 2, 2.5 or 5 times a power of ten near (max - min) / divisor, the
// label step twice that, and widens min and max outward to whole grid steps. A range that is
// not finite and positive has no scale: the result is false and scale is left unchanged.
bool ScaleAxisRange(double min, double max, double divisor, AxisScale& scale);

// steps rounded to the nearest whole number when it lies within rounding error of it, so that
// a count of steps truncates as the decimal values mean it (1.2 / 0.4 is 2.9999999999999996).
double SnapToWholeSteps(double steps);

// A range of zero extent around a value, as a constant curve gives, widened by a tenth of the
// value on each side (by 1 around 0), so that the axis can be scaled; other ranges stay as
// they are.
void WidenZeroExtent(double& min, double& max);

} // namespace graph
