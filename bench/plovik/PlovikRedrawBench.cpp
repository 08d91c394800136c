// Times plovik's whole-graph redraw of 50 curves of one million points each, full view and
// zoomed on a tenth of X, beside a floor: a plain QPainter pass that converts the same points
// (those the graph draws) with one multiply-add per coordinate and draws them as polylines with
// the same pen into an image of the plot's size.

#include "plovik/core/AxisScales.h"
#include "plovik/core/AxisTransform.h"
#include "plovik/core/CurveStyle.h"
#include "plovik/core/DataStore.h"
#include "plovik/core/GraphDrawing.h"
#include "plovik/core/GraphPage.h"
#include "plovik/core/PlovikState.h"

#include "platform/core/QPainterCanvas.h"

#include "bench/BenchSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int Curves = 50;
constexpr int WindowWidth = 1400, WindowHeight = 900;
constexpr int Rounds = 3;

// Curve n is a sine of n periods over the run, so that every curve crosses the whole plot.
std::unique_ptr<plovik::PlovikState> MakeState(int points) {
    auto state = std::make_unique<plovik::PlovikState>();
    plovik::PlovikState& s = *state;
    s.Data.Allocate();
    s.Data.BeginRead();
    plovik::StartItem(s, 0, "TIME", Curves + 1);
    for (int n = 1; n <= Curves; ++n)
        plovik::StartItem(s, n, "v(n" + std::to_string(n) + ")", Curves + 1);
    s.ItemCount = Curves;
    const double end = 1e-3;
    for (int j = 1; j <= points; ++j) {
        const double t = end * (j - 1) / (points - 1);
        plovik::StorePoint(s, 0, j, t, t);
        for (int n = 1; n <= Curves; ++n)
            plovik::StorePoint(s, n, j, t, std::sin(2 * M_PI * n * t / end) + 0.02 * n);
    }
    for (int n = 1; n <= Curves; ++n) {
        plovik::ComputeItemStats(s, n);
        s.Items[n].Select = 1;
        s.Items[n].Yaxe = 1;
    }
    plovik::AssignLineStyles(s);
    plovik::OptimiseScales(s);
    plovik::ApplyGraphColours(s);
    plovik::LayoutPage(s);
    plovik::SetWindowViewport(s.Page, WindowWidth + 1, WindowHeight + 1, s.Settings.DefScrMode);
    s.Page.OutputSize = {WindowWidth, WindowHeight};
    s.GraphShown = 1;
    return state;
}

plovik::DrawTarget ScreenTarget(const plovik::PageLayout& page) {
    plovik::DrawTarget t;
    t.style = plovik::StyleScreen;
    t.viewportOrg = page.ViewportOrg;
    t.viewportExt = page.ViewportExt;
    t.outputSize = page.OutputSize;
    return t;
}

// The window's picture, as the graph view renders it.
void DrawWindowPicture(plovik::PlovikState& s) {
    QImage picture(WindowWidth, WindowHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    platform::QPainterCanvas canvas(painter);
    plovik::SetGraphMapping(canvas, s.Page, s.BackColor);
    plovik::DrawGraph(canvas, s, ScreenTarget(s.Page));
}

// The points of curve n the graph draws, in device pixels relative to the plot's corner: those
// whose X lies in the extended X range, converted with one multiply-add per coordinate.
struct FloorCurve {
    std::vector<float> x, y;
};

std::vector<FloorCurve> FloorPoints(const plovik::PlovikState& s) {
    const plovik::ExtendedRanges ext = plovik::ExtendRanges(s);
    std::vector<FloorCurve> curves(Curves);
    for (int n = 1; n <= Curves; ++n) {
        for (int j = 1; j <= s.Items[n].Count; ++j) {
            const auto [x, y] = plovik::GetPoint(s, n, j);
            if (!ext.InX(x) || !ext.InY(1, y))
                continue;
            curves[n - 1].x.push_back(float(x));
            curves[n - 1].y.push_back(float(y));
        }
    }
    return curves;
}

void DrawFloor(const plovik::PlovikState& s, const std::vector<FloorCurve>& curves) {
    const plovik::ClipRects clips = plovik::MakeClipRects(s.Page);
    const int w = clips.plot.width(), h = clips.plot.height();
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const double ax = w / (s.XRange.Max - s.XRange.Min), bx = -s.XRange.Min * ax;
    const double ay = -h / (s.Y1Range.Max - s.Y1Range.Min), by = h - s.Y1Range.Min * ay;
    QPen pen(Qt::green);
    pen.setWidth(2); // the standard curve width in a window of this size
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    QPolygon polygon;
    for (const FloorCurve& c : curves) {
        for (std::size_t i = 0; i < c.x.size();) {
            const std::size_t end = std::min(c.x.size(), i + 500);
            polygon.clear();
            for (std::size_t k = i; k < end; ++k)
                polygon << QPoint(int(ax * c.x[k] + bx), int(ay * c.y[k] + by));
            painter.drawPolyline(polygon);
            // Runs overlap by one point, as the graph's buffered runs do.
            i = end == c.x.size() ? end : end - 1;
        }
    }
}

struct Figures {
    double graphMs = 1e30, floorMs = 1e30;
    std::size_t floorPoints = 0;
};

Figures Measure(plovik::PlovikState& s) {
    const std::vector<FloorCurve> floor = FloorPoints(s);
    Figures f;
    for (const FloorCurve& c : floor)
        f.floorPoints += c.x.size();
    for (int round = 0; round < Rounds; ++round) {
        f.graphMs = std::min(f.graphMs, bench::Milliseconds([&] { DrawWindowPicture(s); }));
        f.floorMs = std::min(f.floorMs, bench::Milliseconds([&] { DrawFloor(s, floor); }));
    }
    return f;
}

void Report(const char* view, const Figures& f) {
    std::printf("%-7s graph %8.1f ms   QPainter floor %8.1f ms (%zu points)   ratio %.2f\n", view,
                f.graphMs, f.floorMs, f.floorPoints, f.graphMs / f.floorMs);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int points = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
    auto state = MakeState(points);
    plovik::PlovikState& s = *state;
    std::printf("%d curves x %d points, window %d x %d, best of %d (processor time)\n", Curves,
                points, WindowWidth, WindowHeight, Rounds);

    Report("full", Measure(s));

    // Zoomed on the tenth of X in the middle, as a region zoom leaves it.
    const double min = s.XRange.Min, span = s.XRange.Max - s.XRange.Min;
    s.XRange.Min = min + 0.45 * span;
    s.XRange.Max = min + 0.55 * span;
    s.XRange.Div = span / 100;
    s.XRange.Scale = span / 50;
    s.ZoomDepth = 1;
    Report("zoomed", Measure(s));
    return 0;
}
