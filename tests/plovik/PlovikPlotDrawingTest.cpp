// The graph drawing on the recording canvas, and once on a QPainter into an image.

#include "tests/plovik/PlovikPlotSupport.h"
#include "tests/support/TestApplication.h"

#include "platform/core/QPainterCanvas.h"
#include "platform/core/RecordingCanvas.h"
#include "plovik/core/Annotations.h"
#include "plovik/core/AxisScales.h"
#include "plovik/core/AxisTransform.h"
#include "plovik/core/CurvePainter.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

using namespace plovik;
using namespace plovik::test;
using Op = platform::RecordingCanvas::Op;

namespace {

// Points at x = x0 + i * dx, all at height y; Line(3, 0.5) gives (0, 0.5), (1, 0.5), (2, 0.5).
Points Line(int count, double y, double x0 = 0, double dx = 1) {
    Points p;
    for (int i = 0; i < count; ++i)
        p.push_back({x0 + i * dx, y});
    return p;
}

// X 0..10 over the plot width 4800 (x * 480 page units), Y1 0..1 over the height 3200.
std::unique_ptr<PlovikState> GraphState() {
    auto s = PlotState();
    SetRange(s->XRange, 0, 10, 1, 2);
    SetRange(s->Y1Range, 0, 1, 0.1, 0.2);
    // This name appears in the footer text "File : wave.raw" that the order test looks for.
    s->CurrentDataName = "wave.raw";
    return s;
}

DrawTarget TargetOf(int style) {
    // A 640 by 480 screen target with only its style replaced.
    DrawTarget t = ScreenTarget(640, 480);
    t.style = style;
    return t;
}

std::vector<Op> Draw(PlovikState& s, int style = StyleScreen) {
    // The canvas gets true only for the printer style; ops() comes back in drawing order with
    // coordinates in page units, so with GraphState the point (5, 0.8) is recorded as (2400,
    // 2560).
    platform::RecordingCanvas canvas(style == StylePrinter);
    SetWindowViewport(s.Page, 640, 480, 0);
    SetGraphMapping(canvas, s.Page, s.BackColor);
    DrawGraph(canvas, s, TargetOf(style));
    return canvas.ops();
}

std::vector<Op> Select(const std::vector<Op>& ops, const std::function<bool(const Op&)>& keep) {
    std::vector<Op> out;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(out), keep);
    return out;
}

// -1 when nothing matches, so callers test presence with >= 0 and drawing order by comparing
// indices.
int FirstIndex(const std::vector<Op>& ops, const std::function<bool(const Op&)>& match) {
    const auto it = std::find_if(ops.begin(), ops.end(), match);
    return it == ops.end() ? -1 : int(it - ops.begin());
}

bool IsText(const Op& op, const std::string& text) {
    return op.kind == "textOut" && op.text == text;
}

bool IsGridLine(const Op& op, const platform::Pen& gridPen) {
    return op.kind == "lineTo" && op.pen == gridPen;
}

// A minor tick of the X axis: a hundredth of the plot height (3200) up from the bottom edge.
bool IsMinorTick(const Op& op) {
    // Vertical (same x at both ends), drawn with a width-0 pen, and exactly 32 units long going
    // up: 3200 / 100.
    return op.kind == "lineTo" && op.pen.width == 0 && op.args[0] == op.args[2] &&
           op.args[3] - op.args[1] == 32;
}

// Square markers (size 25) in the plot area; the legend's lie left of it.
bool IsPlotMarker(const Op& op) {
    // Width 50 is twice the size 25; the sum of left and right is twice the centre x, so a centre
    // at or right of 0 keeps plot markers and drops the legend's, which lie at negative x such as
    // -1364.
    return op.kind == "rectangle" && op.args[2] - op.args[0] == 50 && op.args[0] + op.args[2] >= 0;
}

} // namespace

