#pragma once

#include "model/LogicalRect.h"

#include <QPoint>

namespace model {
class CCirvoElement;
}
namespace platform {
class Canvas;
}

namespace editor {

// The point on the ellipse of the rectangle at angle degrees (counter-clockwise on the
// screen), and the angle 0 to 359 of a point seen from the rectangle's centre.
QPoint ArcRayPoint(int left, int top, int right, int bottom, int angle);
int PointAngle(int left, int top, int right, int bottom, int x, int y);

// Reshapes one line, rectangle or ellipse with handles: the centre moves the shape, the
// ends and corners stretch it, and two handles turn the rays of an arc. Works on a copy
// that Apply writes back into the element.
class CEditingElement {
public:
    explicit CEditingElement(model::CCirvoElement* target);
    virtual ~CEditingElement() = default;

    int HandleCount() const;
    QPoint GetHandlePoint(int index) const;
    model::LogicalRect GetHandleRect(int index) const;
    model::LogicalRect GetBounds() const;
    int HitHandle(const QPoint& p) const;
    void DragHandle(int dx, int dy, const QPoint& point);
    void Apply();
    virtual void Draw(platform::Canvas& dc) const;

    model::CCirvoElement* m_pTarget;
    int m_nKind;
    int m_x1, m_y1, m_x2, m_y2;
    int m_nStartAngle;
    int m_nExtent;
    int m_nHandle = 0;
    int m_nHandleWidth;
    int m_nHandleHeight;
};

} // namespace editor
