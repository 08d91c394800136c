/*
 * Tests XgGraph's page layout, axis scaling, drawing, eye pattern, axis labels, zoom and cursor
 * readout. Each test draws into a RecordingCanvas and inspects the recorded ops by kind, pen,
 * brush, args and text. The usual order is: build curves with curveOf, call SetCurves, then
 * InitialUpdate, or set m_range and the steps by hand, then Draw with a printing flag and a client
 * size. Zoom and readout work only after a Draw, which gives the graph the client size it needs to
 * turn window points into data.
 */
#include "graph/core/XgGraph.h"
#include "platform/core/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace graph {

namespace {

using platform::RecordingCanvas;

// Graphs as the two viewers ask for them: kurvel's overlays the eye pattern, draws nothing
// before a file and breaks long runs; velkor's draws each curve once.
const XgGraphOptions kKurvel{"Graphic Plot by Kurvel", true, true, 4097};
// Velkor keeps the default options; with its maxRunPoints, a 10-point run is one polyline of 20
// args.
const XgGraphOptions kVelkor{"Graphic Plot by Velkor"};

// The index picks the colour: the tests find index 1 drawn in 0x0000FF and index 2 in 0xFF0000.
std::unique_ptr<CXgLine> curveOf(const char* name, int index,
                                 std::initializer_list<std::pair<double, double>> points) {
    auto curve = std::make_unique<CXgLine>(name, index);
    for (auto [x, y] : points)
        curve->m_listPoints.emplace_back(x, y);
    return curve;
}

// A tenth of the 10080 by 7200 page in each direction; zoom and readout points are given in these
// client pixels.
const platform::Size kScreen{1008, 720};

// The polylines drawn with a curve's colour, the legend's sample line excluded (it starts at
// the page's left edge).
std::vector<RecordingCanvas::Op> curvePolylines(const RecordingCanvas& canvas,
                                                platform::Color color) {
    std::vector<RecordingCanvas::Op> out;
    for (const auto& op : canvas.opsOfKind("polyline")) {
        // A polyline's args[0] is its first x, and the legend sample starts at page x 0.
        if (op.pen.color == color && op.args[0] != 0)
            out.push_back(op);
    }
    return out;
}

std::vector<std::string> texts(const RecordingCanvas& canvas) {
    std::vector<std::string> out;
    for (const auto& op : canvas.opsOfKind("textOut"))
        out.push_back(op.text);
    return out;
}

// In page units, y grows upward: the X title at 480 sits below the graph area and Title2 at 6960
// above it.
TEST(GraphViewLayout, PageAreaAndTextsFollowTheMargins) {
    XgGraph graph(kKurvel);
    EXPECT_EQ(graph.m_nPageWidth, 10080);
    EXPECT_EQ(graph.m_nPageHeight, 7200);
    EXPECT_EQ(graph.m_rcGraph, (platform::Rect{1713, 720, 9576, 6480}));
    EXPECT_EQ(graph.m_pTitle1->m_strText, "Graphic Plot by Kurvel");
    EXPECT_EQ(graph.m_pTitle2->m_dY, 6960);
    EXPECT_EQ(graph.m_pXTitle->m_dY, 480);
    EXPECT_EQ(graph.m_pYTitle->m_dX, 873);
    EXPECT_EQ(graph.m_pYTitle->m_dY, 3600);
    EXPECT_EQ(graph.m_pYTitle->m_lf.escapement, 2700);
    EXPECT_EQ(graph.m_pLegend->m_lf.height, -9);
    EXPECT_EQ(XgGraph(kVelkor).m_pTitle1->m_strText, "Graphic Plot by Velkor");
}

TEST(GraphViewDrawing, InitialUpdateScalesTwice) {
    XgCurveList curves;
    curves.push_back(curveOf("v", 0, {{0.5, 0.0}, {12.1, 1.3}}));
    XgGraph graph(kVelkor);
    graph.SetCurves(&curves);
    graph.InitialUpdate();
    EXPECT_DOUBLE_EQ(graph.m_range.xmin, 0);
    EXPECT_DOUBLE_EQ(graph.m_range.xmax, 14);
    EXPECT_DOUBLE_EQ(graph.m_dXDiv, 2);
    EXPECT_DOUBLE_EQ(graph.m_dXSca, 4);
    EXPECT_NEAR(graph.m_range.ymax, 1.4, 1e-12);
}

TEST(GraphViewDrawing, GridLabelsZeroLineAndFrame) {
    XgCurveList curves;
    curves.push_back(curveOf("v", 1, {{0.3, -5}, {9.7, 5}}));
    XgGraph graph(kKurvel);
    graph.SetCurves(&curves);
    graph.InitialUpdate(); // X 0..10 step 1, Y -5..5 step 1
    RecordingCanvas canvas;
    graph.Draw(canvas, {false, kScreen});

    auto lines = canvas.opsOfKind("lineTo");
    // X lines at 1 to 9 and Y lines at -4 to 4 make 18 in total. Only the Y = 0 line is solid, 10
    // wide; the other 17 are dotted.
    ASSERT_EQ(lines.size(), 9u + 9u); // inner lines only, none on the range's edges
    int zeroLines = 0;
    for (const auto& op : lines) {
        if (op.pen.style == platform::PenStyle::Solid) {
            ++zeroLines;
            EXPECT_EQ(op.pen.width, 10);
            EXPECT_EQ(op.args[1], op.args[3]); // the Y = 0 line is horizontal
        } else {
            EXPECT_EQ(op.pen.style, platform::PenStyle::Dot);
        }
    }
    EXPECT_EQ(zeroLines, 1);

    // The frame is the last rectangle drawn, 20 wide and hollow.
    auto frame = canvas.opsOfKind("rectangle").back();
    EXPECT_EQ(frame.pen.width, 20);
    EXPECT_TRUE(frame.brush.hollow);

    auto t = texts(canvas);
    // Labels carry three significant digits and a leading space when not negative, as in " 10.0".
    for (const char* label : {" 0.00", " 2.00", " 10.0", "-5.00", " 3.00", "Time  [sec]"})
        EXPECT_NE(std::find(t.begin(), t.end(), label), t.end()) << label;
}

// The hidden curve c1 takes no legend slot; the rest step down by 180 from 7020. Legend texts are
// picked out by their two-character names.
TEST(GraphViewDrawing, LegendStandsDownTheLeftMarginForVisibleCurves) {
    XgCurveList curves;
    for (int i = 0; i < 4; ++i)
        curves.push_back(curveOf(("c" + std::to_string(i)).c_str(), i, {{0, 0}, {1, 1}}));
    curves[1]->m_bVisible = 0;
    XgGraph graph(kVelkor);
    graph.SetCurves(&curves);
    graph.InitialUpdate();
    RecordingCanvas canvas;
    graph.Draw(canvas, {false, kScreen});
    std::vector<std::pair<std::string, int>> legend;
    for (const auto& op : canvas.opsOfKind("textOut")) {
        if (op.text.size() == 2 && op.text[0] == 'c')
            legend.emplace_back(op.text, op.args[1]);
    }
    EXPECT_EQ(legend,
              (std::vector<std::pair<std::string, int>>{{"c0", 7020}, {"c2", 6840}, {"c3", 6660}}));
}

// The y range is 0..1. The segment from (1, 0.5) to (2, 3) leaves the range at x = 1.2, and the
// segment from (2, 3) to (3, 0.5) comes back at x = 2.8, so the curve splits into two runs. A
// width of 8 is drawn with a pen of 120.
TEST(GraphViewDrawing, CurveLeavingTheRangeDrawsTwoRunsInItsStyle) {
    XgCurveList curves;
    curves.push_back(curveOf("v", 2, {{0, 0}, {1, 0.5}, {2, 3}, {3, 0.5}, {4, 1}}));
    curves[0]->m_nWidth = 8;
    XgGraph graph(kVelkor);
    graph.SetCurves(&curves);
    graph.m_range = {0, 0, 4, 1};
    graph.m_dXDiv = graph.m_dYDiv = 0; // no grid, so only the curve is a polyline
    RecordingCanvas canvas;
    graph.Draw(canvas, {false, kScreen});
    auto runs = curvePolylines(canvas, 0xFF0000);
    ASSERT_EQ(runs.size(), 2u);
    for (const auto& run : runs)
        EXPECT_EQ(run.pen.width, 120);
    // The first run ends where the curve crosses the top edge at x = 1.2.
    EXPECT_EQ(runs[0].args.back(), graph.m_rcGraph.bottom);
}

// Ten points make 20 args. With a limit of 4, the runs are points 0-3, 3-6 and 6-9: three runs of
// 4 points, 8 args each. With a limit of 9, the runs are 0-8 (18 args) and 8-9 (4 args).
TEST(GraphViewDrawing, LongRunsAreHandedOverInPiecesOfThePointLimit) {
    XgCurveList curves;
    curves.push_back(curveOf("v", 1, {}));
    for (int i = 0; i < 10; ++i)
        curves[0]->m_listPoints.emplace_back(i, i % 2);
    // Consecutive pieces share their joining point.
    const std::pair<size_t, std::vector<size_t>> cases[] = {
        {kVelkor.maxRunPoints, {20}}, {4, {8, 8, 8}}, {9, {18, 4}}};
    for (const auto& [limit, pointArgs] : cases) {
        SCOPED_TRACE(limit);
        XgGraphOptions options = kVelkor;
        options.maxRunPoints = limit;
        XgGraph graph(options);
        graph.SetCurves(&curves);
        graph.m_range = {0, 0, 9, 1};
        graph.m_dXDiv = graph.m_dYDiv = 0;
        RecordingCanvas canvas;
        graph.Draw(canvas, {false, kScreen});
        std::vector<size_t> sizes;
        for (const auto& run : curvePolylines(canvas, 0x0000FF))
            sizes.push_back(run.args.size());
        EXPECT_EQ(sizes, pointArgs);
    }
}

// With graph and background set to black, the screen keeps black fills and draws curve 0, the
// frame and the texts in white. Printing turns the fills white and draws the curve, the frame and
// the texts in black.
TEST(GraphViewDrawing, PrintingTurnsBlackGraphAndBackgroundWhite) {
    XgCurveList curves;
    curves.push_back(curveOf("v", 0, {{0, 0}, {1, 1}}));
    XgGraph graph(kKurvel);
    graph.SetCurves(&curves);
    graph.InitialUpdate();
    graph.m_crGraph = 0;
    graph.m_crBack = 0;
    for (bool printing : {false, true}) {
        RecordingCanvas canvas(printing);
        graph.Draw(canvas, {printing, {2000, 2000}});
        auto fills = canvas.opsOfKind("rectangle");
        const platform::Color expected = printing ? 0xFFFFFF : 0;
        EXPECT_EQ(fills[0].brush.color, expected);
        EXPECT_EQ(fills[1].brush.color, expected);
        EXPECT_EQ(curvePolylines(canvas, printing ? 0x000000 : 0xFFFFFF).size(), 1u);
        // Frame and texts turn white on black, and stay black on the printed white.
        EXPECT_EQ(fills.back().pen.color, printing ? 0u : 0xFFFFFFu);
        EXPECT_EQ(canvas.opsOfKind("textOut").front().textColor, printing ? 0u : 0xFFFFFFu);
        // The printed page keeps its proportions inside a square printable area.
        if (printing) {
            // 2000 * 7200 / 10080 is 1428.57, so a 2000-wide viewport is 1428 high.
            EXPECT_EQ(fills[0].mapping.viewportExt(), (platform::Size{2000, 1428}));
        }
    }
    EXPECT_EQ(graph.m_crGraph, 0u); // colours come back after the pass
}

// With no finite point there is no range: no grid lines, no curve, and no frame rectangle.
TEST(GraphViewDrawing, UndefinedRangesDrawNoGridOrCurves) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        std::initializer_list<std::pair<double, double>> points;
    } cases[] = {
        {"no points", {}},
        {"only non-finite points", {{nan, 1}, {inf, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XgCurveList curves;
        curves.push_back(curveOf("v", 1, c.points));
        XgGraph graph(kKurvel);
        graph.SetCurves(&curves);
        graph.InitialUpdate();
        RecordingCanvas canvas;
        graph.Draw(canvas, {false, kScreen});
        EXPECT_TRUE(canvas.opsOfKind("lineTo").empty());
        EXPECT_TRUE(curvePolylines(canvas, 0x0000FF).empty());
        EXPECT_EQ(canvas.opsOfKind("rectangle").size(), 2u); // page and graph area only
    }
}

// The NaN at x = 2 ends the first run after (1, 1), and a new run starts at (3, 1).
TEST(GraphViewDrawing, NonFinitePointsBreakTheCurve) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    XgCurveList curves;
    curves.push_back(curveOf("v", 1, {{0, 0}, {1, 1}, {2, nan}, {3, 1}, {4, 0}}));
    XgGraph graph(kKurvel);
    graph.SetCurves(&curves);
    graph.InitialUpdate();
    RecordingCanvas canvas;
    graph.Draw(canvas, {false, kScreen});
    EXPECT_EQ(curvePolylines(canvas, 0x0000FF).size(), 2u);
}

// Kurvel's options draw nothing at all, not even the page, before there are curves.
TEST(GraphViewDrawing, KurvelDrawsNothingWithoutCurves) {
    XgCurveList curves;
    XgGraph graph(kKurvel);
    graph.SetCurves(&curves);
    graph.InitialUpdate();
    RecordingCanvas canvas;
    graph.Draw(canvas, {false, kScreen});
    EXPECT_TRUE(canvas.ops().empty());
}

// A tiny grid step and a negative label step must leave out the vertical grid lines; the loop also
// passes if no lines are drawn at all.
TEST(GraphViewDrawing, TinyTypedStepsDrawNoGrid) {
    XgCurveList curves;
    curves.push_back(curveOf("v", 1, {{0, 0}, {1, 1}}));
    XgGraph graph(kKurvel);
    graph.SetCurves(&curves);
    graph.InitialUpdate();
    graph.m_dXDiv = 1e-12;
    graph.m_dXSca = -1;
    RecordingCanvas canvas;
    graph.Draw(canvas, {false, kScreen});
    for (const auto& op : canvas.opsOfKind("lineTo"))
        EXPECT_EQ(op.args[1], op.args[3]) << "only horizontal grid lines are left";
}

// The hidden "bounds" curve widens the range to 3e-9 but is not drawn. Each of the three copies
// starts further right by one period.
TEST(GraphViewEyePattern, CopiesAreShiftedByWholePeriods) {
    XgCurveList curves;
    curves.push_back(curveOf("d", 1, {{0, 0}, {1e-9, 1}}));
    curves.push_back(curveOf("bounds", 2, {{0, 0}, {3e-9, 1}}));
    curves[1]->m_bVisible = 0;
    XgGraph graph(kKurvel);
    graph.SetCurves(&curves);
    graph.InitialUpdate();
    ASSERT_DOUBLE_EQ(graph.m_range.xmax, 3e-9);
    EXPECT_EQ(graph.m_nEyeCount, 1);
    graph.m_nEyeCount = 3;
    RecordingCanvas canvas;
    graph.Draw(canvas, {false, kScreen});
    auto copies = curvePolylines(canvas, 0x0000FF);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_LT(copies[0].args[0], copies[1].args[0]);
    EXPECT_LT(copies[1].args[0], copies[2].args[0]);
    // A new file resets the pattern.
    graph.InitialUpdate();
    EXPECT_EQ(graph.m_nEyeCount, 1);
    EXPECT_DOUBLE_EQ(graph.m_dEyePeriod, 1e-9);
}

// With a count of INT_MAX and a period that is positive, negative, zero or tiny, Draw must still
// finish with between 1 and 1000 polylines.
TEST(GraphViewEyePattern, HugeCountsDrawOnlyCopiesThatReachTheRange) {
    XgCurveList curves;
    curves.push_back(curveOf("d", 1, {{0, 0}, {1e-9, 1}}));
    curves.push_back(curveOf("bounds", 2, {{-2e-9, 0}, {3e-9, 1}}));
    curves[1]->m_bVisible = 0;
    XgGraph graph(kKurvel);
    graph.SetCurves(&curves);
    graph.InitialUpdate();
    for (double period : {1e-9, -1e-9, 0.0, 1e-30}) {
        SCOPED_TRACE(period);
        graph.m_dEyePeriod = period;
        graph.m_nEyeCount = std::numeric_limits<int>::max();
        RecordingCanvas canvas;
        graph.Draw(canvas, {false, kScreen});
        size_t drawn = curvePolylines(canvas, 0x0000FF).size();
        EXPECT_GE(drawn, 1u);
        EXPECT_LE(drawn, 1000u);
    }
}

// The labels along one axis: X labels hang from the frame's lower edge, Y labels stand left of
// the frame.
std::vector<std::string> axisLabels(const RecordingCanvas& canvas, const XgGraph& graph, bool x) {
    std::vector<std::string> out;
    for (const auto& op : canvas.opsOfKind("textOut")) {
        // X labels sit at y = m_rcGraph.top, the frame's lower edge in page units; Y labels have x
        // = m_rcGraph.left - 30.
        if (x ? op.args[1] == graph.m_rcGraph.top : op.args[0] == graph.m_rcGraph.left - 30)
            out.push_back(op.text);
    }
    return out;
}

// The label step is m_dXSca and the grid step is half of it. Labels start at the range minimum,
// not at zero, and values below 1 take an "m" suffix.
TEST(GraphViewLabels, EveryLabelStepUpToTheRangeEnd) {
    using Labels = std::vector<std::string>;
    const struct {
        double min, max, step;
        Labels labels;
    } cases[] = {
        // 1.2 / 0.4 is 2.9999999999999996: the top label used to be lost to the truncation.
        {-0.2, 1.0, 0.4, {"-200m", " 200m", " 600m", " 1.00"}},
        {0, 0.3, 0.1, {" 0.00", " 100m", " 200m", " 300m"}},
        {0, 0.7, 0.1, {" 0.00", " 100m", " 200m", " 300m", " 400m", " 500m", " 600m", " 700m"}},
        {0, 14, 4, {" 0.00", " 4.00", " 8.00", " 12.0"}},
        {-0.4, 0.8, 0.4, {"-400m", " 0.00", " 400m", " 800m"}},
        {0.1, 0.7, 0.2, {" 100m", " 300m", " 500m", " 700m"}},
    };
    XgCurveList curves;
    curves.push_back(curveOf("v", 1, {{0, 0}, {1, 1}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " step " << c.step);
        XgGraph graph(kVelkor);
        graph.SetCurves(&curves);
        graph.m_range = {c.min, c.min, c.max, c.max};
        graph.m_dXDiv = graph.m_dYDiv = c.step / 2;
        graph.m_dXSca = graph.m_dYSca = c.step;
        RecordingCanvas canvas;
        graph.Draw(canvas, {false, kScreen});
        EXPECT_EQ(axisLabels(canvas, graph, true), c.labels);
        EXPECT_EQ(axisLabels(canvas, graph, false), c.labels);
    }
}

// A curve without extent (a DC node, an operating point) used to give an empty graph: no
// frame, no labels, no trace.
TEST(GraphViewDrawing, ConstantCurvesGetAFrameAroundTheirValue) {
    // InitialUpdate must widen the range so that it is valid and contains the value. A single
    // point gets a frame and labels but no trace, and a vertical segment is still drawn.
    const struct {
        std::initializer_list<std::pair<double, double>> points;
        bool trace;
    } cases[] = {
        {{{0, 1.8}, {1e-6, 1.8}}, true},
        {{{0, 0}, {5, 0}}, true},
        {{{2, -3.3}}, false},
        {{{1, 0}, {1, 2}}, true},
    };
    for (const auto& c : cases) {
        XgCurveList curves;
        curves.push_back(curveOf("dc", 1, c.points));
        XgGraph graph(kKurvel);
        graph.SetCurves(&curves);
        graph.InitialUpdate();
        const auto [x, y] = *c.points.begin();
        SCOPED_TRACE(y);
        ASSERT_TRUE(graph.m_range.IsValid());
        EXPECT_LT(graph.m_range.xmin, x + 1e-30);
        EXPECT_LT(graph.m_range.ymin, y + 1e-30);
        EXPECT_GT(graph.m_range.ymax, y);
        RecordingCanvas canvas;
        graph.Draw(canvas, {false, kScreen});
        EXPECT_EQ(canvas.opsOfKind("rectangle").back().pen.width, 20);
        EXPECT_FALSE(axisLabels(canvas, graph, false).empty());
        EXPECT_EQ(curvePolylines(canvas, 0x0000FF).size(), c.trace ? 1u : 0u);
    }
}

// Copies past the thousandth used to be left out without a word.
TEST(GraphViewEyePattern, EveryCopyIsDrawn) {
    XgCurveList curves;
    curves.push_back(curveOf("bit", 1, {{0, 0}, {0.5e-9, 1}, {1e-9, 0}}));
    curves.push_back(curveOf("bounds", 2, {{0, 0}, {2e-6, 1}}));
    curves[1]->m_bVisible = 0;
    XgGraph graph(kKurvel);
    graph.SetCurves(&curves);
    graph.InitialUpdate();
    ASSERT_DOUBLE_EQ(graph.m_range.xmax, 2e-6);
    graph.m_dEyePeriod = 1e-9;
    // 2000 periods of 1e-9 fit exactly within the 2e-6 range, so each copy must give one polyline.
    for (int count : {1, 1000, 2000}) {
        graph.m_nEyeCount = count;
        RecordingCanvas canvas;
        graph.Draw(canvas, {false, kScreen});
        EXPECT_EQ(curvePolylines(canvas, 0x0000FF).size(), size_t(count));
    }
}

// DrawEyePattern with period 1e-9 and 4 copies must record the same ops as four DrawCurve calls
// offset by 0, 1e-9, 2e-9 and 3e-9.
TEST(GraphViewEyePattern, CopiesMatchTheWholeCurveShifted) {
    XgCurveList curves;
    curves.push_back(curveOf("ramp", 1, {}));
    for (int i = 0; i <= 100; ++i)
        curves[0]->m_listPoints.emplace_back(i * 1e-10, (i * 37) % 11);
    XgGraph graph(kKurvel);
    graph.SetCurves(&curves);
    graph.InitialUpdate();
    graph.m_range = {2.05e-9, 0, 4.3e-9, 10};
    graph.ScaleAxes();
    // Set again after ScaleAxes, so both canvases draw with exactly this range whatever ScaleAxes
    // left in it.
    graph.m_range = {2.05e-9, 0, 4.3e-9, 10};
    RecordingCanvas eye;
    graph.DrawEyePattern(eye, *curves[0], 1e-9, 4);
    RecordingCanvas whole;
    for (int i = 0; i < 4; ++i)
        graph.DrawCurve(whole, *curves[0], i * 1e-9);
    EXPECT_EQ(eye.dump(), whole.dump());
}

class GraphViewZoom : public testing::Test {
protected:
    // Drawing once in SetUp gives the graph the client size it needs to turn mouse points into
    // data.
    void SetUp() override {
        curves.push_back(curveOf("v", 1, {{0, 0}, {10, 10}}));
        graph.SetCurves(&curves);
        graph.InitialUpdate();
        draw();
    }
    void draw() {
        RecordingCanvas canvas;
        graph.Draw(canvas, {false, kScreen});
    }
    void drag(platform::Point from, platform::Point to) {
        graph.ButtonDown(from);
        graph.MouseMove(to);
        graph.ButtonUp();
    }
    XgCurveList curves;
    XgGraph graph{kKurvel};
};

// A drag from lower left to upper right must zoom to the same range as the reverse drag. ZoomOut
// must restore the exact earlier range.
TEST_F(GraphViewZoom, DragInEitherDirectionGivesTheSameRange) {
    const XgRange before = graph.m_range;
    drag({600, 200}, {300, 500});
    ASSERT_TRUE(graph.ZoomIn());
    const XgRange forward = graph.m_range;
    EXPECT_GT(forward.xmin, before.xmin);
    EXPECT_LT(forward.xmax, before.xmax);
    graph.ZoomOut();
    EXPECT_EQ(graph.m_range, before);
    draw();
    drag({300, 500}, {600, 200});
    ASSERT_TRUE(graph.ZoomIn());
    EXPECT_EQ(graph.m_range, forward);
}

// After a zoom, the next Draw clears the dragged region, so a second ZoomIn fails, leaves the
// range alone and pushes no second zoom level.
TEST_F(GraphViewZoom, RegionIsUsedUpByTheNextDrawing) {
    drag({300, 200}, {600, 500});
    ASSERT_TRUE(graph.ZoomIn());
    draw();
    const XgRange zoomed = graph.m_range;
    EXPECT_FALSE(graph.ZoomIn());
    EXPECT_EQ(graph.m_range, zoomed);
    EXPECT_EQ(graph.Zoom().Count(), 1);
}

// A drag of zero size leaves no region and pushes nothing.
TEST_F(GraphViewZoom, ClickWithoutDragDoesNotZoom) {
    drag({300, 200}, {300, 200});
    EXPECT_FALSE(graph.ZoomIn());
    EXPECT_EQ(graph.Zoom().Count(), 0);
}

// Before any Draw there is no client size, so no point maps to data: ZoomIn fails and the readout
// is empty.
TEST(GraphViewZoomBeforeDrawing, PageToDataNeedsAClientSize) {
    XgGraph graph(kKurvel);
    EXPECT_FALSE(graph.PageToData({10, 10}).has_value());
    graph.ButtonDown({10, 10});
    graph.MouseMove({50, 50});
    EXPECT_FALSE(graph.ZoomIn());
    EXPECT_EQ(graph.CursorReadout({5, 5}), "");
}

TEST_F(GraphViewZoom, ReadoutIsAbsoluteOrRelativeToTheClick) {
    // The lower left corner of the graph area is data (0, 0).
    const platform::Point origin{int(1713 * 1008 / 10080.0), 720 - 72};
    EXPECT_EQ(graph.CursorReadout(origin).substr(0, 2), "  ");
    // A click without a drag makes the readout relative to the click, so the same point reads zero
    // on both axes; the right button returns the readout to absolute.
    graph.ButtonDown(origin);
    graph.ButtonUp();
    EXPECT_TRUE(graph.IsRelative());
    EXPECT_EQ(graph.CursorReadout(origin), "    0.00   0.00");
    graph.RightButtonDown();
    EXPECT_FALSE(graph.IsRelative());
}

} // namespace

} // namespace graph
