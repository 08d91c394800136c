#pragma once

#include "graph/core/CXgLine.h"
#include "graph/core/CXgText.h"
#include "graph/core/XgDash.h"
#include "graph/core/XgRange.h"
#include "graph/core/ZoomHistory.h"
#include "platform/core/Canvas.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace graph {

// What the viewer that shows a graph asks of it.
struct XgGraphOptions {
    // The first title line.
    std::string title;
    // Curves are drawn as the eye pattern, which each newly opened document resets.
    bool eyePattern = false;
    // Without curves nothing is drawn at all, not even the page.
    bool blankWithoutCurves = false;
    // Points handed to one polyline call.
    size_t maxRunPoints = std::numeric_limits<size_t>::max();
};

// Where a drawing pass goes: the screen stretches the page over the client area, a printer
// keeps the page's proportions inside its printable area.
struct XgDrawTarget {
    bool printing = false;
    platform::Size device; // client area or printable area, in device pixels
};

// The graph of the plot viewers without its window: page layout, axis range and steps, texts,
// colours, mouse state, zoom history and eye pattern, and the drawing pass on a canvas.
// Page units are twips with y growing upward.
class XgGraph {
public:
    explicit XgGraph(const XgGraphOptions& options);
    XgGraph(const XgGraph&) = delete;
    XgGraph& operator=(const XgGraph&) = delete;

    // The document's curves; the graph reads them and never owns them.
    void SetCurves(const XgCurveList* curves) { m_pCurves = curves; }

    // A newly opened document: range from the data bounds, scaled twice (the second pass may
    // take a larger step, as it starts from the widened range); the eye pattern is reset.
    void InitialUpdate();
    XgRange ComputeDataBounds() const;
    // Widens m_range to whole grid steps and sets the four steps; an axis without a positive
    // finite extent keeps its range and gets no steps.
    void ScaleAxes();

    void Draw(platform::Canvas& canvas, const XgDrawTarget& target);

    platform::Point DataToPage(double x, double y) const;
    platform::Rect DataToPage(const XgRange& range) const;
    // Client pixel to data units through the client size of the last screen drawing; nothing
    // before the first drawing.
    std::optional<std::pair<double, double>> PageToData(platform::Point client) const;

    void DrawGridAndLabels(platform::Canvas& canvas, double xDiv, double yDiv, double xSca,
                           double ySca);
    void DrawCurve(platform::Canvas& canvas, const CXgLine& curve, double xShift = 0);
    // The segments between the points begin to end - 1 only.
    void DrawCurvePart(platform::Canvas& canvas, const CXgLine& curve, size_t begin, size_t end,
                       double xShift);
    void DrawStyledPolyline(platform::Canvas& canvas, const XgPolyline& points,
                            const CXgLine& curve) const;
    void DrawEyePattern(platform::Canvas& canvas, const CXgLine& curve, double period, int count);
    platform::Color LineColor(int index) const;

    // Commands. ZoomIn is false, changing nothing, when no region of some extent has been
    // dragged since the last drawing.
    bool ZoomIn();
    void ZoomOut();
    void InitialSize();
    bool CanZoomOut() const { return m_zoom.CanStepBack(); }
    const ZoomHistory& Zoom() const { return m_zoom; }

    // Mouse, in client pixels.
    void ButtonDown(platform::Point p);
    void MouseMove(platform::Point p);
    void ButtonUp();
    void RightButtonDown();
    // The cursor readout for a position: absolute, or relative to the last left click.
    std::string CursorReadout(platform::Point p) const;
    bool HasRegion() const { return m_bRegion; }
    bool IsRelative() const { return m_bRelative; }
    platform::Point BandStart() const { return m_ptBandStart; }
    platform::Point BandEnd() const { return m_ptBandEnd; }
    platform::Size ClientSize() const { return m_rcClient; }

    const XgGraphOptions m_options;

    platform::Color m_crGraph = 0xFFFFFF;
    platform::Color m_crBack = 0xC0C0C0;
    platform::Color m_crGrid = 0;

    const double m_dPageWidthCm = 17.78;
    const double m_dPageHeightCm = 12.7;
    const int m_nPageWidth;  // twips
    const int m_nPageHeight; // twips
    const double m_dMarginLeft = 0.17;
    const double m_dMarginBottom = 0.10;
    const double m_dMarginRight = 0.05;
    const double m_dMarginTop = 0.10;
    // left, lower edge (in top), right, upper edge (in bottom): page y grows upward.
    const platform::Rect m_rcGraph;

    XgRange m_range;
    double m_dXDiv = 0;
    double m_dXSca = 0;
    double m_dYDiv = 0;
    double m_dYSca = 0;

    std::unique_ptr<CXgText> m_pTitle1;
    std::unique_ptr<CXgText> m_pTitle2;
    std::unique_ptr<CXgText> m_pXTitle;
    std::unique_ptr<CXgText> m_pYTitle;
    std::unique_ptr<CXgText> m_pXScale;
    std::unique_ptr<CXgText> m_pYScale;
    std::unique_ptr<CXgText> m_pLegend;

    double m_dEyePeriod = 1e-9;
    int m_nEyeCount = 1;

    // Grid lines or labels per axis beyond which a typed step is too fine to draw.
    static constexpr int kMaxGridLines = 2000;

private:
    void DrawPageAndArea(platform::Canvas& canvas);
    void SetMapping(platform::Canvas& canvas, const XgDrawTarget& target);
    void DrawLegend(platform::Canvas& canvas, const CXgLine& curve, int number);
    void DrawGridLines(platform::Canvas& canvas, const platform::Pen& gridPen,
                       const platform::Pen& zeroPen, double xDiv, double yDiv);
    void DrawTickLabels(platform::Canvas& canvas, double xSca, double ySca);
    bool HasCurves() const { return m_pCurves && !m_pCurves->empty(); }

    const XgCurveList* m_pCurves = nullptr;
    ZoomHistory m_zoom;
    platform::Size m_rcClient;
    bool m_bDragging = false;
    bool m_bRegion = false;
    bool m_bRelative = false;
    platform::Point m_ptBandStart;
    platform::Point m_ptBandEnd;
    platform::Point m_ptAnchor;
};

} // namespace graph
