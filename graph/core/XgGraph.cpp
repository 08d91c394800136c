/*
 * Lays out and draws a graph page in twips: a fixed page with margins holds the graph rectangle,
 * titles, grid, labels and legend. Curves are mapped from the current data range into that
 * rectangle, clipped, joined into runs and drawn solid or dashed. InitialUpdate sets the range
 * from the data and scales the axes; the zoom calls later replace that range and rescale it. Mouse
 * handlers record a rubber band that ZoomIn turns into a range, and PageToData converts client
 * points back to data for the cursor readout.
 */
#include "graph/core/XgGraph.h"

#include "graph/core/AxisScaling.h"
#include "graph/core/ClipSegment.h"
#include "graph/core/FormatSiValue.h"
#include "graph/core/XgStyleTables.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace graph {

namespace {

// Rounds one axis range outwards to its steps; an axis that cannot be scaled gets no steps.
void ScaleAxis(double& min, double& max, int steps, double& gridStep, double& labelStep) {
    AxisScale s;
    if (!ScaleAxisRange(min, max, steps, s)) {
        gridStep = labelStep = 0;
        return;
    }
    min = s.min;
    max = s.max;
    gridStep = s.gridStep;
    labelStep = s.labelStep;
}

constexpr platform::Color kWhite = 0xFFFFFF;

int twipsOf(double cm) {
    // There are 1440 twips per inch and 2.54 cm per inch, so 2.54 cm gives 1440.
    return int(std::lround(cm * 1440 / 2.54));
}

// Page coordinates are ints; a conversion of a value far outside the page (or of a NaN from a
// degenerate range) must not overflow one.
int toPageInt(double v) {
    if (std::isnan(v))
        return 0;
    // ±1e9 lies well inside the int range, so the cast cannot overflow.
    return int(std::clamp(v, -1e9, 1e9));
}

platform::Font sharedFont() {
    platform::Font font;
    // Offsets built from this negative height point down the page, so 20 * h places text 240 units
    // below its reference.
    font.height = -12;
    font.width = 0;
    font.escapement = 0;
    font.weight = 400;
    font.face = "Arial";
    return font;
}

std::string padLeft(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Number of whole steps in an extent, or nothing when the step draws nothing or too much.
std::optional<int> stepCount(double extent, double step, double bias, int limit) {
    if (!(step > 0))
        return std::nullopt;
    // The same tolerance as the scaling, so the label on the range's upper end is not lost.
    double n = SnapToWholeSteps(extent / step) + bias;
    // A NaN, negative or too large count draws nothing rather than running a huge loop.
    if (!std::isfinite(n) || n < 0 || n > limit)
        return std::nullopt;
    return int(n);
}

} // namespace

// m_rcGraph is built from m_nPageWidth and m_nPageHeight, which come from the centimetre members.
// Each member must therefore be declared before the one built from it. Because y points up, the
// rectangle's first y is its lower edge.
XgGraph::XgGraph(const XgGraphOptions& options)
    : m_options(options), m_nPageWidth(twipsOf(m_dPageWidthCm)),
      m_nPageHeight(twipsOf(m_dPageHeightCm)), m_rcGraph{int(m_nPageWidth * m_dMarginLeft),
                                                         int(m_nPageHeight * m_dMarginBottom),
                                                         int((1 - m_dMarginRight) * m_nPageWidth),
                                                         int((1 - m_dMarginTop) * m_nPageHeight)} {
    const platform::Font font = sharedFont();
    const int h = font.height;
    const double centreX = m_rcGraph.left + (m_rcGraph.right - m_rcGraph.left) / 2;
    const double centreY = m_rcGraph.top + (m_rcGraph.bottom - m_rcGraph.top) / 2;
    using platform::TextAlign::Bottom;
    using platform::TextAlign::Center;
    using platform::TextAlign::Left;
    using platform::TextAlign::Right;
    using platform::TextAlign::Top;
    // Titles hang from the page's upper edge. With h = -12, title 2 sits 240 units below title 1,
    // and the X title 240 units below the graph's lower edge.
    m_pTitle1 =
        std::make_unique<CXgText>(options.title, font, 0, Center | Top, centreX, m_nPageHeight);
    m_pTitle2 = std::make_unique<CXgText>("Ver 0.1a  S.Orbelund", font, 0, Center | Top, centreX,
                                          m_nPageHeight + 20 * h);
    m_pXTitle = std::make_unique<CXgText>("Time  [sec]", font, 0, Center | Top, centreX,
                                          m_rcGraph.top + 20 * h);
    platform::Font vertical = font;
    vertical.escapement = 2700;
    // The Y title's x is 7 * (20 * h / 2) = -840 units from the graph's left edge.
    m_pYTitle = std::make_unique<CXgText>("Voltage [V]", vertical, 0, Center | Top,
                                          m_rcGraph.left + 7 * (20 * h / 2), centreY);
    // The scale and legend texts are templates; each draw sets the text and position on a copy.
    m_pXScale = std::make_unique<CXgText>("", font, 0, Center | Top, 0, 0);
    m_pYScale = std::make_unique<CXgText>("", font, 0, Right | Top, 0, 0);
    platform::Font small = font;
    // Here 3 * -12 / 4 = -9, so each legend row sits 20 * -9 = 180 units below the one before.
    small.height = 3 * h / 4;
    m_pLegend = std::make_unique<CXgText>("", small, 0, Left | Bottom, 0, 0);
}

void XgGraph::InitialUpdate() {
    if (m_options.eyePattern) {
        m_dEyePeriod = 1e-9;
        // With a count of 1, DrawEyePattern draws each curve once, unshifted.
        m_nEyeCount = 1;
    }
    // If there is no finite point, the bounds stay reversed (min 1e30, max -1e30).
    m_range = ComputeDataBounds();
    // A constant curve (a DC node, an operating point) still gets a frame to stand in.
    WidenZeroExtent(m_range.xmin, m_range.xmax);
    WidenZeroExtent(m_range.ymin, m_range.ymax);
    ScaleAxes();
    // The second call starts from the range that the first call rounded outwards.
    ScaleAxes();
}

XgRange XgGraph::ComputeDataBounds() const {
    XgRange bounds{1e30, 1e30, -1e30, -1e30};
    if (!m_pCurves)
        return bounds;
    for (const auto& curve : *m_pCurves) {
        for (const CXgPoint& p : curve->m_listPoints) {
            if (!std::isfinite(p.m_dX) || !std::isfinite(p.m_dY))
                continue;
            bounds.xmin = std::min(bounds.xmin, p.m_dX);
            bounds.xmax = std::max(bounds.xmax, p.m_dX);
            bounds.ymin = std::min(bounds.ymin, p.m_dY);
            bounds.ymax = std::max(bounds.ymax, p.m_dY);
        }
    }
    return bounds;
}

void XgGraph::ScaleAxes() {
    ScaleAxis(m_range.xmin, m_range.xmax, 12, m_dXDiv, m_dXSca);
    ScaleAxis(m_range.ymin, m_range.ymax, 10, m_dYDiv, m_dYSca);
}

void XgGraph::Draw(platform::Canvas& canvas, const XgDrawTarget& target) {
    // With blankWithoutCurves set and no curves, nothing is drawn at all.
    if (m_options.blankWithoutCurves && !HasCurves())
        return;
    SetMapping(canvas, target);
    const platform::Color savedGraph = m_crGraph;
    const platform::Color savedBack = m_crBack;
    // When printing, a black (0) graph or back colour becomes white; both colours are restored
    // once drawing ends.
    if (target.printing) {
        if (m_crGraph == 0)
            m_crGraph = kWhite;
        if (m_crBack == 0)
            m_crBack = kWhite;
    }
    DrawPageAndArea(canvas);
    m_pTitle1->Draw(canvas, m_crBack);
    m_pTitle2->Draw(canvas, m_crBack);
    DrawGridAndLabels(canvas, m_dXDiv, m_dYDiv, m_dXSca, m_dYSca);
    if (m_pCurves) {
        int number = 0;
        for (const auto& curve : *m_pCurves) {
            if (!curve->m_bVisible)
                continue;
            // Legend numbers count visible curves only, so hidden curves leave no gap in the
            // legend.
            DrawLegend(canvas, *curve, ++number);
            if (m_options.eyePattern)
                DrawEyePattern(canvas, *curve, m_dEyePeriod, m_nEyeCount);
            else
                DrawCurve(canvas, *curve);
        }
    }
    m_crGraph = savedGraph;
    m_crBack = savedBack;
    // Each Draw clears the band region, so ZoomIn acts only on a band made since the last Draw.
    m_bRegion = false;
}

void XgGraph::SetMapping(platform::Canvas& canvas, const XgDrawTarget& target) {
    // The window maps the page with y pointing up: page y 0 is the device's lower edge and
    // m_nPageHeight its upper edge.
    canvas.setWindowExt({m_nPageWidth, -m_nPageHeight});
    canvas.setWindowOrg({0, m_nPageHeight});
    canvas.setViewportOrg({0, 0});
    if (!target.printing) {
        // On screen the page stretches to the client size, which PageToData uses to convert mouse
        // points.
        m_rcClient = target.device;
        canvas.setViewportExt(target.device);
        return;
    }
    double w = target.device.cx;
    double h = target.device.cy;
    // When printing, the longer side shrinks so the page keeps its proportions. Example: a 1000 by
    // 1000 device and a page 0.7 as high as wide give h = 700.
    if (h > w * m_dPageHeightCm / m_dPageWidthCm)
        h = w * m_dPageHeightCm / m_dPageWidthCm;
    else
        w = h * m_dPageWidthCm / m_dPageHeightCm;
    canvas.setViewportExt({int(w), int(h)});
}

void XgGraph::DrawPageAndArea(platform::Canvas& canvas) {
    canvas.setBkTransparent(false);
    platform::Pen previousPen = canvas.setPen({platform::PenStyle::Solid, 10, m_crBack});
    platform::Brush previousBrush = canvas.setBrush({false, m_crBack});
    // The whole page is drawn in the back colour, then the graph rectangle in the graph colour.
    canvas.rectangle({0, 0, m_nPageWidth, m_nPageHeight});
    canvas.setBrush({false, m_crGraph});
    canvas.rectangle(m_rcGraph);
    canvas.setPen(previousPen);
    canvas.setBrush(previousBrush);
}

platform::Point XgGraph::DataToPage(double x, double y) const {
    const auto& g = m_rcGraph;
    // This is a linear map: xmin goes to g.left and xmax to g.right, ymin to g.top (the lower
    // edge) and ymax to g.bottom. A zero-width range gives inf or NaN, which toPageInt clamps or
    // zeroes.
    double px =
        double(g.right - g.left) / (m_range.xmax - m_range.xmin) * (x - m_range.xmin) + g.left;
    double py =
        double(g.bottom - g.top) / (m_range.ymax - m_range.ymin) * (y - m_range.ymin) + g.top;
    return {toPageInt(px), toPageInt(py)};
}

platform::Rect XgGraph::DataToPage(const XgRange& range) const {
    platform::Point low = DataToPage(range.xmin, range.ymin);
    platform::Point high = DataToPage(range.xmax, range.ymax);
    return {low.x, low.y, high.x, high.y};
}

std::optional<std::pair<double, double>> XgGraph::PageToData(platform::Point client) const {
    const double w = m_rcClient.cx;
    const double h = m_rcClient.cy;
    if (w <= 0 || h <= 0)
        return std::nullopt;
    const auto& g = m_rcGraph;
    // Inverts DataToPage: the client point is scaled to page units, then y is flipped because
    // client y grows downward. It then goes through the graph rectangle into the range.
    double x = (client.x / w * m_nPageWidth - g.left) * (m_range.xmax - m_range.xmin) /
                   (g.right - g.left) +
               m_range.xmin;
    double y = ((h - client.y) / h * m_nPageHeight - g.top) * (m_range.ymax - m_range.ymin) /
                   (g.bottom - g.top) +
               m_range.ymin;
    // A degenerate range or rectangle yields no data point instead of inf or NaN.
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    return std::make_pair(x, y);
}

void XgGraph::DrawGridAndLabels(platform::Canvas& canvas, double xDiv, double yDiv, double xSca,
                                double ySca) {
    const platform::Color color = ContrastColor(m_crGrid, m_crGraph);
    const platform::Pen zeroPen{platform::PenStyle::Solid, 10, color};
    const platform::Pen gridPen{platform::PenStyle::Dot, 0, color};
    const platform::Pen framePen{platform::PenStyle::Solid, 20, color};
    platform::Brush previousBrush = canvas.setBrush({true, 0});
    platform::Pen previousPen = canvas.setPen(gridPen);
    canvas.setBkTransparent(true);
    // Without a positive range on both axes no data point has a place on the page.
    const bool drawable = m_range.IsValid();
    if (drawable) {
        DrawGridLines(canvas, gridPen, zeroPen, xDiv, yDiv);
        canvas.setPen(framePen);
        canvas.rectangle(DataToPage(m_range));
    }
    canvas.setPen(previousPen);
    canvas.setBrush(previousBrush);
    // Labels are drawn after the previous pen and brush are restored. The axis titles are drawn
    // even when the range is not drawable.
    if (drawable)
        DrawTickLabels(canvas, xSca, ySca);
    m_pXTitle->Draw(canvas, m_crBack);
    m_pYTitle->Draw(canvas, m_crBack);
}

void XgGraph::DrawGridLines(platform::Canvas& canvas, const platform::Pen& gridPen,
                            const platform::Pen& zeroPen, double xDiv, double yDiv) {
    const XgRange& r = m_range;
    // Each line sits at the minimum plus whole steps, so rounding does not build up.
    if (auto n = stepCount(r.xmax - r.xmin, xDiv, 0.49, kMaxGridLines)) {
        for (int i = 1; i < *n; ++i) {
            double v = r.xmin + i * xDiv;
            // A grid line exactly at zero gets the solid pen instead of the dotted one.
            canvas.setPen(v == 0.0 ? zeroPen : gridPen);
            canvas.moveTo(DataToPage(v, r.ymin));
            canvas.lineTo(DataToPage(v, r.ymax));
        }
    }
    if (auto n = stepCount(r.ymax - r.ymin, yDiv, 0.49, kMaxGridLines)) {
        for (int i = 1; i < *n; ++i) {
            double v = r.ymin + i * yDiv;
            canvas.setPen(v == 0.0 ? zeroPen : gridPen);
            canvas.moveTo(DataToPage(r.xmin, v));
            canvas.lineTo(DataToPage(r.xmax, v));
        }
    }
}

void XgGraph::DrawTickLabels(platform::Canvas& canvas, double xSca, double ySca) {
    const XgRange& r = m_range;
    // Bias 0 truncates, so labels i = 0..n include both range ends but never pass xmax.
    if (auto n = stepCount(r.xmax - r.xmin, xSca, 0, kMaxGridLines)) {
        CXgText label = *m_pXScale;
        for (int i = 0; i <= *n; ++i) {
            double v = r.xmin + i * xSca;
            platform::Point p = DataToPage(v, r.ymin);
            label.m_strText = FormatSiValue(v);
            label.m_dX = p.x;
            label.m_dY = p.y;
            label.Draw(canvas, m_crBack);
        }
    }
    if (auto n = stepCount(r.ymax - r.ymin, ySca, 0, kMaxGridLines)) {
        CXgText label = *m_pYScale;
        const int h = label.m_lf.height;
        for (int j = 0; j <= *n; ++j) {
            double v = r.ymin + j * ySca;
            platform::Point p = DataToPage(r.xmin, v);
            label.m_strText = FormatSiValue(v);
            // With h = -12, a Y label sits 20 * -12 / 8 = -30 units left of the axis and 120 units
            // above its grid value.
            label.m_dX = p.x + 20 * h / 8;
            label.m_dY = p.y - 10 * h;
            label.Draw(canvas, m_crBack);
        }
    }
}

void XgGraph::DrawLegend(platform::Canvas& canvas, const CXgLine& curve, int number) {
    const int h = m_pLegend->m_lf.height;
    // Legend rows stack downward from the page's upper edge, one per visible curve number.
    const int y = m_nPageHeight + 20 * number * h;
    CXgText name = *m_pLegend;
    name.m_strText = curve.m_strName;
    name.m_dX = 0;
    name.m_dY = y;
    name.Draw(canvas, m_crBack);
    // The sample line runs from x 0 to -100 * h, which is 900 units with the legend height -9, at
    // the name's y.
    DrawStyledPolyline(canvas, {{0, y}, {-100 * h, y}}, curve);
}

void XgGraph::DrawCurve(platform::Canvas& canvas, const CXgLine& curve, double xShift) {
    DrawCurvePart(canvas, curve, 0, curve.m_listPoints.size(), xShift);
}

void XgGraph::DrawCurvePart(platform::Canvas& canvas, const CXgLine& curve, size_t begin,
                            size_t end, double xShift) {
    const auto& points = curve.m_listPoints;
    // Fewer than two points in [begin, end), or an unusable range, draw nothing.
    if (end - begin < 2 || !m_range.IsValid())
        return;
    XgPolyline run;
    for (size_t k = begin + 1; k < end; ++k) {
        const CXgPoint& a = points[k - 1];
        const CXgPoint& b = points[k];
        // xShift moves this copy along X before clipping; the eye pattern uses it to overlay
        // periods.
        auto segment = ClipSegment(m_range, a.m_dX + xShift, a.m_dY, b.m_dX + xShift, b.m_dY);
        if (!segment)
            continue;
        platform::Point start = DataToPage(segment->x1, segment->y1);
        platform::Point end = DataToPage(segment->x2, segment->y2);
        if (run.empty()) {
            run = {start, end};
        } else if (start == run.back() && run.size() < m_options.maxRunPoints) {
            run.push_back(end);
        } else {
            DrawStyledPolyline(canvas, run, curve);
            run = {start, end};
        }
    }
    if (!run.empty())
        DrawStyledPolyline(canvas, run, curve);
}

platform::Color XgGraph::LineColor(int index) const {
    return GetLineColor(index, m_crGraph);
}

void XgGraph::DrawStyledPolyline(platform::Canvas& canvas, const XgPolyline& points,
                                 const CXgLine& curve) const {
    if (points.size() < 2)
        return;
    platform::Brush previousBrush = canvas.setBrush({true, 0});
    platform::Pen previousPen = canvas.setPen(
        {platform::PenStyle::Solid, GetLineWidth(curve.m_nWidth), LineColor(curve.m_nColor)});
    canvas.setBkTransparent(true);
    // The pen is always solid. Style 0 is drawn as one polyline; other styles get their dashes
    // from SplitIntoDashes.
    if (curve.m_nStyle == 0) {
        canvas.polyline(points);
    } else {
        for (const XgPolyline& piece : SplitIntoDashes(points, GetDashPattern(curve.m_nStyle)))
            canvas.polyline(piece);
    }
    canvas.setPen(previousPen);
    canvas.setBrush(previousBrush);
}

namespace {

// Whether x never decreases along the points (as along a transient) and every x is finite.
bool xIncreases(const std::vector<CXgPoint>& points) {
    for (size_t k = 0; k < points.size(); ++k) {
        if (!std::isfinite(points[k].m_dX) || (k > 0 && points[k].m_dX < points[k - 1].m_dX))
            return false;
    }
    return true;
}

// The points of an increasing curve that a copy shifted by shift needs for the X range low to
// high: those inside it and one neighbour on each side, whose segments cross its edges.
std::pair<size_t, size_t> pointsWithin(const std::vector<CXgPoint>& points, double low, double high,
                                       double shift) {
    auto byX = [](const CXgPoint& p, double x) { return p.m_dX < x; };
    // Example: shift 2 and range 3..5 select the points with x in [1, 3). The return then adds one
    // neighbour on each side.
    auto first = std::lower_bound(points.begin(), points.end(), low - shift, byX);
    auto last = std::lower_bound(first, points.end(), high - shift, byX);
    size_t begin = size_t(first - points.begin());
    size_t end = size_t(last - points.begin());
    return {begin > 0 ? begin - 1 : 0, std::min(end + 1, points.size())};
}

} // namespace

void XgGraph::DrawEyePattern(platform::Canvas& canvas, const CXgLine& curve, double period,
                             int count) {
    // All copies of a zero period coincide; one of them shows the same picture.
    if (count <= 1 || !std::isfinite(period) || period == 0) {
        DrawCurve(canvas, curve);
        return;
    }
    const auto& points = curve.m_listPoints;
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const CXgPoint& p : points) {
        if (std::isfinite(p.m_dX)) {
            low = std::min(low, p.m_dX);
            high = std::max(high, p.m_dX);
        }
    }
    if (low > high || !m_range.IsValid())
        return;
    // Only copies that can reach the axis range are drawn; one spare copy on each side keeps
    // rounding from dropping an edge copy.
    const double q = std::fabs(period);
    // Example: period 1, data x from 0 to 10, range 3 to 5 and count 20. Then first = -7, which
    // becomes -8 and clamps to 0; last = 5 becomes 6, so copies 0..6 are drawn.
    double first = period > 0 ? (m_range.xmin - high) / q : (low - m_range.xmax) / q;
    double last = period > 0 ? (m_range.xmax - low) / q : (high - m_range.xmin) / q;
    first = std::clamp(std::ceil(first) - 1, 0.0, double(count - 1));
    last = std::clamp(std::floor(last) + 1, 0.0, double(count - 1));
    // Copies closer together than one page unit land on the same page points; of those one
    // is drawn, so a period far below the range's resolution still draws quickly.
    const double pageUnitsPerCopy =
        q * (m_rcGraph.right - m_rcGraph.left) / (m_range.xmax - m_range.xmin);
    // Example: 0.25 page units per copy gives a stride of 4, so one copy in four is drawn.
    const double stride = pageUnitsPerCopy >= 1 ? 1.0 : std::ceil(1 / pageUnitsPerCopy);
    // Along a transient each copy needs only the points inside the range.
    const bool increasing = xIncreases(points);
    for (double i = first; i <= last; i += stride) {
        const double shift = i * period;
        // A curve whose x decreases, or holds a non-finite x, is drawn whole for each copy.
        const auto [begin, end] = increasing
                                      ? pointsWithin(points, m_range.xmin, m_range.xmax, shift)
                                      : std::make_pair(size_t(0), points.size());
        DrawCurvePart(canvas, curve, begin, end, shift);
    }
}

