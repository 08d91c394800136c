// Graph page, transforms, scale optimisation, range checks and SI labels.

#include "tests/plovik/PlovikPlotSupport.h"

#include "platform/core/RecordingCanvas.h"
#include "plovik/core/AxisScales.h"
#include "plovik/core/AxisTransform.h"
#include "plovik/core/FormatSiValue.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <string>

using namespace plovik;
using namespace plovik::test;

// Each row gives the margins L, R, T, B and the plot size W, H. In every row L + W + R is 6400 and
// T + H + B is 4800. Fitting shrinks one side of the plot to the ratio and splits the spare evenly
// between the two opposite margins.
TEST(PlovikPlotPage, LayoutFitsThePlotAreaToTheRatio) {
    struct Case {
        bool rightAxis;
        double ratio;
        bool fit;
        double L, R, T, B, W, H;
    };
    // With a right axis both side margins are 1408, leaving W = 6400 - 2816 = 3584. H then becomes
    // 3584 / 1.5 ≈ 2389.3, and half of what is left of the 4080 height goes to each of T and B.
    const double usedExtra = (4080 - 3584 / 1.5) / 2;
    // At ratio 1.5, W 4800 gives H 3200, and the 880 spare adds 440 to T (96 to 536) and to B (624
    // to 1064). At ratio 1 the height 4080 limits, so W drops to 4080 and the 720 spare adds 360
    // to L and to R.
    const Case cases[] = {
        {false, 1.5, true, 1408, 192, 536, 1064, 4800, 3200},
        {true, 1.5, true, 1408, 1408, 96 + usedExtra, 624 + usedExtra, 3584, 3584 / 1.5},
        {false, 1.5, false, 1408, 192, 96, 624, 4800, 4080}, // start-up: no fit
        {false, 2.0, true, 1408, 192, 936, 1464, 4800, 2400},
        {false, 1.0, true, 1768, 552, 96, 624, 4080, 4080},
        {false, 0.0, true, 1408, 192, 96, 624, 4800, 4080}, // no ratio: margins as tabled
        {false, -1.0, true, 1408, 192, 96, 624, 4800, 4080},
    };
    for (const Case& c : cases) {
        PageLayout p;
        LayoutPage(p, c.rightAxis, c.ratio, c.fit);
        SCOPED_TRACE(testing::Message() << "right " << c.rightAxis << " ratio " << c.ratio);
        EXPECT_NEAR(p.L, c.L, 1e-9);
        EXPECT_NEAR(p.R, c.R, 1e-9);
        EXPECT_NEAR(p.T, c.T, 1e-9);
        EXPECT_NEAR(p.B, c.B, 1e-9);
        EXPECT_NEAR(p.W, c.W, 1e-9);
        EXPECT_NEAR(p.H, c.H, 1e-9);
    }
}

TEST(PlovikPlotPage, DefaultPageMappingAndClipRectangles) {
    auto s = PlotState();
    // The origin is (-L, T + H) = (-1408, 536 + 3200), so logical (0, 0) lands on the bottom-left
    // corner of the plot area.
    EXPECT_EQ(GraphWindowOrg(s->Page), (platform::Point{-1408, 3736}));

    platform::RecordingCanvas canvas;
    SetWindowViewport(s->Page, 640, 480, 0);
    SetGraphMapping(canvas, s->Page, 0x123456);
    // The negative y extent makes logical y run upwards, and the window covers the whole 6400 by
    // 4800 page.
    EXPECT_EQ(canvas.windowExt(), (platform::Size{6400, -4800}));
    EXPECT_EQ(canvas.windowOrg(), (platform::Point{-1408, 3736}));
    EXPECT_EQ(canvas.viewportExt(), (platform::Size{640, 480}));

    const ClipRects clips = MakeClipRects(s->Page);
    // 640 * 1408 / 6400 = 140.8, 480 * 536 / 4800 = 53.6, 6208 * 0.1 = 620.8, 3736 * 0.1 = 373.6
    EXPECT_EQ(clips.plot, (platform::Rect{141, 54, 622, 375}));
    EXPECT_EQ(clips.page, (platform::Rect{0, 0, 640, 480}));

    SetWindowViewport(s->Page, 1000, 500, 1);
    EXPECT_EQ(s->Page.ViewportOrg.x, 15);
    EXPECT_EQ(s->Page.ViewportOrg.y, 35);
    EXPECT_EQ(s->Page.ViewportExt.x, 970);
    EXPECT_EQ(s->Page.ViewportExt.y, 435);
    // The output width of 25300 is the 253 given, times 100.
    SetMetafileViewport(s->Page, 253, 178, 1);
    EXPECT_EQ(s->Page.OutputSize.x, 25300);
    EXPECT_EQ(s->Page.ViewportOrg.x, 506);
    EXPECT_EQ(s->Page.ViewportExt.y, 15308);
}

