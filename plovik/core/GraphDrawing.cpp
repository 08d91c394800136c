/*
 * Draws the whole graph onto a canvas for the window, the printer or a metafile, and redraws one
 * item's legend line and curve. DrawGraph builds a Pass that holds the canvas, the state, the
 * target, the extended ranges, the clip rectangles and the per-side legend counters. It then
 * paints in order: background or window frame, minor ticks, grid, axes, scale labels, curves with
 * their legend entries, markers, senga and moji. Clipping switches between the plot, page and
 * output rectangles for each part. The metafile style skips clipping, the background and the
 * saving and restoring of pen, brush and font. Curve drawing also writes each item's Yavg, AvgXmin
 * and AvgXmax into the state.
 */
#include "plovik/core/GraphDrawing.h"

#include "platform/core/SystemInfo.h"
#include "platform/text/CNumber.h"
#include "plovik/core/Annotations.h"
#include "plovik/core/AxisScales.h"
#include "plovik/core/AxisTransform.h"
#include "plovik/core/CurvePainter.h"
#include "plovik/core/CurvePoints.h"
#include "plovik/core/CurveStyle.h"
#include "plovik/core/DataStore.h"
#include "plovik/core/GraphPage.h"
#include "plovik/core/PlovikState.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace plovik {

namespace {

using platform::Color;
using platform::Pen;
using platform::PenStyle;
using platform::Point;

constexpr Color Black = 0x000000;
constexpr Color White = 0xFFFFFF;
constexpr Color PrintGrid = 0x808080;
constexpr Color BevelGrey = 0xC0C0C0;
constexpr int MaxDrawnSenga = 50;
constexpr double TitleBar = 221;

struct LegendCounters {
    int left = 0;
    int right = 0;
};

// What one drawing pass shares.
struct Pass {
    platform::Canvas& dc;
    PlovikState& s;
    const DrawTarget& target;
    ExtendedRanges ext;
    ClipRects clips;
    // Both counters start at 0 in each pass, so legend ranks restart at 1.
    LegendCounters legend;

