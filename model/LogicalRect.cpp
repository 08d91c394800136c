/*
 * Builds rectangles from others: normalizing edge order, uniting two rectangles, and growing one
 * to take in a point.
 */
#include "model/LogicalRect.h"

#include <algorithm>

namespace model {

LogicalRect LogicalRect::Normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

LogicalRect LogicalRect::United(const LogicalRect& r) const {
    if (IsNull())
        return r;
    if (r.IsNull())
        return *this;
    const LogicalRect a = Normalized();
    // Normalizing first lets (5,5,1,1) unite as if it were (1,1,5,5).
    const LogicalRect b = r.Normalized();
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

void LogicalRect::Include(const QPoint& p) {
    // Edges only move outward: (0,0,4,4) with (6,2) becomes (0,0,6,4).
    left = std::min(left, p.x());
    top = std::min(top, p.y());
    right = std::max(right, p.x());
    bottom = std::max(bottom, p.y());
}

} // namespace model
