#include "editor/ViewGeometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace editor {

namespace {

// The margins are kept as these expressions, not as 0.025 or 0.1: the doubles they evaluate
// to lie a little off, and every truncated step depends on that.
const double kFitMargin = (1.05 - 1) / 2;
const double kZoomInStep = (1 - 1 / 1.2) / 2;
const double kZoomOutStep = (1.2 - 1) / 2;

// Truncated toward zero; steps beyond the integer range are left to Grow to refuse.
int Trunc(double v) {
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(v);
}

double ExtentX(const model::LogicalRect& r) {
    return double(std::int64_t(r.right) - r.left);
}

double ExtentY(const model::LogicalRect& r) {
    return double(std::int64_t(r.bottom) - r.top);
}

bool FitsInt(std::int64_t v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// The rectangle moved outwards (positive d) or inwards on each side, unless a coordinate
// would leave the integer range.
bool Grow(model::LogicalRect& r, int dx, int dy) {
    const std::int64_t l = std::int64_t(r.left) - dx, t = std::int64_t(r.top) - dy;
    const std::int64_t rr = std::int64_t(r.right) + dx, b = std::int64_t(r.bottom) + dy;
    if (!FitsInt(l) || !FitsInt(t) || !FitsInt(rr) || !FitsInt(b))
        return false;
    r = {int(l), int(t), int(rr), int(b)};
    return true;
}

// The largest distance by which an edge of one rectangle lies from the same edge of the other.
std::int64_t EdgeDistance(const model::LogicalRect& a, const model::LogicalRect& b) {
    return std::max({std::llabs(std::int64_t(a.left) - b.left),
                     std::llabs(std::int64_t(a.top) - b.top),
                     std::llabs(std::int64_t(a.right) - b.right),
                     std::llabs(std::int64_t(a.bottom) - b.bottom)});
}

// Each round takes a like share off the remaining change, so texts that take most of the
// window's width settle only after a score of rounds; rounding may repeat a change once.
constexpr int kMaxFitRounds = 32;

} // namespace

model::LogicalRect ViewGeometry::WidenedForFit(const model::LogicalRect& r) {
    model::LogicalRect out = r;
    Grow(out, Trunc(ExtentX(r) * kFitMargin), Trunc(ExtentY(r) * kFitMargin));
    return out;
}

model::LogicalRect ViewGeometry::ScrollRangeOf(const model::LogicalRect& r) {
    model::LogicalRect out = r;
    Grow(out, Trunc(ExtentX(r)), Trunc(ExtentY(r)));
    return out;
}

void ViewGeometry::InitialFit(const model::LogicalRect& drawing) {
    m_rcVisible = drawing.IsEmpty() ? drawing : WidenedForFit(drawing);
    m_rcScrollRange = ScrollRangeOf(m_rcVisible);
}

void ViewGeometry::ZoomFit(const model::LogicalRect& drawing) {
    m_rcVisible = drawing;
    m_rcScrollRange = ScrollRangeOf(drawing);
    if (!drawing.IsEmpty())
        m_rcVisible = WidenedForFit(drawing);
}

model::LogicalRect ViewGeometry::SettledFitRect(const model::LogicalRect& drawing,
                                                const MeasureAt& measuredAt) {
    model::LogicalRect settled = drawing;
    std::int64_t lastChange = std::numeric_limits<std::int64_t>::max();
    for (int round = 0; round < kMaxFitRounds && !settled.IsEmpty(); ++round) {
        ViewGeometry fit;
        fit.ZoomFit(settled);
        const model::LogicalRect measured = measuredAt(fit.m_rcVisible);
        const std::int64_t change = EdgeDistance(measured, settled);
        if (change == 0 || change > lastChange)
            break;
        lastChange = change;
        settled = measured;
    }
    return settled;
}

bool ViewGeometry::ZoomIn() {
    if (IsVisibleEmpty())
        return false;
    return Grow(m_rcVisible, -Trunc(ExtentX(m_rcVisible) * kZoomInStep),
                -Trunc(ExtentY(m_rcVisible) * kZoomInStep));
}

bool ViewGeometry::ZoomOut() {
    if (IsVisibleEmpty())
        return false;
    return Grow(m_rcVisible, Trunc(ExtentX(m_rcVisible) * kZoomOutStep),
                Trunc(ExtentY(m_rcVisible) * kZoomOutStep));
}

bool ViewGeometry::ZoomToArea(const model::LogicalRect& area) {
    const model::LogicalRect r = area.Normalized();
    if (r.right == r.left || r.bottom == r.top)
        return false;
    m_rcVisible = r;
    return true;
}

bool ViewGeometry::ScrollBy(int dx, int dy) {
    if (IsVisibleEmpty())
        return false;
    model::LogicalRect moved = m_rcVisible;
    const std::int64_t l = std::int64_t(moved.left) + dx, r = std::int64_t(moved.right) + dx;
    const std::int64_t t = std::int64_t(moved.top) + dy, b = std::int64_t(moved.bottom) + dy;
    if (!FitsInt(l) || !FitsInt(r) || !FitsInt(t) || !FitsInt(b))
        return false;
    m_rcVisible = {int(l), int(t), int(r), int(b)};
    return true;
}

void ViewGeometry::ScrollHorizontalTo(int pos) {
    const int w = Width();
    m_rcVisible.left = pos;
    m_rcVisible.right = pos + w;
}

void ViewGeometry::ScrollVerticalTo(int pos) {
    const int h = Height();
    m_rcVisible.top = pos;
    m_rcVisible.bottom = pos + h;
}

platform::Mapping ViewGeometry::MappingFor(const platform::Rect& client) const {
    platform::Mapping m;
    m.setWindowExt({Width(), Height()});
    m.setViewportExt({client.width(), client.height()});
    m.setWindowOrg({m_rcVisible.left, m_rcVisible.top});
    m.setViewportOrg({client.left, client.top});
    // Centre the visible rectangle in the target; with the extents above this keeps the
    // origin, but it centres the picture where an extent was refused.
    const platform::Rect d = m.toDevice(
        platform::Rect{m_rcVisible.left, m_rcVisible.top, m_rcVisible.right, m_rcVisible.bottom});
    m.setViewportOrg({(d.left + client.right - d.right - client.left) / 2 + client.left,
                      (d.top + client.bottom - d.bottom - client.top) / 2 + client.top});
    return m;
}

int ViewGeometry::GridStep(const platform::Mapping& mapping) {
    const platform::Rect d = mapping.toDevice(platform::Rect{0, 0, 40, 40});
    const int width = d.width();
    if (width <= 5)
        return 0;
    return width <= 20 ? 40 : 20;
}

int ViewGeometry::FirstGridLine(int from, int step) {
    int q = from / step;
    if (q < 0)
        --q;
    return step * q;
}

} // namespace editor