    bool Metafile() const { return target.style == StyleMetafile; }
    // The metafile is never clipped.
    void Clip(const platform::Rect& device) {
        if (!Metafile())
            dc.setClipRect(DeviceToLogical(dc, device));
    }
    // Without a pollAbort callback no pass is ever aborted.
    bool Poll() const { return target.pollAbort && target.pollAbort(); }
    // The check before each curve, which the metafile skips.
    bool Aborted() const { return !Metafile() && Poll(); }
    Color Foreground() const { return target.style == StyleScreen ? s.ForeColor : Black; }
};

// Copies the page layout with the target's viewport and output size, so the clip rectangles fit
// this target while s.Page stays unchanged.
Pass MakePass(platform::Canvas& dc, PlovikState& s, const DrawTarget& target) {
    PageLayout layout = s.Page;
    layout.ViewportOrg = target.viewportOrg;
    layout.ViewportExt = target.viewportExt;
    layout.OutputSize = target.outputSize;
    return Pass{dc, s, target, ExtendRanges(s), MakeClipRects(layout), {}};
}

Point PagePoint(double x, double y) {
    return {ToPageCoord(x), ToPageCoord(y)};
}

void DrawPageLine(platform::Canvas& dc, double x1, double y1, double x2, double y2) {
    dc.moveTo(PagePoint(x1, y1));
    dc.lineTo(PagePoint(x2, y2));
}

platform::Rect PageRect(double left, double top, double right, double bottom) {
    return {ToPageCoord(left), ToPageCoord(top), ToPageCoord(right), ToPageCoord(bottom)};
}

// Gives "hh:mm:ss   mm/dd/yy", with the year cut to two digits.
std::string FooterTime() {
    const QDateTime now = platform::systemInfo().now();
    const QDate d = now.date();
    const QTime t = now.time();
    return platform::formatC("%02d:%02d:%02d   %02d/%02d/%02d", t.hour(), t.minute(), t.second(),
                             d.month(), d.day(), d.year() % 100);
}

// The window-like frame with title and footer (window and printer).
void DrawWindowFrame(Pass& p) {
    platform::Canvas& dc = p.dc;
    const PageLayout& g = p.s.Page;
    // The page spans x from -L to PageWidth - L and y from -B to PageHeight - B. The frame boxes
    // reach 25.6 and 12.8 units beyond it, and the title bar adds TitleBar above.
    const double L = g.L, B = g.B, top = PageHeight - g.B;
    DrawBevelBox(dc, -L - 25.6, top + 25.6 + TitleBar, PageWidth - L + 25.6, -B - 25.6, true);
    DrawBevelBox(dc, -L - 12.8, top + 12.8 + TitleBar, PageWidth - L + 12.8, -B - 12.8, false);
    DrawBevelBox(dc, 132 - L + 6.4, top + TitleBar + 6.4, PageWidth - L, top + 6.4, true);
    DrawBevelBox(dc, -L, top + TitleBar + 6.4, 132 - L, top + 6.4, true);
    DrawBevelBox(dc, 22 - L, top + TitleBar * 4 / 7 + 6.4, 110 - L, top + TitleBar * 3 / 7 + 6.4,
                 true);
    dc.fillRect(PageRect(-L, top, PageWidth - L, -B),
                p.target.style == StyleScreen ? p.s.BackColor : White);
    dc.setBkTransparent(true);
    dc.setFont(CreateGraphFont(p.s.Settings.TxtHead));
    dc.setTextAlign(platform::TextAlign::Bottom | platform::TextAlign::Center);
    dc.textOut(PagePoint(PageWidth / 2 - L, top + 6.4), p.s.Title);
    dc.setFont(CreateGraphFont(p.s.Settings.TxtFoot));
    dc.setTextAlign(platform::TextAlign::Left);
    dc.textOut(PagePoint(-L, -B - 25.6), "File : " + p.s.CurrentDataName);
    dc.setTextAlign(platform::TextAlign::Right);
    dc.textOut(PagePoint(PageWidth - L, -B - 25.6), FooterTime());
}

void DrawBackground(Pass& p) {
    const PageLayout& g = p.s.Page;
    // With DefPriWaku set, the window frame takes the place of the plain background rectangle.
    if (p.s.Settings.DefPriWaku) {
        DrawWindowFrame(p);
        return;
    }
    const Color c = p.target.style == StyleScreen ? p.s.BackColor : White;
    p.dc.setPen({PenStyle::Solid, 0, c});
    p.dc.setBrush({false, c});
    p.dc.rectangle(PageRect(-g.L, PageHeight - g.B, PageWidth - g.L, -g.B));
}

// Printer and metafile get a zero-width grey grid. The screen gets a thin line in table colour 8
// when DefFrameMode is 0, and otherwise a width-8 line in the foreground colour.
Pen GridPen(const Pass& p) {
    if (p.target.style != StyleScreen)
        return {PenStyle::Solid, 0, PrintGrid};
    if (p.s.Settings.DefFrameMode == 0)
        return {PenStyle::Solid, 1, p.s.LineColors[8]};
    return {PenStyle::Solid, 8, p.s.ForeColor};
}

void DrawAxes(Pass& p) {
    const PlovikState& s = p.s;
    const AxisRange &x = s.XRange, &y = s.Y1Range;
    p.dc.setPen({PenStyle::Solid, 8, p.Foreground()});
    const int left = XToLogical(s, x.Min), right = XToLogical(s, x.Max);
    const int bottom = Y1ToLogical(s, y.Min), top = Y1ToLogical(s, y.Max);
    // The zero lines are drawn only for an axis whose Mode is not 1. The surrounding box is drawn
    // only at ZoomDepth 0.
    if (y.Mode != 1) {
        p.dc.moveTo({left, Y1ToLogical(s, 0)});
        p.dc.lineTo({right, Y1ToLogical(s, 0)});
    }
    if (x.Mode != 1) {
        p.dc.moveTo({XToLogical(s, 0), bottom});
        p.dc.lineTo({XToLogical(s, 0), top});
    }
    if (s.ZoomDepth == 0) {
        p.dc.moveTo({left, bottom});
        for (Point corner :
             {Point{left, top}, Point{right, top}, Point{right, bottom}, Point{left, bottom}})
            p.dc.lineTo(corner);
    }
}

// Row geometry of legend entry k on the curve's side.
struct LegendRow {
    double lineFrom, lineTo, lineY; // the line sample
    double markerX, markerY;
    double nameX, nameY; // with a marker; nameXPlain without one
    double nameXPlain;
};

// A row is 1.05 font heights. Entry k has its line k rows below top, its marker half a row higher
// and its name one row higher still. For example, h 100, top 1000 and k 1 give the line at 895,
// the marker at 947.5 and the name at 1000.
LegendRow LegendRowOf(const PlovikState& s, bool leftAxis, int k) {
    const PageLayout& g = s.Page;
    const double h = s.Settings.TxtKou.Height;
    const double row = 1.05 * h;
    const double top = g.H + g.T;
    LegendRow r;
    r.lineY = top - k * row;
    r.markerY = top - (k - 0.5) * row;
    r.nameY = top - (k - 1) * row;
    if (leftAxis) {
        r.lineFrom = -31 * g.L / 32;
        r.lineTo = -g.L / 3;
        r.markerX = -7 * g.L / 8;
        r.nameX = -3 * g.L / 4;
        r.nameXPlain = -31 * g.L / 32;
    } else {
        r.lineFrom = g.W + g.R / 3;
        r.lineTo = g.W + 31 * g.R / 32;
        r.markerX = g.W + 10 * g.R / 24;
        r.nameX = g.W + g.R / 2;
        r.nameXPlain = g.W + g.R / 3;
    }
    return r;
}

// Advances the legend counter of the curve's side; returns the curve's rank there.
int NextLegendRank(Pass& p, const Koumoku& item) {
    // Yaxe 1 counts on the left side and any other value on the right. The pre-increment makes the
    // first rank 1.
    return item.Yaxe == 1 ? ++p.legend.left : ++p.legend.right;
}

void DrawLegendEntry(Pass& p, int n, const CurvePens& pens) {
    const Koumoku& item = p.s.Items[n];
    const bool left = item.Yaxe == 1;
    const LegendRow r = LegendRowOf(p.s, left, NextLegendRank(p, item));
    // The legend lies beside the plot area, where the previous curve's clip would hide it.
    p.Clip(p.clips.page);
    p.dc.setPen(pens.line);
    DrawPageLine(p.dc, r.lineFrom, r.lineY, r.lineTo, r.lineY);
    p.dc.setPen(pens.thin);
    p.dc.setBrush(pens.marker);
    DrawMarker(p.dc, item.Point, r.markerX, r.markerY, p.s.Settings.TxtKou.Height / 4);
    std::string name = item.Name;
    if (!left && p.s.Settings.SnmMode == 1)
        name += "(XY-Swapped)";
    // Without a marker, the name starts where the line sample starts.
    p.dc.textOut(PagePoint(item.Point != 0 ? r.nameX : r.nameXPlain, r.nameY), name);
}

bool InAxisRange(const PlovikState& s, int yaxe, double y) {
    const AxisRange& r = yaxe == 1 ? s.Y1Range : s.Y2Range;
    return r.Min <= y && y <= r.Max;
}

// One copy of curve n shifted along X; the first copy also takes the curve's mean over the
// displayed X range.
void DrawCurveCopy(Pass& p, int n, const Pen& pen, double shift, bool first, bool metafileStyle) {
    PlovikState& s = p.s;
    Koumoku& item = s.Items[n];
    const AxisRange& xr = s.XRange;
    const bool noBack = s.Settings.DefLineXNoBack != 0;
    p.Clip(p.clips.plot);
    // Yavg is reset first, so it stays 0 when no displayed point adds to the mean.
    if (first) {
        item.Yavg = 0;
        item.AvgXmin = float(xr.Min);
        item.AvgXmax = float(xr.Max);
    }
    p.dc.setPen(pen);
    std::vector<Point> buffer;
    bool drawnInParts = false;
    int inRange = 0;
    double sum = 0;
    const double threshold = s.ExportThreshold;
    const bool thinning = metafileStyle && threshold != 0 && s.Page.H > 0;
    int skipped = 0;
    int held = 0;
    Point lastSkipped;
    // Each full buffer is drawn, and only its last point is kept, so the next part joins on.
    // drawnInParts tells the final call that earlier parts exist.
    const auto flush = [&] {
        DrawInterpolatedCurve(p.dc, buffer, false, true, noBack);
        drawnInParts = true;
        buffer.erase(buffer.begin(), buffer.end() - 1);
    };
    // A thinned run ends with the level it held.
    const auto closeThinnedRun = [&] {
        // Example: held level 100 and skipped points (10,101), (20,100) and (30,102) add (30,100),
        // then (30,102).
        if (thinning && skipped > 0) {
            buffer.push_back({lastSkipped.x, held});
            buffer.push_back(lastSkipped);
        }
        skipped = 0;
    };
    CurvePoints points(s, n);
    const int count = points.Count();
    // Points outside both X ranges add nothing to the mean and are never drawn.
    const auto [firstPoint, lastPoint] =
        points.Span(item.Xoff, shift, p.ext.xMin, p.ext.xMax, xr.Min, xr.Max);
    for (int j = firstPoint; j <= lastPoint; ++j) {
        const auto [x, y] = points.At(j);
        const double xs = item.Xoff + x + shift;
        const double ys = item.Yoff + y;
        // Drawing the buffer and clearing it keeps any line from bridging the gap.
        if (!std::isfinite(xs) || !std::isfinite(ys)) {
            // A value that diverged (inf, nan) is a gap: the line stops and starts again.
            closeThinnedRun();
            if (!buffer.empty())
                DrawInterpolatedCurve(p.dc, buffer, false, true, noBack);
            drawnInParts = drawnInParts || !buffer.empty();
            buffer.clear();
            continue;
        }
        if (xr.Min <= xs && xs <= xr.Max) {
            // Neighbour indexes are clamped, so at j = 1 the part is ys * (x2 - x1) / 2. Raw x is
            // used, without offset or shift.
            const double prevX = points.At(std::max(1, j - 1)).first;
            const double nextX = points.At(std::min(count, j + 1)).first;
            const double part = ys * (nextX - prevX) * 0.5;
            // Beside a gap the neighbour's X may be no number.
            if (std::isfinite(part)) {
                ++inRange;
                sum += part;
            }
        }
        // Outside the metafile, points within the extended ranges are kept, so lines run past the
        // plot edge and the clip cuts them.
        if (!metafileStyle) {
            if (!p.ext.InX(xs) || !p.ext.InY(item.Yaxe, ys))
                continue;
            buffer.push_back({XToLogical(s, xs), YToLogical(s, item.Yaxe, ys)});
            if (int(buffer.size()) == CurveBufferPoints)
                flush();
            continue;
        }
        // The metafile is not clipped, so only points inside the displayed ranges are drawn.
        if (!(xr.Min <= xs && xs <= xr.Max) || !InAxisRange(s, item.Yaxe, ys))
            continue;
        const Point pt{XToLogical(s, xs), YToLogical(s, item.Yaxe, ys)};
        if (thinning && !buffer.empty()) {
            // Flat runs become one horizontal line to the last flat point and a step.
            if (std::fabs(double(pt.y) - held) / s.Page.H < threshold / 100) {
                ++skipped;
                lastSkipped = pt;
                continue;
            }
            // Leaving a flat run adds the held level at the last skipped x, drawing the step
            // before the new point.
            if (skipped > 0)
                buffer.push_back({lastSkipped.x, held});
        }
        buffer.push_back(pt);
        held = pt.y;
        skipped = 0;
        if (int(buffer.size()) > CurveBufferPoints - 1)
            flush();
    }
    // Only the first copy sets the mean, and only when some point added to the sum. It divides by
    // the displayed X width.
    if (first && xr.Max - xr.Min != 0 && inRange > 0)
        item.Yavg = float(sum / (xr.Max - xr.Min));
    closeThinnedRun();
    // Only this last part asks for interpolation, and only when IpMode is 1.
    DrawInterpolatedCurve(p.dc, buffer, s.IpMode == 1, drawnInParts, noBack);
}

void DrawCurves(Pass& p) {
    PlovikState& s = p.s;
    p.dc.setFont(CreateGraphFont(s.Settings.TxtKou));
    p.dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    p.dc.setBkTransparent(true);
    for (int n = 1; n <= s.ItemCount; ++n) {
        if (p.Aborted())
            break;
        if (!s.Items[n].Select)
            continue;
        const CurvePens pens = CreateCurvePens(s, p.target.style, s.Settings.DefColorMode,
                                               s.Settings.DefPointDrawMode, n, 8);
        DrawLegendEntry(p, n, pens);
        for (int i = 0; i < s.RepeatCount; ++i) {
            // Abort is polled only from the third copy on. Once a curve starts, its first two
            // copies are drawn.
            if (i > 1 && p.Poll())
                break;
            DrawCurveCopy(p, n, pens.line, i * s.Period, i == 0, p.Metafile());
        }
    }
}

void DrawMarkers(Pass& p) {
    PlovikState& s = p.s;
    // A marker goes on each kept point where (n + j) % cycle is 0. For example, cycle 3 and item 1
    // give j = 2, 5, 8. A cycle of 0 or below draws none.
    const int cycle = s.Settings.DefPointCycle;
    for (int n = 1; n <= s.ItemCount; ++n) {
        if (p.Aborted())
            break;
        const Koumoku& item = s.Items[n];
        if (!item.Select || item.Point == 0 || cycle <= 0)
            continue;
        const CurvePens pens = CreateCurvePens(s, p.target.style, s.Settings.DefColorMode,
                                               s.Settings.DefPointDrawMode, n, 8);
        p.Clip(p.clips.plot);
        p.dc.setPen(pens.thin);
        p.dc.setBrush(pens.marker);
        CurvePoints points(s, n);
        const auto [first, last] =
            points.Span(item.Xoff, 0, p.ext.xMin, p.ext.xMax, s.XRange.Min, s.XRange.Max);
        for (int j = first; j <= last; ++j) {
            const auto [x, y] = points.At(j);
            const double xs = item.Xoff + x;
            const double ys = item.Yoff + y;
            const bool keep = p.Metafile() ? (s.XRange.Min <= xs && xs <= s.XRange.Max &&
                                              InAxisRange(s, item.Yaxe, ys))
                                           : (p.ext.InX(xs) && p.ext.InY(item.Yaxe, ys));
            if (!keep || (n + j) % cycle != 0)
                continue;
            // Besides the check before each item, abort is checked before every marker drawn.
            if (p.Aborted())
                break;
            DrawMarker(p.dc, item.Point, XToLogical(s, xs), YToLogical(s, item.Yaxe, ys),
                       s.Settings.DefPointSize);
        }
    }
}

} // namespace

