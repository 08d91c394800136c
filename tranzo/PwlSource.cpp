/*
 * Evaluates a piecewise-linear stimulus by scanning its points in stored order: the level is
 * interpolated between the last point at or before t and the first point after it, and the next
 * breakpoint is that first later point.
 */
#include "tranzo/PwlSource.h"

namespace tranzo {

double PwlSource::LevelAt(double t) const {
    if (points.empty())
        return 0.0;
    const PwlPoint* previous = &points.front();
    for (const PwlPoint& point : points) {
        if (point.time > t) {
            // Also true when t is before the first point, where previous is that point itself: the
            // first value holds, with no division by zero.
            if (point.time == previous->time)
                return point.value;
            return previous->value + (point.value - previous->value) /
                                         (point.time - previous->time) * (t - previous->time);
        }
        previous = &point;
    }
    return points.back().value;
}

double PwlSource::NextBreakpoint(double t, double endTime) const {
    for (const PwlPoint& point : points) {
        if (point.time > t)
            return point.time;
    }
    return endTime;
}

} // namespace tranzo
