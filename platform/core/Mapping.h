#pragma once
// The anisotropic window/viewport mapping in integers, as GDI converts coordinates:
// device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg, rounded to nearest
// (halves away from zero). The way back rounds the same way, so a view converts a mouse point
// to logical units as the drawing converted the logical point to the device.

#include "platform/core/Canvas.h"

#include <QTransform>

namespace platform {

class Mapping {
public:
    Mapping() = default; // identity

    // An extent with a zero component is refused, as GDI refuses it; the old one stays.
    void setWindowOrg(Point org) { m_windowOrg = org; }
    void setWindowExt(Size ext);
    void setViewportOrg(Point org) { m_viewportOrg = org; }
    void setViewportExt(Size ext);
    Point windowOrg() const { return m_windowOrg; }
    Size windowExt() const { return m_windowExt; }
    Point viewportOrg() const { return m_viewportOrg; }
    Size viewportExt() const { return m_viewportExt; }

    Point toDevice(Point logical) const;
    Point toLogical(Point device) const;
    // Both corners converted; the result is normalised (left <= right, top <= bottom).
    Rect toDevice(const Rect& logical) const;
    Rect toLogical(const Rect& device) const;
    // Lengths along an axis, without sign (pen widths, font heights, text extents).
    double deviceLengthX(double logical) const;
    double deviceLengthY(double logical) const;
    double logicalLengthX(double device) const;
    double logicalLengthY(double device) const;

    // The same mapping in floating point, logical to device.
    QTransform transform() const;

    friend bool operator==(const Mapping&, const Mapping&) = default;

private:
    Point m_windowOrg;
    Size m_windowExt{1, 1};
    Point m_viewportOrg;
    Size m_viewportExt{1, 1};
};

} // namespace platform