void DrawGraph(platform::Canvas& dc, PlovikState& s, const DrawTarget& target) {
    Pass p = MakePass(dc, s, target);
    const bool metafile = p.Metafile();
    platform::Pen oldPen;
    platform::Brush oldBrush;
    platform::Font oldFont;
    // The metafile style neither saves nor restores pen, brush and font.
    if (!metafile) {
        oldPen = dc.setPen({});
        oldBrush = dc.setBrush({});
        oldFont = dc.setFont({});
    }
    dc.setTextColor(Black);
    if (!metafile)
        DrawBackground(p);
    dc.setTextColor(p.Foreground());
    p.Clip(p.clips.plot);
    dc.setPen({PenStyle::Solid, 0, p.Foreground()});
    DrawMinorTicks(dc, s);
    dc.setPen(GridPen(p));
    DrawGridLines(dc, s);
    DrawAxes(p);
    p.Clip(p.clips.page);
    dc.setFont(CreateGraphFont(s.Settings.TxtSca));
    dc.setBkTransparent(true);
    DrawScaleLabels(dc, s, s.Settings.TxtSca.Height);
    DrawCurves(p);
    DrawMarkers(p);
    // More than MaxDrawnSenga senga draws none of them.
    if (s.NSenga <= MaxDrawnSenga)
        for (int i = 1; i <= s.NSenga; ++i)
            DrawSenga(dc, s, target.style, i);
    p.Clip(p.clips.output);
    for (int i = 1; i <= s.NumMoji && i < MojiRecords; ++i)
        DrawMoji(dc, s, i, target.style);
    if (!metafile) {
        p.Clip(p.clips.page);
        dc.setPen(oldPen);
        dc.setBrush(oldBrush);
        dc.setFont(oldFont);
    }
}

