/*
 * Converts coordinates between logical and device space with exact 64-bit integer scaling, and
 * converts lengths in floating point. The extent setters keep every divisor non-zero.
 */
#include "platform/core/Mapping.h"

#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// n * mul / div rounded to nearest, halves away from zero; exact in 64 bits.
int scaleRounded(int n, int mul, int div) {
    // The sign of den is moved onto num, so rounding only has to handle a positive divisor. For
    // example, 7*2/4 gives (14+2)/4 = 4, and -5*1/2 gives -((5+1)/2) = -3.
    std::int64_t num = std::int64_t(n) * mul;
    std::int64_t den = div;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const std::int64_t half = den / 2;
    const std::int64_t q = num >= 0 ? (num + half) / den : -((-num + half) / den);
    return int(q);
}

} // namespace

void Mapping::setWindowExt(Size ext) {
    // Refusing zero keeps every division in this file away from a zero divisor.
    if (ext.cx != 0 && ext.cy != 0)
        m_windowExt = ext;
}

void Mapping::setViewportExt(Size ext) {
    if (ext.cx != 0 && ext.cy != 0)
        m_viewportExt = ext;
}

Point Mapping::toDevice(Point p) const {
    return {scaleRounded(p.x - m_windowOrg.x, m_viewportExt.cx, m_windowExt.cx) + m_viewportOrg.x,
            scaleRounded(p.y - m_windowOrg.y, m_viewportExt.cy, m_windowExt.cy) + m_viewportOrg.y};
}

Point Mapping::toLogical(Point p) const {
    return {scaleRounded(p.x - m_viewportOrg.x, m_windowExt.cx, m_viewportExt.cx) + m_windowOrg.x,
            scaleRounded(p.y - m_viewportOrg.y, m_windowExt.cy, m_viewportExt.cy) + m_windowOrg.y};
}

namespace {
Rect normalised(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}
} // namespace

Rect Mapping::toDevice(const Rect& r) const {
    // A negative extent flips an axis; with viewportExt.cy = -1, top maps below bottom, so the
    // corners are reordered.
    return normalised(toDevice(Point{r.left, r.top}), toDevice(Point{r.right, r.bottom}));
}

Rect Mapping::toLogical(const Rect& r) const {
    return normalised(toLogical(Point{r.left, r.top}), toLogical(Point{r.right, r.bottom}));
}

double Mapping::deviceLengthX(double logical) const {
    // Lengths are scaled in floating point without rounding.
    return std::abs(logical * m_viewportExt.cx / m_windowExt.cx);
}

double Mapping::deviceLengthY(double logical) const {
    return std::abs(logical * m_viewportExt.cy / m_windowExt.cy);
}

double Mapping::logicalLengthX(double device) const {
    return std::abs(device * m_windowExt.cx / m_viewportExt.cx);
}

double Mapping::logicalLengthY(double device) const {
    return std::abs(device * m_windowExt.cy / m_viewportExt.cy);
}

QTransform Mapping::transform() const {
    const double sx = double(m_viewportExt.cx) / m_windowExt.cx;
    const double sy = double(m_viewportExt.cy) / m_windowExt.cy;
    // device = x*sx + (viewportOrg - windowOrg*sx), which gives the translation terms.
    return QTransform(sx, 0, 0, sy, m_viewportOrg.x - m_windowOrg.x * sx,
                      m_viewportOrg.y - m_windowOrg.y * sy);
}

} // namespace platform