TEST(PlovikPlotStyles, AutomaticAssignment) {
    auto s = GraphState();
    s->Settings.DefAutoLineLine = 0;
    for (int i = 0; i < 10; ++i)
        AddCurve(*s, "c", Line(2, 0.5));
    s->Items[4].Select = 0;
    AssignLineStyles(*s);
    // With only colours assigned they cycle through seven values over the selected curves:
    // unselected item 4 is passed over, so item 5 takes 4 and item 9 wraps back to 1.
    const int colours[] = {1, 2, 3, 0, 4, 5, 6, 7, 1, 2};
    for (int n = 1; n <= 10; ++n) {
        if (n == 4)
            continue;
        EXPECT_EQ(s->Items[n].Color, colours[n - 1]) << n;
        EXPECT_EQ(s->Items[n].Point, 0) << n;
        EXPECT_EQ(s->Items[n].Line, 0) << n;
    }

    s->Settings.DefAutoLineLine = 1;
    s->Settings.DefAutoLinePoint = 1;
    s->Items[4].Select = 1;
    // 10 + 411 = 421 curves; item n gets colour (n-1) % 7 + 1, marker (n-1) / 7 % 12 + 1 and line
    // style (n-1) / 84 % 5, so 7 x 12 x 5 = 420 distinct triples before item 421 repeats item 1.
    for (int i = 0; i < 411; ++i)
        AddCurve(*s, "c", Line(2, 0.5));
    AssignLineStyles(*s);
    std::set<std::tuple<int, int, int>> seen;
    for (int n = 1; n <= 420; ++n)
        seen.insert({s->Items[n].Color, s->Items[n].Point, s->Items[n].Line});
    EXPECT_EQ(seen.size(), 420u) << "every combination once";
    EXPECT_EQ(s->Items[8].Point, 2) << "the marker changes after seven colours";
    EXPECT_EQ(s->Items[85].Line, 1) << "the line style after 84 combinations";
    EXPECT_EQ(s->Items[421].Color, 1) << "then all again";
    EXPECT_EQ(s->Items[421].Point, 1);
    EXPECT_EQ(s->Items[421].Line, 0);
}

TEST(PlovikPlotStyles, MarkerBrushes) {
    auto s = GraphState();
    AddCurve(*s, "c", Line(2, 0.5));
    s->Items[1].Color = 2;
    // Colours hold red in the low byte and blue in the high byte, so 0x0000FF is red here and
    // 0xFF0000 blue in the colour test.
    const platform::Color red = 0x0000FF;
    struct Case {
        int style, pointMode, marker;
        platform::Brush brush;
    };
    // Marker 2 takes the curve's colour; marker 1 takes a colour set by the style alone (black on
    // screen, light grey in dialog samples, white on the printer, 0 in metafiles); point mode 1
    // gives the other kind of brush.
    const Case cases[] = {
        {StyleScreen, 0, 2, {false, red}},
        {StyleScreen, 0, 1, {false, 0x000000}},
        {StyleDialogSample, 0, 1, {false, 0xC0C0C0}},
        {StylePrinter, 0, 1, {false, 0xFFFFFF}},
        {StyleMetafile, 0, 2, {false, 0}},
        {StyleScreen, 1, 1, {true, 0}},
    };
    for (const Case& c : cases) {
        s->Items[1].Point = c.marker;
        const CurvePens pens = CreateCurvePens(*s, c.style, 1, c.pointMode, 1, 8);
        EXPECT_EQ(pens.marker, c.brush) << c.style << " " << c.pointMode << " " << c.marker;
    }
}

TEST(PlovikPlotStyles, GraphFonts) {
    struct Case {
        FontRecord record;
        platform::Font font;
    };
    // The font height is the record height negated and the width is kept; the fifth record field
    // picks the face, the sixth set to 1 gives 900 in the font's third field, and the seventh set
    // to 1 leaves the face empty.
    const Case cases[] = {
        {{165, 66, 0, 0, 0, 0, 0}, {-165, 66, 0, 400, false, false, "Helv"}},
        {{165, 66, 1, 1, 1, 0, 0}, {-165, 66, 0, 700, true, false, "Tms Rmn"}},
        {{110, 44, 0, 0, 2, 1, 0}, {-110, 44, 900, 400, false, false, "Courier"}},
        {{110, 44, 0, 0, 1, 0, 1}, {-110, 44, 0, 400, false, false, ""}}, // kanji: no face
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreateGraphFont(c.record), c.font) << c.font.face;
}