void DrawItemCurve(platform::Canvas& dc, PlovikState& s, const DrawTarget& target, int n,
                   bool highlight) {
    if (n < 1 || n > s.ItemCount)
        return;
    Pass p = MakePass(dc, s, target);
    const Koumoku& item = s.Items[n];
    const Color c = s.Settings.DefColorMode == 1 ? CurveTableColour(s, n) : s.ForeColor;
    // The line style is clamped to the defined pen styles. A highlighted line is four times as
    // wide.
    const Pen pen{PenStyle(std::clamp(item.Line, 0, int(PenStyle::Null))),
                  item.Width * (highlight ? 4 : 1) * 8, c};
    // Advancing the counters for every selected item gives item n the rank DrawGraph gives it, so
    // its line is redrawn in the same legend row.
    for (int i = 1; i <= s.ItemCount; ++i) {
        if (p.Poll())
            return;
        if (!s.Items[i].Select)
            continue;
        p.Clip(p.clips.page);
        const int rank = NextLegendRank(p, s.Items[i]);
        if (i != n)
            continue;
        const LegendRow r = LegendRowOf(s, item.Yaxe == 1, rank);
        dc.setPen(pen);
        DrawPageLine(dc, r.lineFrom, r.lineY, r.lineTo, r.lineY);
    }
    // Every selected item's averaging range is set to the displayed X range, not only item n's.
    for (int i = 1; i <= s.ItemCount; ++i) {
        if (s.Items[i].Select) {
            s.Items[i].AvgXmin = float(s.XRange.Min);
            s.Items[i].AvgXmax = float(s.XRange.Max);
        }
    }
    if (item.Select)
        DrawCurveCopy(p, n, pen, 0, true, false);
}

// Fills a grey rectangle. When raised, the edges at x1 and y1 are white and those at x2 and y2
// black; when sunken the two are swapped.
void DrawBevelBox(platform::Canvas& dc, double x1d, double y1d, double x2d, double y2d,
                  bool raised) {
    const int x1 = ToPageCoord(x1d), y1 = ToPageCoord(y1d);
    const int x2 = ToPageCoord(x2d), y2 = ToPageCoord(y2d);
    dc.setPen({PenStyle::Solid, 0, BevelGrey});
    dc.setBrush({false, BevelGrey});
    dc.rectangle({x1, y1, x2, y2});
    const Pen light{PenStyle::Solid, 0, White};
    const Pen dark{PenStyle::Solid, 0, Black};
    dc.setPen(raised ? light : dark);
    dc.moveTo({x1, y1});
    dc.lineTo({x1, y2});
    dc.moveTo({x1, y1});
    dc.lineTo({x2, y1});
    dc.setPen(raised ? dark : light);
    dc.moveTo({x2, y1});
    dc.lineTo({x2, y2});
    dc.moveTo({x1, y2});
    dc.lineTo({x2, y2});
}

} // namespace plovik
