#include "graph/core/ClipSegment.h"

#include <cmath>

namespace graph {

int ClipOutcode(const XgRange& range, double x, double y) {
    int code = 0;
    if (x < range.xmin)
        code |= ClipCode::Left;
    if (x > range.xmax)
        code |= ClipCode::Right;
    if (y < range.ymin)
        code |= ClipCode::Below;
    if (y > range.ymax)
        code |= ClipCode::Above;
    return code;
}

std::optional<XgSegment> ClipSegment(const XgRange& range, double x1, double y1, double x2,
                                     double y2) {
    // A NaN gives outcode 0 and would be taken as inside; an infinite end would make the
    // intersection NaN. Neither has a place on the graph.
    if (!(range.xmin <= range.xmax && range.ymin <= range.ymax))
        return std::nullopt;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return std::nullopt;
    int c1 = ClipOutcode(range, x1, y1);
    int c2 = ClipOutcode(range, x2, y2);
    // Each pass moves one end onto an edge line; four passes settle any segment, the bound only
    // guards against a range whose edges are not ordered.
    for (int pass = 0; (c1 | c2) != 0 && (c1 & c2) == 0; ++pass) {
        if (pass >= 8)
            return std::nullopt;
        int c = c1 != 0 ? c1 : c2;
        double x = 0;
        double y = 0;
        if (c & (ClipCode::Left | ClipCode::Right)) {
            x = (c & ClipCode::Left) ? range.xmin : range.xmax;
            y = (x - x1) * (y2 - y1) / (x2 - x1) + y1;
        }
        if (c & (ClipCode::Below | ClipCode::Above)) {
            y = (c & ClipCode::Below) ? range.ymin : range.ymax;
            x = (y - y1) * (x2 - x1) / (y2 - y1) + x1;
        }
        if (c == c1) {
            x1 = x;
            y1 = y;
            c1 = ClipOutcode(range, x1, y1);
        } else {
            x2 = x;
            y2 = y;
            c2 = ClipOutcode(range, x2, y2);
        }
    }
    if ((c1 & c2) != 0)
        return std::nullopt;
    return XgSegment{x1, y1, x2, y2};
}

} // namespace graph
