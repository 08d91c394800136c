/*
 * Handles zooming, region selection, the coordinate read-out and legend hit tests on a
 * PlovikState. ZoomIn saves the six current axis ends in ZoomHistory at ZoomDepth, then replaces
 * them with the dragged region converted through the current transforms. ZoomOut and InitialView
 * restore views from that history. StartRegion sets the anchor and corner that ZoomIn uses, along
 * with the origin that ReadoutText subtracts until ResetReadout clears it.
 */
#include "plovik/core/ViewZoom.h"

#include "platform/text/CNumber.h"
#include "plovik/core/AxisTransform.h"
#include "plovik/core/FormatSiValue.h"
#include "plovik/core/PlovikState.h"

#include <algorithm>
#include <cstdlib>

namespace plovik {

namespace {

// The order X, left Y, right Y, each min then max, is shared with SetView and the ZoomHistory
// rows.
std::array<double, 6> CurrentView(const PlovikState& s) {
    return {s.XRange.Min, s.XRange.Max, s.Y1Range.Min, s.Y1Range.Max, s.Y2Range.Min, s.Y2Range.Max};
}

void SetView(PlovikState& s, const std::array<double, 6>& v) {
    s.XRange.Min = v[0];
    s.XRange.Max = v[1];
    s.Y1Range.Min = v[2];
    s.Y1Range.Max = v[3];
    s.Y2Range.Min = v[4];
    s.Y2Range.Max = v[5];
}

} // namespace

std::string ZoomIn(PlovikState& s) {
    const IntPoint a = s.RegionAnchor, b = s.RegionCorner;
    // Equal x of anchor and corner counts as no region, whatever the y values.
    if (a.x == b.x)
        return "領域を先に指定して下さい．";
    const auto& first = s.ZoomHistory[0];
    // The limits come from slot 0, the view before any zoom, mapped through the current transform.
    // The region must be wider than 1/640 of that logical width and taller than 1/480 of that
    // height: a span of 6400 logical units needs a width above 10.
    const double minWidth = std::abs(XToLogical(s, first[1]) - XToLogical(s, first[0])) / 640.0;
    const double minHeight = std::abs(Y1ToLogical(s, first[3]) - Y1ToLogical(s, first[2])) / 480.0;
    if (!(std::abs(a.x - b.x) > minWidth && std::abs(a.y - b.y) > minHeight))
        return "拡大率が大きすぎます．";
    // The current view is stored at the current depth before moving deeper, so ZoomOut finds it
    // one level up.
    s.ZoomHistory[s.ZoomDepth] = CurrentView(s);
    // Depth stops at the last slot, so each further zoom overwrites that slot and only the latest
    // of those views can be returned to.
    s.ZoomDepth = std::min(s.ZoomDepth + 1, ZoomSlots - 1);
    const int x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    // Ordering the corners makes the smaller page coordinate give each new lower end; both Y axes
    // take the same page rows.
    const int y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    // All six ends are taken before any range changes, as they all refer to the old view.
    const std::array<double, 6> view{LogicalToX(s, x0),  LogicalToX(s, x1),  LogicalToY1(s, y0),
                                     LogicalToY1(s, y1), LogicalToY2(s, y0), LogicalToY2(s, y1)};
    SetView(s, view);
    return {};
}

bool ZoomOut(PlovikState& s) {
    if (s.ZoomDepth <= 0)
        return false;
    --s.ZoomDepth;
    // Depth is lowered first because the slot at the new depth holds the view saved by the zoom
    // that went deeper.
    SetView(s, s.ZoomHistory[s.ZoomDepth]);
    return true;
}

bool InitialView(PlovikState& s) {
    if (s.ZoomDepth <= 0)
        return false;
    SetView(s, s.ZoomHistory[0]);
    s.ZoomDepth = 0;
    return true;
}

void StartRegion(PlovikState& s) {
    const IntPoint p = s.PointerPos;
    // The origin is kept in axis values, so later read-outs are differences from where the region
    // began.
    s.ReadoutOrigin = {LogicalToX(s, p.x), LogicalToY1(s, p.y), LogicalToY2(s, p.y)};
    s.RegionAnchor = p;
    s.RegionCorner = p;
    s.ReadoutRelative = 1;
    s.RegionDragging = 1;
}

bool RegionFrameShown(const PlovikState& s) {
    const bool extent =
        s.RegionAnchor.x != s.RegionCorner.x || s.RegionAnchor.y != s.RegionCorner.y;
    return extent && !s.DiffMarkPending;
}

void ResetReadout(PlovikState& s) {
    s.ReadoutRelative = 0;
    s.ReadoutOrigin = {0, 0, 0};
}

std::string ReadoutText(const PlovikState& s, IntPoint p) {
    const std::string x = FormatSiValue(2, LogicalToX(s, p.x) - s.ReadoutOrigin[0]);
    const std::string y = FormatSiValue(2, LogicalToY1(s, p.y) - s.ReadoutOrigin[1]);
    // Each value is right-aligned in seven columns; the right Y field is added only when YAxe2Mode
    // is not -1 and ends with a space.
    std::string text = platform::formatC("%7s", x.c_str());
    text = platform::formatC("%s%7s", text.c_str(), y.c_str());
    if (s.YAxe2Mode() != -1) {
        const std::string y2 = FormatSiValue(2, LogicalToY2(s, p.y) - s.ReadoutOrigin[2]);
        text += platform::formatC("%7s ", y2.c_str());
    }
    return text;
}

int LegendItemAt(const PlovikState& s, IntPoint p) {
    if (s.ItemCount == 0)
        return 0;
    const PageLayout& g = s.Page;
    // Legend columns lie outside the plot: left of a quarter of the left margin before x 0, or
    // right of a quarter of the right margin past width W.
    const bool inLeft = p.x < -0.25 * g.L;
    const bool inRight = p.x > g.W + 0.25 * g.R;
    if (!inLeft && !inRight)
        return 0;
    const double top = g.H + g.T;
    // Rows are 1.05 text heights tall, counted down from H + T.
    const double row = 1.05 * s.Settings.TxtKou.Height;
    int left = 0, right = 0;
    for (int n = 1; n <= s.ItemCount; ++n) {
        const Koumoku& item = s.Items[n];
        if (!item.Select)
            continue;
        const bool onLeft = item.Yaxe == 1;
        // Every selected item takes the next line on its own side, even when that side is not the
        // one hit, so the row numbers match the drawn legend order.
        const int line = onLeft ? left++ : right++;
        if (onLeft != inLeft)
            continue;
        if (top - (line + 1) * row <= p.y && p.y < top - line * row)
            return n;
    }
    return 0;
}

} // namespace plovik