bool XgGraph::ZoomIn() {
    if (!m_bRegion)
        return false;
    auto a = PageToData(m_ptBandStart);
    auto b = PageToData(m_ptBandEnd);
    if (!a || !b)
        return false;
    // The band corners become a range whichever way the drag went.
    XgRange region{std::min(a->first, b->first), std::min(a->second, b->second),
                   std::max(a->first, b->first), std::max(a->second, b->second)};
    // A click without a drag encloses nothing to show.
    if (!region.IsValid())
        return false;
    // The current range is kept so ZoomOut can return to it.
    m_zoom.Push(m_range);
    m_range = region;
    ScaleAxes();
    return true;
}

void XgGraph::ZoomOut() {
    m_range = m_zoom.StepBack();
    // Each change of range rescales the axes to the new range.
    ScaleAxes();
}

void XgGraph::InitialSize() {
    m_range = m_zoom.Initial();
    ScaleAxes();
}

void XgGraph::ButtonDown(platform::Point p) {
    m_bRelative = true;
    // The press point becomes the anchor that CursorReadout measures from, until a right-button
    // press turns relative readout off.
    m_ptAnchor = p;
    m_ptBandStart = m_ptBandEnd = p;
    m_bDragging = true;
    m_bRegion = true;
}

void XgGraph::MouseMove(platform::Point p) {
    if (m_bDragging)
        m_ptBandEnd = p;
}

void XgGraph::ButtonUp() {
    m_bDragging = false;
}

void XgGraph::RightButtonDown() {
    m_bRelative = false;
}

std::string XgGraph::CursorReadout(platform::Point p) const {
    auto at = PageToData(p);
    if (!at)
        return {};
    std::pair<double, double> origin{0, 0};
    if (m_bRelative) {
        if (auto anchor = PageToData(m_ptAnchor))
            origin = *anchor;
    }
    // Each coordinate is padded on the left to at least 6 characters so the readout keeps its
    // columns.
    return "  " + padLeft(FormatSiValue(at->first - origin.first), 6) + " " +
           padLeft(FormatSiValue(at->second - origin.second), 6);
}

} // namespace graph
