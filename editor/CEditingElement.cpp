/*
 * Holds an editable copy of one line, rectangle or ellipse element: its two corner points and its
 * arc start and extent, taken from the target at construction. Handles are numbered 0 for the
 * centre, 1 to 4 for the corners, and 5 and 6 for the arc start and end rays; a line uses 3, a
 * rectangle 5, and other kinds 7. HitHandle finds the handle under a point, DragHandle moves
 * whichever handle m_nHandle names, Draw paints the handles and outline, and Apply writes the
 * edited values back to the target.
 */
#include "editor/CEditingElement.h"

#include "model/CCirvoElement.h"
#include "model/Keywords.h"
#include "platform/core/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace editor {

namespace {

// Wraps only once, so it is correct for -360..719: 400 gives 40 and -30 gives 330.
int IntoFullTurn(int a) {
    if (a > 359)
        a -= 360;
    if (a < 0)
        a += 360;
    return a;
}

} // namespace

// Degrees run counter-clockwise from the positive x axis; y is subtracted because screen y grows
// downward. For the box (0,0,100,50) and a=90, this gives (50,0).
QPoint ArcRayPoint(int l, int t, int r, int b, int a) {
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    // 6.283184 approximates 2π, turning degrees into radians.
    const double rho = a * 6.283184 / 360;
    const int x = (l + r) / 2 + int(std::cos(rho) * ((r - l) / 2));
    const int y = (t + b) / 2 - int(std::sin(rho) * ((b - t) / 2));
    return {x, y};
}

// The inverse of ArcRayPoint. dy is scaled by width/height so the ellipse acts as a circle, and
// the result is 0..359. For the box (0,0,100,50) and the point (100,0): dx=50, dy=-25,
// dyScaled=50, acos gives 45, and dy<0 gives 45.
int PointAngle(int l, int t, int r, int b, int x, int y) {
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    const int dx = x - cx, dy = y - cy;
    double ray = 0;
    if (dy != 0) {
        // A point straight above gives 90, and one straight below gives 360-90=270.
        if (dx == 0) {
            ray = 90;
        } else {
            // A flat rectangle would divide by zero; its rays are taken as horizontal.
            const double dyScaled = b == t ? 0.0 : double(r - l) * std::abs(dy) / double(b - t);
            ray = std::acos(std::abs(dx) / std::sqrt(double(dx) * dx + dyScaled * dyScaled)) * 0.5 /
                  3.141592 * 360;
        }
    }
    int angle;
    if (dx < 0 && dy < 0)
        angle = int(180 - ray);
    else if (dx < 0)
        angle = int(180 + ray);
    else if (dy < 0)
        angle = int(ray);
    else
        angle = int(360 - ray);
    // A point on the centre line to the right gives ray 0, so 360 becomes 0 here.
    if (angle >= 360)
        angle -= 360;
    if (angle < 0)
        angle += 360;
    return angle;
}

// Rectangles and ellipses are normalised so x1<=x2 and y1<=y2; lines keep their direction because
// handles 1 and 2 are their ends. The handle size is the smaller non-zero side divided by 8, held
// to 6..10. For example, w=200 and h=64 give 8, while w=30 and h=200 give 3, raised to 6.
CEditingElement::CEditingElement(model::CCirvoElement* target)
    : m_pTarget(target), m_nKind(target->m_nKind), m_x1(target->m_pt1.x()), m_y1(target->m_pt1.y()),
      m_x2(target->m_pt2.x()), m_y2(target->m_pt2.y()), m_nStartAngle(target->m_nStartAngle),
      m_nExtent(target->m_nExtent) {
    const int w = std::abs(m_x2 - m_x1), h = std::abs(m_y2 - m_y1);
    if (m_nKind == model::EditMode::Rect || m_nKind == model::EditMode::Elli) {
        if (m_x1 > m_x2)
            std::swap(m_x1, m_x2);
        if (m_y1 > m_y2)
            std::swap(m_y1, m_y2);
    }
    const int base = (w == 0 || (h != 0 && w >= h)) ? h / 8 : w / 8;
    const int size = base <= 5 ? 6 : base >= 11 ? 10 : base;
    m_nHandleWidth = m_nHandleHeight = size;
}

int CEditingElement::HandleCount() const {
    switch (m_nKind) {
    case model::EditMode::Line:
        return 3;
    case model::EditMode::Rect:
        return 5;
    default:
        return 7;
    }
}

// Index 6 and above all give the end ray, at start plus extent.
QPoint CEditingElement::GetHandlePoint(int index) const {
    switch (index) {
    case 0:
        return {(m_x1 + m_x2) / 2, (m_y1 + m_y2) / 2};
    case 1:
        return {m_x1, m_y1};
    case 2:
        return {m_x2, m_y2};
    case 3:
        return {m_x1, m_y2};
    case 4:
        return {m_x2, m_y1};
    case 5:
        return ArcRayPoint(m_x1, m_y1, m_x2, m_y2, m_nStartAngle);
    default:
        return ArcRayPoint(m_x1, m_y1, m_x2, m_y2, m_nStartAngle + m_nExtent);
    }
}

// A square centred on the handle point; a size of 6 gives ±3.
model::LogicalRect CEditingElement::GetHandleRect(int index) const {
    const QPoint p = GetHandlePoint(index);
    return {p.x() - m_nHandleWidth / 2, p.y() - m_nHandleHeight / 2, p.x() + m_nHandleWidth / 2,
            p.y() + m_nHandleHeight / 2};
}