TEST(PlovikPlotDrawing, ScreenDrawsElementsInOrder) {
    auto s = GraphState();
    AddCurve(*s, "v(out)", {{0, 0.2}, {5, 0.8}, {10, 0.4}});
    s->Items[1].Point = 3;
    SetMoji(*s, 1, "time", 2400, -486.2, 221, 88, 0, 0, 0, 0, 0, 0);
    const auto ops = Draw(*s);
    // The axis pen is solid, width 8, in the foreground colour, which tells axis lines apart from
    // the width-1 grey grid.
    const platform::Pen axisPen{platform::PenStyle::Solid, 8, s->ForeColor};
    // The first index of each element, in the order they must be drawn: frame, background, header
    // texts, clip, minor ticks, grid, axes, the label "200m" for 0.2, legend, curve, markers and
    // the free text.
    const int order[] = {
        FirstIndex(ops, [](const Op& o) { return o.kind == "rectangle"; }), // frame
        FirstIndex(ops, [](const Op& o) { return o.kind == "fillRect"; }),
        FirstIndex(ops, [](const Op& o) { return IsText(o, "Graphic Plot by Plovik"); }),
        FirstIndex(ops, [](const Op& o) { return IsText(o, "File : wave.raw"); }),
        FirstIndex(ops, [](const Op& o) { return o.kind == "clip"; }),
        FirstIndex(ops, IsMinorTick),
        FirstIndex(ops,
                   [&](const Op& o) {
                       return IsGridLine(o, {platform::PenStyle::Solid, 1, 0x808080});
                   }),
        FirstIndex(ops, [&](const Op& o) { return o.kind == "lineTo" && o.pen == axisPen; }),
        FirstIndex(ops, [](const Op& o) { return IsText(o, "200m"); }),
        FirstIndex(ops, [](const Op& o) { return IsText(o, "v(out)"); }),
        FirstIndex(ops, [](const Op& o) { return o.kind == "polyline"; }),
        FirstIndex(ops, IsPlotMarker),
        FirstIndex(ops, [](const Op& o) { return IsText(o, "time"); }),
    };
    for (std::size_t i = 0; i < std::size(order); ++i)
        ASSERT_GE(order[i], 0) << "element " << i << " missing";
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(order[i - 1], order[i]) << "element " << i;
    const auto curve = Select(ops, [](const Op& o) { return o.kind == "polyline"; });
    ASSERT_EQ(curve.size(), 1u);
    // Page units x * 480 and y * 3200: (0, 0.2), (5, 0.8), (10, 0.4) become (0, 640), (2400,
    // 2560), (4800, 1280).
    EXPECT_EQ(curve[0].args, (std::vector<int>{0, 640, 2400, 2560, 4800, 1280}));
    // Trapezoids over 0..10: the halves average 0.5 and 0.6, so the mean is 0.55.
    EXPECT_FLOAT_EQ(s->Items[1].Yavg, 0.55f) << "mean over the displayed X range";
}

