/*
 * Draws a rounded rectangle as one polygon by sampling a quarter ellipse around each corner
 * centre, after putting the rectangle in order.
 */
#include "platform/core/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

void Canvas::roundRect(const Rect& r, Size corner) {
    const double left = std::min(r.left, r.right);
    const double right = std::max(r.left, r.right);
    const double top = std::min(r.top, r.bottom);
    const double bottom = std::max(r.top, r.bottom);
    // The corner size is the ellipse's full width, so the radius is half of it, capped at half the
    // side: corner 20 on a rectangle 12 wide gives rx 6.
    const double rx = std::min(std::abs(corner.cx) / 2.0, (right - left) / 2);
    const double ry = std::min(std::abs(corner.cy) / 2.0, (bottom - top) / 2);
    // Corner centres anticlockwise from the top right, each with the quarter it sweeps.
    const struct {
        double cx, cy, from;
    } corners[] = {{right - rx, top + ry, 0},
                   {left + rx, top + ry, 90},
                   {left + rx, bottom - ry, 180},
                   {right - rx, bottom - ry, 270}};
    constexpr int steps = 8;
    std::vector<Point> pts;
    for (const auto& c : corners) {
        for (int i = 0; i <= steps; ++i) {
            // Nine points for each quarter, ends included, so straight edges join neighbouring
            // corners; the sine is subtracted because y grows downward.
            const double a = (c.from + 90.0 * i / steps) * std::numbers::pi / 180;
            pts.push_back({int(std::lround(c.cx + rx * std::cos(a))),
                           int(std::lround(c.cy - ry * std::sin(a)))});
        }
    }
    polygon(pts);
}

} // namespace platform