// Extends the shape by three handle sizes on every side.
model::LogicalRect CEditingElement::GetBounds() const {
    return {std::min(m_x1, m_x2) - 3 * m_nHandleWidth, std::min(m_y1, m_y2) - 3 * m_nHandleHeight,
            std::max(m_x1, m_x2) + 3 * m_nHandleWidth, std::max(m_y1, m_y2) + 3 * m_nHandleHeight};
}

// Checks in index order, so where handles overlap the lower index, such as the centre, wins.
// Returns -1 when no handle is under the point.
int CEditingElement::HitHandle(const QPoint& p) const {
    for (int i = 0; i < HandleCount(); ++i)
        if (GetHandleRect(i).Contains(p))
            return i;
    return -1;
}

// dx and dy move points for handles 0 to 4, while the ray handles 5 and 6 use the pointer's
// absolute position instead.
void CEditingElement::DragHandle(int dx, int dy, const QPoint& point) {
    const int w = m_nHandleWidth, h = m_nHandleHeight;
    switch (m_nHandle) {
    case 0:
        m_x1 += dx;
        m_y1 += dy;
        m_x2 += dx;
        m_y2 += dy;
        break;
    case 1:
        m_x1 += dx;
        m_y1 += dy;
        break;
    case 2:
        m_x2 += dx;
        m_y2 += dy;
        break;
    case 3:
        m_x1 += dx;
        m_y2 += dy;
        break;
    case 4:
        m_x2 += dx;
        m_y1 += dy;
        break;
    // Keeps the end ray fixed while moving the start. With start 30, extent 60 and the pointer at
    // 50, the extent becomes 40. The angle is measured on the box grown by two handle sizes on
    // each side, which keeps the same centre.
    case 5: {
        const int a = PointAngle(m_x1 - 2 * w, m_y1 - 2 * h, m_x2 + 2 * w, m_y2 + 2 * h, point.x(),
                                 point.y());
        m_nExtent = IntoFullTurn(m_nExtent + m_nStartAngle - a);
        m_nStartAngle = a;
        break;
    }
    // Keeps the start and moves the end. With start 300 and the pointer at 20, the extent is -280,
    // wrapped to 80.
    case 6: {
        const int a = PointAngle(m_x1 - 4 * w, m_y1 - 4 * h, m_x2 + 4 * w, m_y2 + 4 * h, point.x(),
                                 point.y());
        m_nExtent = IntoFullTurn(a - m_nStartAngle);
        break;
    }
    default:
        break;
    }
}

// The kind is not written back. A rectangle or ellipse gets its normalised corners.
void CEditingElement::Apply() {
    m_pTarget->m_pt1 = QPoint(m_x1, m_y1);
    m_pTarget->m_pt2 = QPoint(m_x2, m_y2);
    m_pTarget->m_nStartAngle = m_nStartAngle;
    m_pTarget->m_nExtent = m_nExtent;
}

void CEditingElement::Draw(platform::Canvas& dc) const {
    using platform::Brush;
    using platform::Pen;
    using platform::PenStyle;
    const platform::Color red = platform::rgb(255, 0, 0);
    const Pen solid{PenStyle::Solid, 2, red};
    const Pen dashed{PenStyle::Dash, 0, red};
    const Pen oldPen = dc.setPen(solid);
    const Brush oldBrush = dc.setBrush(Brush{false, red});
    auto toCanvas = [](const model::LogicalRect& r) {
        return platform::Rect{r.left, r.top, r.right, r.bottom};
    };
    for (int i = 0; i < HandleCount(); ++i) {
        // Handles 0 to 4 use the red brush, and the ray handles 5 and 6 use the other brush.
        dc.setBrush(i <= 4 ? Brush{false, red} : Brush{true, 0});
        dc.rectangle(toCanvas(GetHandleRect(i)));
    }
    dc.setBrush(Brush{true, 0});
    const platform::Rect box{m_x1, m_y1, m_x2, m_y2};
    if (m_nKind == model::EditMode::Line) {
        dc.moveTo({m_x1, m_y1});
        dc.lineTo({m_x2, m_y2});
    } else if (m_nKind == model::EditMode::Rect) {
        dc.rectangle(box);
    } else {
        // An extent above 350 is drawn as a full ellipse.
        if (m_nExtent > 350) {
            dc.ellipse(box);
        } else {
            const QPoint s = GetHandlePoint(5), e = GetHandlePoint(6);
            dc.arc(box, {s.x(), s.y()}, {e.x(), e.y()});
        }
        dc.setPen(dashed);
        const QPoint c = GetHandlePoint(0);
        // Dashed rays run from the centre to both ray handles.
        for (int i : {5, 6}) {
            const QPoint ray = GetHandlePoint(i);
            dc.moveTo({c.x(), c.y()});
            dc.lineTo({ray.x(), ray.y()});
        }
    }
    dc.setPen(dashed);
    // A dashed rounded frame drawn one handle size outside the shape.
    dc.roundRect({std::min(m_x1, m_x2) - m_nHandleWidth, std::min(m_y1, m_y2) - m_nHandleHeight,
                  std::max(m_x1, m_x2) + m_nHandleWidth, std::max(m_y1, m_y2) + m_nHandleHeight},
                 {m_nHandleWidth, m_nHandleHeight});
    // Restores the caller's brush and pen so the canvas is left as it was found.
    dc.setBrush(oldBrush);
    dc.setPen(oldPen);
}

} // namespace editor