TEST(PlovikPlotDrawing, ColoursFollowTheStyle) {
    struct Case {
        const char* what;
        int style;
        int colourMode;
        int frameMode;
        platform::Color curve;
        platform::Pen grid;
        bool clipped;
        bool background;
    };
    const platform::Color blue = 0xFF0000, white = 0xFFFFFF;
    // Colour mode 1 draws colour 1 blue and mode 0 white on screen; frame mode 1 turns the grid
    // into the width-8 white pen; printer and metafile draw colour 0 with a width-0 grid, and only
    // the metafile leaves out the clip and the background fill.
    const Case cases[] = {
        {"screen colour",
         StyleScreen,
         1,
         0,
         blue,
         {platform::PenStyle::Solid, 1, 0x808080},
         true,
         true},
        {"screen mono",
         StyleScreen,
         0,
         0,
         white,
         {platform::PenStyle::Solid, 1, 0x808080},
         true,
         true},
        {"screen ticks",
         StyleScreen,
         1,
         1,
         blue,
         {platform::PenStyle::Solid, 8, white},
         true,
         true},
        {"printer", StylePrinter, 1, 0, 0, {platform::PenStyle::Solid, 0, 0x808080}, true, true},
        {"metafile",
         StyleMetafile,
         1,
         0,
         0,
         {platform::PenStyle::Solid, 0, 0x808080},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = GraphState();
        s->Settings.DefColorMode = c.colourMode;
        s->Settings.DefFrameMode = c.frameMode;
        AddCurve(*s, "a", Line(5, 0.5));
        s->Items[1].Color = 1;
        const auto ops = Draw(*s, c.style);
        const auto curve = Select(ops, [](const Op& o) { return o.kind == "polyline"; });
        ASSERT_EQ(curve.size(), 1u);
        EXPECT_EQ(curve[0].pen.color, c.curve);
        EXPECT_EQ(curve[0].pen.width, 8);
        EXPECT_FALSE(Select(ops, [&](const Op& o) { return IsGridLine(o, c.grid); }).empty());
        EXPECT_EQ(FirstIndex(ops, [](const Op& o) { return o.kind == "clip"; }) >= 0, c.clipped);
        EXPECT_EQ(FirstIndex(ops, [](const Op& o) { return o.kind == "fillRect"; }) >= 0,
                  c.background);
    }
}

TEST(PlovikPlotDrawing, LegendEntriesStackOnTheirSide) {
    auto s = GraphState();
    s->Y2Range = {0, 1, 0.1, 0.2, 0};
    LayoutPage(*s); // right axis in use: top of the legend = H + T = 3330.67, row 115.5
    AddCurve(*s, "left1", Line(3, 0.5), 1);
    AddCurve(*s, "right1", Line(3, 0.5), 2);
    AddCurve(*s, "left2", Line(3, 0.5), 1);
    s->Items[2].Point = 2;
    const auto ops = Draw(*s);
    const auto textAt = [&](const std::string& name) {
        const int i = FirstIndex(ops, [&](const Op& o) { return IsText(o, name); });
        return i < 0 ? std::vector<int>{} : ops[i].args;
    };
    // Left entries stack down by one 115.5 row from 3330.67: 3330, then 3215; right entries start
    // at their own top, so right1 shares the first row.
    EXPECT_EQ(textAt("left1"), (std::vector<int>{-1364, 3330}));
    EXPECT_EQ(textAt("left2"), (std::vector<int>{-1364, 3215}));
    EXPECT_EQ(textAt("right1"), (std::vector<int>{4288, 3330})) << "with a marker: W + R/2";
    const auto legendLines = Select(ops, [](const Op& o) {
        return o.kind == "lineTo" && o.pen.width == 8 && o.args[1] == o.args[3] && o.args[1] > 3000;
    });
    ASSERT_EQ(legendLines.size(), 3u);
    // Each entry's line is 895 units long and lies one row below its text: left1's at 3215,
    // right1's at 3215 on the right, left2's at 3099.
    EXPECT_EQ(legendLines[0].args, (std::vector<int>{-1364, 3215, -469, 3215}));
    EXPECT_EQ(legendLines[1].args, (std::vector<int>{4053, 3215, 4948, 3215}));
    EXPECT_EQ(legendLines[2].args, (std::vector<int>{-1364, 3099, -469, 3099}));

    // SnmMode 1 adds "(XY-Swapped)" to the right-axis entry's name.
    s->Settings.SnmMode = 1;
    const auto swapped = Draw(*s);
    EXPECT_GE(FirstIndex(swapped, [](const Op& o) { return IsText(o, "right1(XY-Swapped)"); }), 0);
}

TEST(PlovikPlotDrawing, MarkersEveryPointCycle) {
    auto s = GraphState();
    s->Settings.DefPointCycle = 3;
    AddCurve(*s, "a", Line(10, 0.5));
    AddCurve(*s, "b", Line(10, 0.5));
    for (int n : {1, 2}) {
        s->Items[n].Point = 4;
        s->Items[n].Color = n;
    }
    const auto ops = Draw(*s);
    for (int n : {1, 2}) {
        const platform::Color c = s->LineColors[n];
        std::vector<int> xs;
        for (const Op& o : ops)
            if (IsPlotMarker(o) && o.pen.color == c)
                xs.push_back((o.args[0] + o.args[2]) / 2 / 480);
        // Point j carries a marker when n + j is a multiple of 3; point j lies at x = j - 1.
        const std::vector<int> expected =
            n == 1 ? std::vector<int>{1, 4, 7} : std::vector<int>{0, 3, 6, 9};
        EXPECT_EQ(xs, expected) << "curve " << n;
    }
    // A cycle of 0 draws no markers at all.
    s->Settings.DefPointCycle = 0;
    const auto none = Draw(*s);
    EXPECT_TRUE(Select(none, IsPlotMarker).empty());
}

TEST(PlovikPlotDrawing, UnusableStepsAndRangesDrawNothingForThatElement) {
    const platform::Pen grid{platform::PenStyle::Solid, 1, 0x808080};
    const auto vertical = [&](const Op& o) {
        return IsGridLine(o, grid) && o.args[0] == o.args[2] && o.args[1] != o.args[3];
    };
    const auto horizontal = [&](const Op& o) {
        return IsGridLine(o, grid) && o.args[1] == o.args[3] && o.args[0] != o.args[2];
    };
    // X labels are the texts drawn at page y -2, below the plot's bottom edge.
    const auto xLabel = [](const Op& o) { return o.kind == "textOut" && o.args[1] == -2; };
    struct Case {
        const char* what;
        std::function<void(PlovikState&)> change;
        std::function<bool(const Op&)> absent;
    };
    const Case cases[] = {
        {"X grid step 0", [](PlovikState& s) { s.XRange.Div = 0; }, vertical},
        {"X grid step negative", [](PlovikState& s) { s.XRange.Div = -1; }, vertical},
        {"X grid step far too small", [](PlovikState& s) { s.XRange.Div = 1e-12; }, vertical},
        {"X label step 0", [](PlovikState& s) { s.XRange.Scale = 0; }, xLabel},
        {"Y range reversed", [](PlovikState& s) { s.Y1Range.Min = 2; }, horizontal},
        {"Y range of no width", [](PlovikState& s) { s.Y1Range.Max = 0; }, horizontal},
        {"no minor divisions", [](PlovikState& s) { s.Settings.DefLFrame = 0; }, IsMinorTick},
        {"zoomed", [](PlovikState& s) { s.ZoomDepth = 1; }, IsMinorTick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = GraphState();
        AddCurve(*s, "a", Line(5, 0.5));
        const auto before = Draw(*s);
        // The element must exist before the change, so its absence afterwards is the change's
        // doing.
        ASSERT_FALSE(Select(before, c.absent).empty());
        c.change(*s);
        const auto after = Draw(*s);
        EXPECT_TRUE(Select(after, c.absent).empty());
    }
}

TEST(PlovikPlotDrawing, MetafileThinsFlatRuns) {
    auto s = GraphState();
    AddCurve(*s, "a", {{0, 0.5}, {1, 0.5}, {2, 0.5}, {3, 0.5}, {4, 0.75}, {5, 0.75}, {11, 0.75}});
    const auto ops = Draw(*s, StyleMetafile);
    const auto curve = Select(ops, [](const Op& o) { return o.kind == "polyline"; });
    ASSERT_EQ(curve.size(), 1u);
    // The flat run becomes a line to its last point, then the step; the point beyond the X
    // range is left out; the run that ends flat ends with its hold point.
    EXPECT_EQ(curve[0].args,
              (std::vector<int>{0, 1600, 1440, 1600, 1920, 2400, 2400, 2400, 2400, 2400}));

    // A threshold of 0 leaves the curve unthinned: the six points with x in 0..10 give 12 values,
    // the point at x 11 still left out.
    s->ExportThreshold = 0;
    const auto unthinned =
        Select(Draw(*s, StyleMetafile), [](const Op& o) { return o.kind == "polyline"; });
    ASSERT_EQ(unthinned.size(), 1u);
    EXPECT_EQ(unthinned[0].args.size(), 12u);
}

TEST(PlovikPlotDrawing, CurveShapes) {
    const auto polylines = [](PlovikState& s) {
        std::vector<std::size_t> sizes;
        for (const Op& o : Draw(s))
            if (o.kind == "polyline")
                sizes.push_back(o.args.size() / 2);
        return sizes;
    };
    {
        SCOPED_TRACE("Lagrange interpolation of short curves only");
        auto s = GraphState();
        // With interpolation on, a 20-point curve is drawn as 500 points while a 41-point one
        // keeps its 41; the first curve is unselected so only the second shows.
        s->IpMode = 1;
        AddCurve(*s, "short", Line(20, 0.5, 0, 0.5));
        EXPECT_EQ(polylines(*s), (std::vector<std::size_t>{500}));
        s->Items[1].Select = 0;
        AddCurve(*s, "long", Line(41, 0.5, 0, 0.25));
        EXPECT_EQ(polylines(*s), (std::vector<std::size_t>{41}));
    }
    {
        SCOPED_TRACE("a sweep that turns back is drawn as two runs");
        auto s = GraphState();
        // The split comes where x turns back: 0..3 is the first run and 2, 1, 0 the second, with
        // the turning point not repeated.
        s->Settings.DefLineXNoBack = 1;
        AddCurve(*s, "sweep",
                 {{0, 0.1}, {1, 0.2}, {2, 0.3}, {3, 0.4}, {2, 0.5}, {1, 0.6}, {0, 0.7}});
        EXPECT_EQ(polylines(*s), (std::vector<std::size_t>{4, 3}));
    }
    {
        SCOPED_TRACE("eye pattern: shifted copies, markers once");
        auto s = GraphState();
        // Three copies shifted by one period each, 480 page units apart, but the three markers
        // belong to the three points of one copy only.
        s->RepeatCount = 3;
        s->Period = 1;
        AddCurve(*s, "eye", Line(3, 0.5));
        s->Items[1].Point = 4;
        const auto ops = Draw(*s);
        const auto copies = Select(ops, [](const Op& o) { return o.kind == "polyline"; });
        ASSERT_EQ(copies.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(copies[i].args[0], 480 * i);
        EXPECT_EQ(Select(ops, IsPlotMarker).size(), 3u);
    }
    {
        // inf and nan used to be read as 0 and drawn as points on the zero line.
        SCOPED_TRACE("a value that diverged is a gap in the line, and has no marker");
        auto s = GraphState();
        Points points = Line(9, 0.5);
        points[3].second = NAN;
        points[6].second = INFINITY;
        AddCurve(*s, "gaps", points);
        s->Items[1].Point = 4;
        // NaN at index 3 and infinity at 6 split nine points into runs 0-2, 4-5 and 7-8; their
        // seven finite points each get a marker.
        EXPECT_EQ(polylines(*s), (std::vector<std::size_t>{3, 2, 2}));
        EXPECT_EQ(Select(Draw(*s), IsPlotMarker).size(), 7u);
        EXPECT_FLOAT_EQ(s->Items[1].Yavg, 0.3f); // 0.5 over 6 of the 10 units of X
        const auto metafile =
            Select(Draw(*s, StyleMetafile), [](const Op& o) { return o.kind == "polyline"; });
        EXPECT_EQ(metafile.size(), 3u);
    }
    {
        SCOPED_TRACE("the abort check stops the curves");
        auto s = GraphState();
        AddCurve(*s, "a", Line(3, 0.5));
        AddCurve(*s, "b", Line(3, 0.5));
        platform::RecordingCanvas canvas;
        DrawTarget t = TargetOf(StyleScreen);
        int polls = 0;
        // The second poll aborts, by which time one of the two curves has been drawn.
        t.pollAbort = [&polls] { return ++polls == 2; };
        DrawGraph(canvas, *s, t);
        EXPECT_EQ(canvas.opsOfKind("polyline").size(), 1u);
    }
}

TEST(PlovikPlotDrawing, LagrangePassesThroughItsPoints) {
    const std::vector<float> s{0, 1, 2, 3};
    // Four nodes fit a cubic, so the quadratic 1 + t^2 is matched exactly between nodes as well as
    // on them.
    const std::vector<double> v{1, 2, 5, 10}; // 1 + t^2
    for (double t : {0.0, 0.5, 1.5, 2.0, 2.5})
        EXPECT_NEAR(LagrangeAt(s, v, t), 1 + t * t, 1e-9) << t;
    platform::RecordingCanvas canvas;
    // Repeated points give no chord of length 0 to divide by.
    DrawInterpolatedCurve(canvas, {{0, 0}, {0, 0}, {10, 10}, {20, 0}}, true, false, false);
    ASSERT_EQ(canvas.opsOfKind("polyline").size(), 1u);
    // 1000 values: 500 points, the same count interpolation gives a short curve.
    EXPECT_EQ(canvas.opsOfKind("polyline")[0].args.size(), 1000u);
}

TEST(PlovikPlotAnnotations, ArrowheadsArcsAndTexts) {
    platform::RecordingCanvas canvas;
    DrawArrowhead(canvas, 0, 0, 1000, 0, 200, 30, false);
    const auto barbs = canvas.opsOfKind("lineTo");
    ASSERT_EQ(barbs.size(), 2u);
    // The 30 is the full opening: tip at (1000, 0), barbs to 1000 - 200 cos 15 = 806.8 and 200 sin
    // 15 = 51.8 either side, truncated to 806 and 51.
    EXPECT_EQ(barbs[0].args, (std::vector<int>{1000, 0, 806, 51}));
    EXPECT_EQ(barbs[1].args, (std::vector<int>{1000, 0, 806, -51}));
    canvas.clear();
    DrawArrowhead(canvas, 5, 5, 5, 5, 200, 30, true);
    EXPECT_TRUE(canvas.ops().empty()) << "no direction, no arrowhead";

    auto s = GraphState();
    Senga arc;
    arc.Dtype = 1;
    arc.X1 = 1, arc.Y1 = 0.2, arc.X2 = 3, arc.Y2 = 0.6;
    // Start and end points set equal, so drawn as a record it closes into an ellipse.
    arc.X3 = arc.X4 = 2, arc.Y3 = arc.Y4 = 0.6;
    canvas.clear();
    DrawSengaRecord(canvas, *s, StyleScreen, arc);
    EXPECT_EQ(canvas.opsOfKind("ellipse").size(), 1u) << "equal ends: a full ellipse";
    canvas.clear();
    DrawSengaEditing(canvas, *s, arc, false);
    EXPECT_EQ(canvas.opsOfKind("arc").size(), 1u) << "while edited: an arc";
    // The X range is 0..10, one width 10, so -11 lies more than a width left of 0 and the record
    // draws nothing.
    arc.X1 = -11; // more than one range width left of the X minimum
    canvas.clear();
    DrawSengaRecord(canvas, *s, StyleScreen, arc);
    EXPECT_TRUE(canvas.ops().empty());

    s->NumMoji = 3;
    SetMoji(*s, 1, "caption", 0, 0, 221, 88, 0, 0, 0, 0, 0, 0);
    SetMoji(*s, 2, "abc", 1, 0.5, 100, 40, 0, 0, 2, 1, 0, 0);
    SetMoji(*s, 3, "電圧", 0, 0, 100, 40, 0, 0, 0, 0, 0, 1);
    // "abc" at width 40 gives 3 x 40 = 120.
    EXPECT_EQ(s->MojiTable[2].Length, 120);
    EXPECT_EQ(s->MojiTable[3].Length, 112) << "a wide character counts twice";
    // The text at (1, 0.5) maps to page (480, 1600).
    EXPECT_EQ(MojiPageX(*s, 2), 480);
    EXPECT_EQ(MojiPageY(*s, 2), 1600);
    // Deleting entry 2 returns 2 and moves entry 3 down into its place.
    EXPECT_EQ(DeleteMoji(*s, 2), 2);
    EXPECT_EQ(s->MojiTable[2].Text, "電圧");
}

TEST(PlovikPlotAnnotations, LineDialogClockPositions) {
    auto s = GraphState();
    Senga arc;
    arc.Dtype = 1;
    arc.X1 = 2, arc.Y1 = 0.2f, arc.X2 = 4, arc.Y2 = 0.6f;
    // On the box (2, 0.2)-(4, 0.6), 3 o'clock is the right end (4, 0.4) at 360 degrees and 12
    // o'clock the top (3, 0.6) at 90.
    ApplySengaClock(arc, 3, 12);
    EXPECT_FLOAT_EQ(arc.Deg1, 360);
    EXPECT_FLOAT_EQ(arc.Deg2, 90);
    EXPECT_NEAR(arc.X4, 4, 1e-5) << "3 o'clock: the right end";
    EXPECT_NEAR(arc.Y4, 0.4, 1e-5);
    EXPECT_NEAR(arc.X3, 3, 1e-5) << "12 o'clock: the top";
    EXPECT_NEAR(arc.Y3, 0.6, 1e-5);
    // Measuring goes back from the points through page units, which are whole numbers, so the
    // hours come back within 0.01 rather than exactly.
    const SengaClock clock = MeasureSengaAngles(*s, arc);
    EXPECT_NEAR(clock.start, 3, 0.01) << "page units are whole numbers";
    EXPECT_NEAR(clock.end, 12, 0.01);
    EXPECT_NEAR(arc.Deg2, 90, 0.1);
}

TEST(PlovikPlotScales, UnitOffsetsAndTheUnusedRightAxis) {
    auto s = GraphState();
    AddCurve(*s, "a", Line(3, 0.5));
    AddCurve(*s, "b", Line(3, 0.5));
    AddCurve(*s, "c", Line(3, 0.5));
    s->Items[2].Select = 0;
    // Selected curves get offsets in steps of 2 by their rank among the selected: item 1 gets 0,
    // item 3 gets 2, and unselected item 2 keeps 0.
    ApplyUnitOffsets(*s, 2);
    EXPECT_FLOAT_EQ(s->Items[1].Yoff, 0);
    EXPECT_FLOAT_EQ(s->Items[2].Yoff, 0) << "unselected curves keep theirs";
    EXPECT_FLOAT_EQ(s->Items[3].Yoff, 2);
    EXPECT_GE(s->Y1Range.Max, 2.5) << "the scales follow the offsets";
    // The unused right axis takes the left range with Mode -1.
    CopyLeftRangeToUnusedRight(*s);
    EXPECT_EQ(s->Y2Range.Mode, -1);
    EXPECT_DOUBLE_EQ(s->Y2Range.Max, s->Y1Range.Max);
    EXPECT_DOUBLE_EQ(s->Y2Range.Div, s->Y1Range.Div);
}

TEST(PlovikPlotDrawing, ItemCurveHighlight) {
    auto s = GraphState();
    AddCurve(*s, "a", Line(3, 0.2));
    AddCurve(*s, "b", Line(3, 0.8));
    s->Items[2].Color = 2;
    platform::RecordingCanvas canvas;
    // Only curve 2 is drawn: one legend line and one polyline, nothing of curve 1.
    DrawItemCurve(canvas, *s, TargetOf(StyleScreen), 2, true);
    const auto lines = canvas.opsOfKind("lineTo");
    const auto curves = canvas.opsOfKind("polyline");
    ASSERT_EQ(lines.size(), 1u) << "only the legend line of curve 2";
    // The top of the legend is 3736; the second entry's line lies two rows of 115.5 below it.
    EXPECT_EQ(lines[0].args[1], 3736 - 231) << "second entry on the left";
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0].args[1], 2560);
    // y 0.8 is page 2560; the highlight pen is width 32, four times the normal 8, in colour 2
    // (red).
    EXPECT_EQ(curves[0].pen, (platform::Pen{platform::PenStyle::Solid, 32, 0x0000FF}));
}

namespace {

class PlovikPlotRendering : public ::testing::Test {
protected:
    // QPainter drawing text into a QImage needs a GUI application; one is made once for the suite.
    static void SetUpTestSuite() { ensureApplication<QGuiApplication>(); }
};

// Searches the 5 x 5 pixels around (x, y) so rounding in the page-to-device mapping cannot miss a
// thin line; valid() skips pixels off the image.
bool AnyPixelNear(const QImage& image, int x, int y, const std::function<bool(QRgb)>& test) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (image.valid(x + dx, y + dy) && test(image.pixel(x + dx, y + dy)))
                return true;
    return false;
}

} // namespace

