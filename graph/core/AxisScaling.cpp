#include "graph/core/AxisScaling.h"

#include <algorithm>
#include <cmath>

namespace graph {

namespace {

// Decimal ranges rarely divide into exact binary values (0.2 / 0.1 gives 2.0000000000000004),
// so values this close to a step boundary count as on it.
constexpr double kTolerance = 1e-9;

// 10^e computed so that negative exponents divide by an exact power of ten.
double scaledPowerOfTen(double factor, int e) {
    return e >= 0 ? factor * std::pow(10.0, e) : factor / std::pow(10.0, -e);
}

double niceFactor(double mantissa) {
    for (double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (mantissa <= factor * (1 + kTolerance))
            return factor;
    }
    return 10.0;
}

} // namespace

double SnapToWholeSteps(double steps) {
    double nearest = std::round(steps);
    return std::fabs(steps - nearest) <= kTolerance * std::max(1.0, std::fabs(nearest)) ? nearest
                                                                                        : steps;
}

void WidenZeroExtent(double& min, double& max) {
    if (min != max || !std::isfinite(min))
        return;
    const double half = min == 0 ? 1.0 : std::fabs(min) / 10;
    min -= half;
    max += half;
}

bool ScaleAxisRange(double min, double max, double divisor, AxisScale& scale) {
    double a = (max - min) / divisor;
    if (!std::isfinite(a) || a <= 0)
        return false;
    int e = int(std::floor(std::log10(a)));
    double mantissa = a / scaledPowerOfTen(1.0, e);
    if (mantissa >= 10 * (1 - kTolerance)) {
        ++e;
        mantissa /= 10;
    } else if (mantissa < 1 - kTolerance) {
        --e;
        mantissa *= 10;
    }
    double step = scaledPowerOfTen(niceFactor(mantissa), e);
    if (!std::isfinite(step) || step <= 0)
        return false;
    double low = std::floor(SnapToWholeSteps(min / step)) * step;
    double high = std::ceil(SnapToWholeSteps(max / step)) * step;
    if (!std::isfinite(low) || !std::isfinite(high))
        return false;
    scale = {low, high, step, 2 * step};
    return true;
}

} // namespace graph
