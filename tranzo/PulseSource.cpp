#include "tranzo/PulseSource.h"

#include <cmath>

namespace tranzo {

namespace {
// Beyond this many periods a double no longer separates them; also bounds the fix-up loops.
constexpr double kMaxPeriods = 1e15;
constexpr int kMaxAdjust = 64;
} // namespace

long long PulseSource::PeriodsBefore(double t, bool atBoundary) const {
    if (!Repeats())
        return 0;
    const auto started = [&](long long k) {
        const double start = PeriodStart(k);
        return atBoundary ? start <= t : start < t;
    };
    const double estimate = std::floor((t - td) / per);
    long long n = 0;
    if (estimate >= 1)
        n = static_cast<long long>(estimate < kMaxPeriods ? estimate : kMaxPeriods);
    for (int i = 0; i < kMaxAdjust && n > 0 && !started(n); ++i)
        --n;
    for (int i = 0; i < kMaxAdjust && started(n + 1); ++i)
        ++n;
    return n;
}

// At a corner the level is the one the ramp into it reaches. A ramp of zero length has no such
// level: there the level just after the corner holds, or the simulator would see every ideal
// edge one event late.
double PulseSource::LevelAt(double t) const {
    const bool jumpsUp = tr == 0;
    const double start = PeriodStart(PeriodsBefore(t, jumpsUp));
    if (t < start || (t == start && !jumpsUp))
        return v1;
    const double risen = start + tr;
    if (t <= risen && !jumpsUp)
        return v1 + (v2 - v1) / tr * (t - start);
    const double high = risen + pw;
    if (t < high || (t == high && tf != 0))
        return v2;
    const double fallen = high + tf;
    if (t <= fallen && tf != 0)
        return v2 + (v1 - v2) / tf * (t - high);
    return v1;
}

double PulseSource::NextEdge(double t, double step) const {
    const long long n = PeriodsBefore(t, true);
    const double start = PeriodStart(n);
    const double risen = start + tr;
    const double high = risen + pw;
    const double fallen = high + tf;
    for (const double corner : {start, risen, high, fallen}) {
        if (corner > t)
            return corner;
    }
    if (!Repeats())
        return kNoEvent;
    double next = PeriodStart(n + 1);
    if (!(next > t))
        next += step;
    return next;
}

} // namespace tranzo