// Rounding sends halves away from zero and saturates at the int limits. Page coordinates instead
// truncate towards zero and clamp to ±25000, e.g. 25000.5 gives 25000.
TEST(PlovikPlotPage, RoundHalfAwayAndCoordinateClamp) {
    const std::pair<double, int> rounding[] = {{2.5, 3},    {-2.5, -3},       {2.49, 2},
                                               {-2.49, -2}, {0.5, 1},         {-0.5, -1},
                                               {0, 0},      {1e300, INT_MAX}, {-1e300, INT_MIN}};
    for (const auto& [v, expected] : rounding)
        EXPECT_EQ(RoundHalfAway(v), expected) << v;
    const std::pair<double, int> coords[] = {{12.9, 12},    {-12.9, -12},    {25000.5, 25000},
                                             {1e20, 25000}, {-1e20, -25000}, {INFINITY, -25000},
                                             {NAN, -25000}};
    for (const auto& [v, expected] : coords)
        EXPECT_EQ(ToPageCoord(v), expected) << v;
}

TEST(PlovikPlotTransform, ForwardAndInverseTable) {
    auto s = PlotState(); // W 4800, H 3200
    SetRange(s->XRange, 0, 10, 1, 2);
    SetRange(s->Y1Range, 1, 1000, 1, 2, 1);
    SetRange(s->Y2Range, -1, 1, 0.5, 1, 0);
    struct Case {
        const char* what;
        int got, expected;
    };
    // X 0..10 over W 4800 puts 5 at 2400. The log Y1 range 1..1000 spans three decades over H
    // 3200, so 10 lands at 3200 / 3 = 1066.7, truncated to 1066. Y2 -1..1 puts 0 at mid-height
    // 1600, and YToLogical with axis 2 gives the same.
    const Case cases[] = {
        {"x 5", XToLogical(*s, 5), 2400},
        {"x 0", XToLogical(*s, 0), 0},
        {"x far right", XToLogical(*s, 1e9), 25000},
        {"x far left", XToLogical(*s, -1e9), -25000},
        {"log y 10", Y1ToLogical(*s, 10), 1066},
        {"log y 1000", Y1ToLogical(*s, 1000), 3200},
        {"log y 0 is the minimum", Y1ToLogical(*s, 0), 0},
        {"log y -100 as 100", Y1ToLogical(*s, -100), Y1ToLogical(*s, 100)},
        {"y2 0", Y2ToLogical(*s, 0), 1600},
        {"y2 by yaxe", YToLogical(*s, 2, 0), 1600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;

    // The inverses map back. Unit 800 is a quarter of 3200, so Y2 gives -1 + 0.25 × 2 = -0.5, and
    // unit 1600 is 1.5 decades above 1 on the log axis.
    EXPECT_DOUBLE_EQ(LogicalToX(*s, 2400), 5);
    EXPECT_DOUBLE_EQ(LogicalToY2(*s, 800), -0.5);
    EXPECT_NEAR(LogicalToY1(*s, 1600), std::pow(10, 1.5), 1e-9);
    // Units at or below 0 on the log axis come back as its minimum, 1.
    for (int u : {0, -1, -5000})
        EXPECT_DOUBLE_EQ(LogicalToY1(*s, u), 1) << u;
    // With X switched to log and a minimum of 1, a unit left of the plot also comes back as the
    // minimum.
    s->XRange.Mode = 1;
    s->XRange.Min = 1;
    EXPECT_DOUBLE_EQ(LogicalToX(*s, -10), 1);

    // With min equal to max, any value maps to the lower clamp, -25000.
    SetRange(s->XRange, 3, 3, 1, 1); // no width
    EXPECT_EQ(XToLogical(*s, 3), -25000);
    EXPECT_EQ(XToLogical(*s, 4), -25000);
}

namespace {

// A selected curve known only by its statistics (the scale optimisation reads nothing else).
void CurveExtent(PlovikState& s, double xmin, double xmax, double ymin, double ymax, int yaxe = 1) {
    // Curves are numbered from 1, so the pre-increment fills Items[1] first. The extents are
    // narrowed to float, as the item stores them.
    Koumoku& k = s.Items[++s.ItemCount];
    k.Xmin = float(xmin);
    k.Xmax = float(xmax);
    k.Ymin = float(ymin);
    k.Ymax = float(ymax);
    k.Yaxe = yaxe;
    k.Select = 1;
}

} // namespace

TEST(PlovikPlotScales, OptimiseLinearRangesAndSteps) {
    struct Case {
        double ymin, ymax;
        double min, max, grid, label;
    };
    // Each row's label step is twice its grid step; for example, 0.03..0.97 widens to 0..1,
    // stepped by 0.1.
    const Case cases[] = {
        {0.03, 0.97, 0, 1, 0.1, 0.2},
        {0, 2, 0, 2, 0.2, 0.4},
        {0, 50, 0, 50, 5, 10},
        // Spans whose twelfth has an exact mantissa 1, 2, 2.5 or 5 keep that step.
        {0, 2.4, 0, 2.4, 0.2, 0.4},
        {0, 12, 0, 12, 1, 2},
        {0, 24, 0, 24, 2, 4},
        {0, 30, 0, 30, 2.5, 5},
        {0, 60, 0, 60, 5, 10},
        {0, 0.0024, 0, 0.0024, 0.0002, 0.0004},
        {-1, 1, -1, 1, 0.2, 0.4},
        {5, 5, 5, 6, 0.1, 0.2}, // a flat curve gets a span of 1
    };
    for (const Case& c : cases) {
        auto s = PlotState();
        CurveExtent(*s, 0, 1, c.ymin, c.ymax);
        OptimiseScales(*s);
        SCOPED_TRACE(testing::Message() << "Y " << c.ymin << ".." << c.ymax);
        EXPECT_DOUBLE_EQ(s->Y1Range.Min, c.min);
        EXPECT_DOUBLE_EQ(s->Y1Range.Max, c.max);
        EXPECT_DOUBLE_EQ(s->Y1Range.Div, c.grid);
        EXPECT_DOUBLE_EQ(s->Y1Range.Scale, c.label);
        EXPECT_EQ(s->Y2Range.Mode, -1);
        // The Y2 minimum went through float storage, so it is compared within a tolerance.
        EXPECT_NEAR(s->Y2Range.Min, c.ymin, 1e-7) << "the unused right axis keeps the data range";
    }
}

TEST(PlovikPlotScales, OptimiseAxesTogether) {
    {
        SCOPED_TRACE("both linear axes get the same number of steps");
        auto s = PlotState();
        s->Y2Range.Mode = 0;
        CurveExtent(*s, 0, 1, 0, 1, 1);
        CurveExtent(*s, 0, 1, 0, 3, 2);
        // Y1 0..1 and Y2 0..3 both end with 12 grid steps: 1.2 / 0.1 and 3 / 0.25.
        OptimiseScales(*s);
        EXPECT_DOUBLE_EQ(s->Y1Range.Div, 0.1);
        EXPECT_DOUBLE_EQ(s->Y1Range.Max, 1.2);
        EXPECT_DOUBLE_EQ(s->Y2Range.Div, 0.25);
        EXPECT_DOUBLE_EQ(s->Y2Range.Max, 3);
    }
    {
        SCOPED_TRACE("log axis with negative values and with 0");
        auto s = PlotState();
        s->Y1Range.Mode = 1;
        // The negative values are read by magnitude as 1e-6..1e-3. Once the minimum is set to 0,
        // the range runs down to 1e-7 with a label step of 10.
        CurveExtent(*s, 1, 2, -1e-3, -1e-6);
        OptimiseScales(*s);
        EXPECT_DOUBLE_EQ(s->Y1Range.Min, 1e-6);
        EXPECT_DOUBLE_EQ(s->Y1Range.Max, 1e-3);
        EXPECT_DOUBLE_EQ(s->Y1Range.Div, 1);
        s->Items[1].Ymin = 0;
        s->Items[1].Ymax = 1e-2f;
        OptimiseScales(*s);
        EXPECT_DOUBLE_EQ(s->Y1Range.Min, 1e-7);
        EXPECT_DOUBLE_EQ(s->Y1Range.Scale, 10);
    }
    {
        SCOPED_TRACE("an X minimum of 0 makes X linear; nothing selected selects curve 1");
        auto s = PlotState();
        s->XRange.Mode = 1;
        CurveExtent(*s, 0, 10, 0, 1);
        s->Items[1].Select = 0;
        OptimiseScales(*s);
        EXPECT_EQ(s->XRange.Mode, 0);
        EXPECT_EQ(s->Items[1].Select, 1);
        EXPECT_DOUBLE_EQ(s->XRange.Max, 10);
    }
    {
        SCOPED_TRACE("a single X value still gives a finite range");
        auto s = PlotState();
        CurveExtent(*s, 2, 2, 0, 1);
        OptimiseScales(*s);
        EXPECT_LT(s->XRange.Min, s->XRange.Max);
        EXPECT_GT(s->XRange.Div, 0);
    }
    {
        SCOPED_TRACE("no curves: the ranges stay");
        auto s = PlotState();
        OptimiseScales(*s);
        EXPECT_DOUBLE_EQ(s->XRange.Min, 0);
        EXPECT_DOUBLE_EQ(s->XRange.Max, 1);
    }
}

// The twelve fields run X min, max, grid step and label step, then Y1 and Y2 in the same order.
// The first failing check returns its message, and an empty string means every check passed.
TEST(PlovikPlotScales, StoreRangeFieldsChecksEachAxisInOrder) {
    using Fields = std::array<double, 12>;
    const Fields good{1, 10, 1, 2, 0, 1, 0.1, 0.2, -1, 1, 0.5, 1};
    struct Case {
        const char* what;
        int xMode, yMode, y2Mode;
        int index; // the field changed in good
        double value;
        std::string message;
    };
    // X spans 9 (1..10), so a grid step of 9/301 gives 301 steps and fails, and a label step of
    // 0.04 gives 225, which is over 200. A log X axis skips the step checks, and an unused Y2
    // (mode -1) is checked for order only.
    const Case cases[] = {
        {"all fine", 0, 0, -1, 0, 1, ""},
        {"X reversed", 0, 0, -1, 0, 11, "X軸:最大値 ＜ 最小値になっています"},
        {"X log from 0", 1, 0, -1, 0, 0, "X軸:ログスケールの範囲指定を確認してください"},
        {"X grid step 0", 0, 0, -1, 2, 0, "X軸:目盛線間隔が小さすぎます"},
        {"X grid steps 301", 0, 0, -1, 2, 9.0 / 301, "X軸:目盛線間隔が小さすぎます"},
        {"X log ignores steps", 1, 0, -1, 2, 0, ""},
        {"X label steps over 200", 0, 0, -1, 3, 0.04, "X軸:目盛間隔が小さすぎます"},
        {"Y reversed", 0, 0, -1, 4, 2, "Y軸：最大値 ＜ 最小値になっています"},
        {"Y log negative", 0, 1, -1, 4, -1, "Y軸：ログスケールの範囲指定を確認してください"},
        {"Y grid step 0", 0, 0, -1, 6, 0, "Y軸：目盛線間隔が小さすぎます"},
        {"Y label step 0", 0, 0, -1, 7, 0, "Y軸：目盛間隔が小さすぎます"},
        {"unused Y2 reversed", 0, 0, -1, 9, -2, "Y2軸：最大値 ＜ 最小値になっています"},
        {"unused Y2 steps unchecked", 0, 0, -1, 10, 0, ""},
        {"Y2 log", 0, 0, 1, 8, 0, "Y2軸：ログスケールの範囲指定を確認してください"},
        {"Y2 linear label", 0, 0, 0, 11, 0, "Y2軸：目盛間隔が小さすぎます"},
    };
    for (const Case& c : cases) {
        auto s = PlotState();
        s->XRange.Mode = c.xMode;
        s->Y1Range.Mode = c.yMode;
        s->Y2Range.Mode = c.y2Mode;
        Fields typed = good;
        // Each case starts from a fresh state and changes one field of good.
        typed[c.index] = c.value;
        EXPECT_EQ(StoreRangeFields(*s, typed), c.message) << c.what;
    }

    // Storing stops at the first failure: the earlier fields and the failing one are written, and
    // later fields keep their start values.
    auto s = PlotState();
    Fields typed = good;
    typed[6] = 0; // Y1 grid step
    StoreRangeFields(*s, typed);
    EXPECT_DOUBLE_EQ(s->XRange.Scale, 2) << "values before the failing one are stored";
    EXPECT_DOUBLE_EQ(s->Y1Range.Div, 0) << "the failing value is stored";
    EXPECT_DOUBLE_EQ(s->Y1Range.Scale, 0) << "the unset label step of the start";
}

namespace {

void ExpectSiTable() {
    struct Case {
        int mode;
        double value;
        const char* text;
    };
    // Mode 1 writes the shortest form with an SI prefix and falls back to exponent form past the
    // prefixes, as for 1e-19. Mode 2 keeps three significant digits and puts a space before
    // non-negative values, e.g. -1.5 gives -1.50.
    const Case cases[] = {
        {1, 2.5e-9, "2.5n"},   {1, 1500, "1.5K"},    {1, 0, "0"},        {1, 1e12, "1T"},
        {1, -2e-15, "-2f"},    {1, 0.25, "250m"},    {1, 3.3e7, "33M"},  {1, 1e-19, "1e-19"},
        {2, 0.0123, " 12.3m"}, {2, 123.456, " 123"}, {2, -1.5, "-1.50"}, {2, 4.5678e-6, " 4.57u"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSiValue(c.mode, c.value), c.text) << c.mode << " " << c.value;
    // A first argument of 1 gives plain decimals, and 0 gives the prefixed form.
    EXPECT_EQ(ScaleLabelText(1, 0.5), "0.5");
    EXPECT_EQ(ScaleLabelText(0, 0.5), "500m");
}

} // namespace

TEST(PlovikPlotSiFormat, Examples) {
    ExpectSiTable();
}

// Under a locale whose decimal mark is a comma, the same texts must come out and the scale
// optimisation must still reach a grid step of 0.1. The test is skipped where no such locale is
// installed.
TEST(PlovikPlotSiFormat, DecimalPointUnderADecimalCommaLocale) {
    DecimalCommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << DecimalCommaLocale::missingNote;
    ExpectSiTable();
    auto s = PlotState();
    CurveExtent(*s, 0, 1, 0.03, 0.97);
    OptimiseScales(*s);
    EXPECT_DOUBLE_EQ(s->Y1Range.Div, 0.1);
}
