#pragma once

#include <QPoint>

namespace model {

// A rectangle in logical units with the edges of the drawing platform: left and top inside,
// right and bottom the first coordinates outside.
struct LogicalRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    LogicalRect() = default;
    LogicalRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    LogicalRect(const QPoint& a, const QPoint& b)
        : left(a.x()), top(a.y()), right(b.x()), bottom(b.y()) {}

    LogicalRect Normalized() const;
    LogicalRect Inflated(int d) const { return {left - d, top - d, right + d, bottom + d}; }
    // (0, 0, 0, 0) counts as empty when rectangles accumulate.
    bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(const QPoint& p) const {
        return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom;
    }
    bool ContainsRect(const LogicalRect& r) const {
        return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
    }
    // Smallest rectangle holding both, where a null rectangle adds nothing.
    LogicalRect United(const LogicalRect& r) const;
    // Extends the rectangle so that it holds the point on its edge.
    void Include(const QPoint& p);

    friend bool operator==(const LogicalRect&, const LogicalRect&) = default;
};

} // namespace model