TEST_F(PlovikPlotRendering, GraphOnAnImage) {
    auto s = GraphState();
    s->Settings.DefBkMode = 2; // white background, black foreground
    ApplyGraphColours(*s);
    AddCurve(*s, "red", Line(11, 0.5));
    s->Items[1].Color = 2;
    s->Items[1].Width = 2;

    QImage image(640, 480, QImage::Format_RGB32);
    // Blue marks pixels nothing drew over, as checked at the left edge.
    image.fill(Qt::blue);
    {
        QPainter painter(&image);
        platform::QPainterCanvas canvas(painter);
        SetWindowViewport(s->Page, 640, 480, 1); // whole page: origin (9, 33), extent (620, 417)
        SetGraphMapping(canvas, s->Page, s->BackColor);
        DrawTarget target = ScreenTarget(640, 480);
        target.viewportOrg = s->Page.ViewportOrg;
        target.viewportExt = s->Page.ViewportExt;
        DrawGraph(canvas, *s, target);
    }
    const auto isRed = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; };
    const auto isWhite = [](QRgb c) { return qGray(c) > 240; };
    const auto isBlack = [](QRgb c) { return qGray(c) < 60; };
    // Page unit (x, y) lies at device (9 + (x + 1408) * 620 / 6400, 33 + (3736 - y) * 417 / 4800).
    EXPECT_TRUE(AnyPixelNear(image, 378, 219, isRed)) << "the curve at x 5, y 0.5";
    EXPECT_TRUE(isWhite(image.pixel(400, 114))) << "the plot background";
    EXPECT_TRUE(AnyPixelNear(image, 300, 358, isBlack)) << "the bottom of the plot frame";
    EXPECT_TRUE(AnyPixelNear(image, 300, 20, [](QRgb c) { return c == qRgb(0xC0, 0xC0, 0xC0); }))
        << "the title bar of the window-like frame";
    // x 3 is left of the viewport origin at 9, so the blue fill must be there unchanged.
    EXPECT_EQ(image.pixel(3, 240), qRgb(0, 0, 255)) << "nothing drawn left of the page";
}
