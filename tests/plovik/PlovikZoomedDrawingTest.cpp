// Drawing a zoomed graph: only the stretch of points the X ranges touch is walked, and the
// picture is the one a walk over every point gives.

#include "tests/plovik/PlovikPlotSupport.h"

#include "platform/core/RecordingCanvas.h"
#include "platform/core/SystemInfo.h"
#include "plovik/core/CurvePoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>

using namespace plovik;
using namespace plovik::test;

namespace {

// x = 0, 1, ..., count - 1 and a wave that leaves the Y range now and then.
Points Ramp(int count, double dx = 1) {
    Points p;
    for (int i = 0; i < count; ++i)
        p.push_back({i * dx, 0.5 + 0.7 * std::sin(i * 0.05)});
    return p;
}

std::unique_ptr<PlovikState> ZoomedState(const Points& points) {
    auto s = PlotState();
    SetRange(s->Y1Range, 0, 1, 0.1, 0.2);
    AddCurve(*s, "a", points);
    s->ZoomDepth = 1;
    return s;
}

// A clock one second later at every reading, installed while it lives: no two drawings show
// the same time of day.
class TickingClock : public platform::FixedSystemInfo {
public:
    TickingClock() : FixedSystemInfo(QDateTime(QDate(2026, 12, 14), QTime(9, 59, 58)), "", "") {
        platform::setSystemInfo(this);
    }
    ~TickingClock() override { platform::setSystemInfo(nullptr); }
    QDateTime now() override {
        const QDateTime t = FixedSystemInfo::now();
        setNow(t.addSecs(1));
        return t;
    }
};

struct Picture {
    std::string ops;    // every op but the footer's time of day
    int clockTexts = 0; // the times of day left out
};

Picture Drawing(PlovikState& s, int style) {
    platform::RecordingCanvas canvas;
    SetWindowViewport(s.Page, 640, 480, 0);
    SetGraphMapping(canvas, s.Page, s.BackColor);
    DrawTarget target = ScreenTarget(640, 480);
    target.style = style;
    DrawGraph(canvas, s, target);
    static const std::regex timeOfDay(R"(\d\d:\d\d:\d\d   \d\d/\d\d/\d\d)");
    Picture picture;
    for (const auto& op : canvas.ops()) {
        if (op.kind == "textOut" && std::regex_match(op.text, timeOfDay))
            ++picture.clockTexts;
        else
            picture.ops += platform::RecordingCanvas::describe(op) + "\n";
    }
    return picture;
}

} // namespace

TEST(PlovikZoomedDrawing, WalkCoversOnlyTheStretchTheRangesTouch) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        Points points;
        double offset, shift, lo1, hi1, lo2, hi2;
        int first, last;
    };
    const Case cases[] = {
        {"a tenth in view, extended to three tenths", Ramp(10000), 0, 0, 3500, 6499, 4500, 5499,
         3501, 6500},
        {"the whole curve", Ramp(10000), 0, 0, -9999, 19998, 0, 9999, 1, 10000},
        {"offset and shift move the stretch", Ramp(100), 10, 5, 40, 60, 40, 60, 26, 46},
        {"range beyond the last point", Ramp(100), 0, 0, 200, 300, 200, 300, 101, 100},
        {"range before the first point", Ramp(100), 0, 0, -30, -10, -30, -10, 1, 0},
        {"an empty range leaves the other one", Ramp(100), 0, 0, 50, 40, 10, 20, 11, 41},
        {"X that falls back is walked whole",
         {{0, 0}, {5, 0}, {3, 0}, {9, 0}},
         0,
         0,
         4,
         6,
         4,
         6,
         1,
         4},
        {"X with a NaN is walked whole", {{0, 0}, {nan, 0}, {3, 0}}, 0, 0, 2, 4, 2, 4, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = ZoomedState(c.points);
        const CurvePoints points(*s, 1);
        EXPECT_EQ(points.Span(c.offset, c.shift, c.lo1, c.hi1, c.lo2, c.hi2),
                  std::make_pair(c.first, c.last));
    }

    // A curve on the right axis that the SNM mode swaps has Y for X.
    auto s = ZoomedState(Ramp(100));
    s->Items[1].Yaxe = 2;
    s->Settings.SnmMode = 1;
    EXPECT_EQ(CurvePoints(*s, 1).Span(0, 0, 40, 60, 40, 60), std::make_pair(1, 100));
}

TEST(PlovikZoomedDrawing, ZoomedPictureIsThatOfTheWholeWalk) {
    // The footer's time of day told the two drawings apart when the second one fell into the
    // next second; the clock here ticks between them every time.
    TickingClock clock;
    auto s = ZoomedState(Ramp(3000, 0.01));
    Koumoku& item = s->Items[1];
    item.Xoff = 0.37f;
    item.Point = 4;
    s->Settings.DefPointCycle = 7;
    s->RepeatCount = 3; // eye-pattern copies shift the stretch too
    s->Period = 0.5;
    struct View {
        double min, max;
    };
    int clockTexts = 0;
    for (View v : {View{12.3, 14.1}, View{0, 30}, View{-5, 2}, View{29.5, 40}}) {
        for (int style : {StyleScreen, StyleMetafile}) {
            SCOPED_TRACE(std::to_string(v.min) + " style " + std::to_string(style));
            SetRange(s->XRange, v.min, v.max, (v.max - v.min) / 10, (v.max - v.min) / 5);
            item.XAscending = true;
            const Picture bisected = Drawing(*s, style);
            const float mean = item.Yavg;
            item.XAscending = false;
            const Picture whole = Drawing(*s, style);
            EXPECT_EQ(bisected.ops, whole.ops);
            EXPECT_EQ(bisected.clockTexts, whole.clockTexts);
            clockTexts += whole.clockTexts;
            EXPECT_EQ(mean, item.Yavg);
        }
    }
    EXPECT_GT(clockTexts, 0) << "the drawings show no time of day to leave out";
}
