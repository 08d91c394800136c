/*
 * Computes the graph page's margins, viewports and clip rectangles, and maps the page onto a
 * canvas. LayoutPage fills the margin and plot fields of a PageLayout, and SetWindowViewport or
 * SetMetafileViewport fills its device fields. SetGraphMapping, GraphWindowOrg and MakeClipRects
 * read both sets of fields, so the layout and the viewport must be set before the mapping. The
 * window origin puts page coordinate 0,0 at the lower left corner of the plot area.
 */
#include "plovik/core/GraphPage.h"

#include "platform/core/Mapping.h"
#include "plovik/core/PlovikState.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace plovik {

namespace {

struct MarginFractions {
    double left, right, top, bottom;
};
// Fractions of the page width (left, right) and height (top, bottom); when the right axis is used,
// the right margin grows from 0.03 to 0.22 of the width.
constexpr MarginFractions MarginsRightUnused{0.22, 0.03, 0.02, 0.13};
constexpr MarginFractions MarginsRightUsed{0.22, 0.22, 0.02, 0.13};

// NaN gives 0, and values beyond the int range give that range's end, so the cast never overflows.
int ClampToInt(double v) {
    if (std::isnan(v))
        return 0;
    return int(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

} // namespace

// Examples: 2.5 gives 3, -2.5 gives -3, 2.4 gives 2 and -0.3 gives 0, not -0.
double RoundHalfAwayValue(double v) {
    const double t = std::trunc(v);
    const double fraction = v - t;
    // Adding 0 turns -0 into 0, as the int the rounding stands for would be.
    if (fraction >= 0.5)
        return std::trunc(v + 0.5) + 0.0;
    if (fraction <= -0.5)
        return std::trunc(v - 0.5) + 0.0;
    return t + 0.0;
}

int RoundHalfAway(double v) {
    return ClampToInt(RoundHalfAwayValue(v));
}

int ToPageCoord(double v) {
    if (!std::isfinite(v))
        return -PageCoordLimit;
    return int(std::clamp(v, -double(PageCoordLimit), double(PageCoordLimit)));
}

void LayoutPage(PageLayout& page, bool rightAxisUsed, double ratio, bool fitRatio) {
    const MarginFractions& f = rightAxisUsed ? MarginsRightUsed : MarginsRightUnused;
    page.L = f.left * PageWidth;
    page.R = f.right * PageWidth;
    page.T = f.top * PageHeight;
    page.B = f.bottom * PageHeight;
    // With the right axis unused: L 1408, R 192, T 96 and B 624 give W 4800 and H 4080.
    page.W = PageWidth - (page.R + page.L);
    page.H = PageHeight - (page.B + page.T);
    // A ratio of 0 or below has no plot area to fit; the margins stay as the table gives them.
    if (!fitRatio || !(ratio > 0))
        return;
    // Ratio is plot width over height. With W 4800, H 4080 and ratio 1.5, the plot is too tall:
    // extra = (4080 - 3200) / 2 = 440 is added to both top and bottom, and H becomes 3200 = 4800 /
    // 1.5.
    if (ratio > page.W / page.H) {
        const double extra = (page.H - page.W / ratio) * 0.5;
        page.B += extra;
        page.T += extra;
        page.H = PageHeight - (page.B + page.T);
    } else {
        const double extra = (page.W - ratio * page.H) * 0.5;
        page.R += extra;
        page.L += extra;
        page.W = PageWidth - (page.R + page.L);
    }
}

void LayoutPage(PlovikState& state) {
    // The fit is always on, and the right axis counts as used whenever YAxe2Mode is not -1.
    LayoutPage(state.Page, state.YAxe2Mode() != -1, state.Settings.RatioScr, true);
}

void SetWindowViewport(PageLayout& page, int clientWidth, int clientHeight, int scrMode) {
    page.OutputSize = {clientWidth, clientHeight};
    // Screen mode 1 insets the page in the client area, and int() truncates. An 800 x 600 client
    // gives origin (12, 42) and extent (776, 522); any other mode fills the client area.
    if (scrMode == 1) {
        page.ViewportOrg = {int(clientWidth * 0.015), int(clientHeight * 0.07)};
        page.ViewportExt = {int(clientWidth * 0.97), int(clientHeight * 0.87)};
    } else {
        page.ViewportOrg = {0, 0};
        page.ViewportExt = {clientWidth, clientHeight};
    }
}

void SetMetafileViewport(PageLayout& page, int printWidthMm, int printHeightMm, int scrMode) {
    // Hundredths of a millimetre: 200 x 150 mm gives 20000 x 15000 units, and mode 1 insets the
    // page by 2% and 7% with a 96% x 86% extent.
    const int w = printWidthMm * 100;
    const int h = printHeightMm * 100;
    page.OutputSize = {w, h};
    if (scrMode == 1) {
        page.ViewportOrg = {int(w * 0.02), int(h * 0.07)};
        page.ViewportExt = {int(w * 0.96), int(h * 0.86)};
    } else {
        page.ViewportOrg = {0, 0};
        page.ViewportExt = {w, h};
    }
}

platform::Point GraphWindowOrg(const PageLayout& page) {
    // Logical X = -L lands on the viewport's left edge and Y = 4800 - B on its top. Because the Y
    // extent is negative, Y = 0 falls B units above the page bottom, which is the plot's bottom
    // edge.
    return {RoundHalfAway(-page.L), RoundHalfAway(PageHeight - page.B)};
}

void SetGraphMapping(platform::Canvas& canvas, const PageLayout& page, std::uint32_t background) {
    canvas.setBkTransparent(false);
    canvas.setBkColor(background);
    canvas.setViewportExt({page.ViewportExt.x, page.ViewportExt.y});
    canvas.setWindowExt({int(PageWidth), -int(PageHeight)});
    canvas.setViewportOrg({page.ViewportOrg.x, page.ViewportOrg.y});
    canvas.setWindowOrg(GraphWindowOrg(page));
}

ClipRects MakeClipRects(const PageLayout& page) {
    const int vx = page.ViewportOrg.x, vy = page.ViewportOrg.y;
    const int ew = page.ViewportExt.x, eh = page.ViewportExt.y;
    ClipRects clips;
    // The margins are scaled from page units to the viewport extent and offset by the viewport
    // origin. For example, ew 776 and L 1408 give 170.72, which rounds to 171. The +1 on the right
    // and bottom widens the rectangle by one device unit past the plot edges.
    clips.plot = {vx + RoundHalfAway(ew * page.L / PageWidth),
                  vy + RoundHalfAway(eh * page.T / PageHeight),
                  vx + RoundHalfAway((PageWidth - page.R) * ew / PageWidth) + 1,
                  vy + RoundHalfAway((PageHeight - page.B) * eh / PageHeight) + 1};
    clips.page = {vx, vy, vx + ew, vy + eh};
    // Unlike the page rectangle, this one covers the whole surface from device 0,0, including any
    // area outside the viewport.
    clips.output = {0, 0, page.OutputSize.x, page.OutputSize.y};
    return clips;
}

platform::Rect DeviceToLogical(const platform::Canvas& canvas, const platform::Rect& device) {
    // A separate Mapping copies the canvas's four mapping values, so the rectangle is converted
    // without touching the canvas.
    platform::Mapping mapping;
    mapping.setWindowOrg(canvas.windowOrg());
    mapping.setWindowExt(canvas.windowExt());
    mapping.setViewportOrg(canvas.viewportOrg());
    mapping.setViewportExt(canvas.viewportExt());
    return mapping.toLogical(device);
}

} // namespace plovik
