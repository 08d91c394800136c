/*
 * Maps axis values to page units and back. ValueToLogical and LogicalToValue do the arithmetic,
 * linear or base-10 logarithmic, and the X, Y1 and Y2 wrappers feed them the state's range with
 * the page width for X or the page height for Y. ExtendRanges gives the widened bounds that
 * ExtendedRanges tests against.
 */
#include "plovik/core/AxisTransform.h"

#include "plovik/core/GraphPage.h"
#include "plovik/core/PlovikState.h"

#include <cmath>
#include <utility>

namespace plovik {

int ValueToLogical(const AxisRange& range, double size, double v) {
    double u;
    if (range.Mode != 1) {
        u = (v - range.Min) * size / (range.Max - range.Min);
    } else {
        // A zero on a log axis has no logarithm, so it is placed at the range minimum, page unit
        // 0; negative values are placed by their magnitude through fabs.
        if (v == 0)
            v = range.Min;
        const double lmin = std::log10(range.Min);
        u = (std::log10(std::fabs(v)) - lmin) * size / (std::log10(range.Max) - lmin);
    }
    return ToPageCoord(u);
}

double LogicalToValue(const AxisRange& range, double size, int u, bool logMode) {
    if (logMode) {
        // At or before the origin the minimum is returned directly instead of being raised from a
        // logarithm.
        if (u <= 0)
            return range.Min;
        const double lmin = std::log10(range.Min);
        return std::pow(10.0, u * (std::log10(range.Max) - lmin) / size + lmin);
    }
    return (range.Max - range.Min) * u / size + range.Min;
}

int XToLogical(const PlovikState& state, double x) {
    return ValueToLogical(state.XRange, state.Page.W, x);
}

int Y1ToLogical(const PlovikState& state, double y) {
    return ValueToLogical(state.Y1Range, state.Page.H, y);
}

int Y2ToLogical(const PlovikState& state, double y) {
    return ValueToLogical(state.Y2Range, state.Page.H, y);
}

int YToLogical(const PlovikState& state, int yaxe, double y) {
    return yaxe == 1 ? Y1ToLogical(state, y) : Y2ToLogical(state, y);
}

double LogicalToX(const PlovikState& state, int u) {
    return LogicalToValue(state.XRange, state.Page.W, u, state.XRange.Mode != 0);
}

double LogicalToY1(const PlovikState& state, int u) {
    return LogicalToValue(state.Y1Range, state.Page.H, u, state.Y1Range.Mode == 1);
}

double LogicalToY2(const PlovikState& state, int u) {
    return LogicalToValue(state.Y2Range, state.Page.H, u, state.Y2Range.Mode == 1);
}

ExtendedRanges ExtendRanges(const PlovikState& s) {
    const auto extend = [](const AxisRange& r) {
        // A log range is widened by its ratio on each side: Min 10, Max 1000 gives 0.1 to 100000.
        // A linear range is widened by its width: 0 to 10 gives -10 to 20.
        if (r.Mode == 1)
            return std::pair{r.Min * r.Min / r.Max, r.Max * r.Max / r.Min};
        return std::pair{2 * r.Min - r.Max, 2 * r.Max - r.Min};
    };
    const auto [x0, x1] = extend(s.XRange);
    const auto [a0, a1] = extend(s.Y1Range);
    const auto [b0, b1] = extend(s.Y2Range);
    return {x0, x1, a0, a1, b0, b1};
}

} // namespace plovik
