/*
 * Draws the parts of a curve on a Canvas. DrawMarker places one of twelve marker shapes, and
 * DrawCurvePolyline draws points as one or more polylines. DrawInterpolatedCurve resamples a short
 * curve through LagrangeAt and hands the result to DrawCurvePolyline. Markers come in pairs (1 and
 * 2, 3 and 4, up to 9 and 10) that draw the same shape here, so any difference between the two
 * comes from the pen and brush already selected.
 */
#include "plovik/core/CurvePainter.h"

#include "plovik/core/GraphPage.h"

#include <algorithm>
#include <cmath>

namespace plovik {

void DrawMarker(platform::Canvas& dc, int marker, double xd, double yd, int s) {
    const int x = ToPageCoord(xd);
    const int y = ToPageCoord(yd);
    switch (marker) {
    case 1:
    case 2: {
        // The circle's radius is 1.1 times the size, so its area comes near that of the square of
        // cases 3 and 4.
        const int g = ToPageCoord(1.1 * s);
        dc.ellipse({x - g, y - g, x + g, y + g});
        break;
    }
    case 3:
    case 4:
        dc.rectangle({x - s, y - s, x + s, y + s});
        break;
    case 5:
    case 6: {
        const int g = ToPageCoord(1.3 * s);
        // A diamond whose half-diagonal is 1.3 s.
        dc.polygon({{x, y - g}, {x - g, y}, {x, y + g}, {x + g, y}});
        break;
    }
    case 7:
    case 8: {
        const int g = ToPageCoord(1.2 * s);
        // The flat side lies 0.87 g toward smaller y and the apex lies g toward larger y. Cases 9
        // and 10 mirror this.
        const int f = ToPageCoord(y - 0.87 * g);
        dc.polygon({{x - g, f}, {x + g, f}, {x, y + g}});
        break;
    }
    case 9:
    case 10: {
        const int g = ToPageCoord(1.2 * s);
        const int f = ToPageCoord(0.87 * g + y);
        dc.polygon({{x - g, f}, {x + g, f}, {x, y - g}});
        break;
    }
    case 11: {
        // The plus uses arms of 1.4 s, while the cross of case 12 uses half-diagonals of s.
        const int g = ToPageCoord(1.4 * s);
        dc.moveTo({x - g, y});
        dc.lineTo({x + g, y});
        dc.moveTo({x, y - g});
        dc.lineTo({x, y + g});
        break;
    }
    case 12:
        dc.moveTo({x - s, y - s});
        dc.lineTo({x + s, y + s});
        dc.moveTo({x - s, y + s});
        dc.lineTo({x + s, y - s});
        break;
    default:
        break;
    }
}

namespace {

void DrawRun(platform::Canvas& dc, const std::vector<platform::Point>& points, std::size_t from,
             std::size_t to) {
    // The subtraction is unsigned, so to must not be less than from; a run of fewer than two
    // points draws nothing.
    if (to - from < 2)
        return;
    // The whole vector is drawn without building a slice.
    if (from == 0 && to == points.size()) {
        dc.polyline(points);
        return;
    }
    dc.polyline(std::vector<platform::Point>(points.begin() + std::ptrdiff_t(from),
                                             points.begin() + std::ptrdiff_t(to)));
}

} // namespace

void DrawCurvePolyline(platform::Canvas& dc, const std::vector<platform::Point>& points,
                       bool noBack) {
    if (!noBack) {
        DrawRun(dc, points, 0, points.size());
        return;
    }
    // Equal x counts as not rising.
    const auto rises = [&points](std::size_t a, std::size_t b) {
        return points[b].x > points[a].x;
    };
    std::size_t start = 0;
    for (std::size_t i = 3; i < points.size(); ++i) {
        const bool r1 = rises(i - 3, i - 2), r2 = rises(i - 2, i - 1), r3 = rises(i - 1, i);
        // A run is cut where x has moved two steps one way and then turns. For x = 0, 1, 2, 1 the
        // check at i = 3 draws points 0 to 2 and starts the next run at point 3, so the turning
        // segment from 2 to 3 is never drawn.
        if ((r1 && r2 && !r3) || (!r1 && !r2 && r3)) {
            DrawRun(dc, points, start, i);
            start = i;
        }
    }
    DrawRun(dc, points, start, points.size());
}

double LagrangeAt(const std::vector<float>& s, const std::vector<double>& v, double t) {
    const int count = int(std::min(s.size(), v.size()));
    if (count == 0)
        return 0;
    // i becomes the first knot greater than t, or the last knot when none is greater.
    int i = count - 1;
    for (int k = 0; k < count; ++k) {
        if (t < s[k]) {
            i = k;
            break;
        }
    }
    // The window is [i-3, i+3), clipped to the data, so it holds up to six knots. With 10 knots
    // and t just below s[5], knots 2 to 7 are used.
    const int lo = std::max(0, i - 3);
    const int hi = std::min(count, i + 3);
    double sum = 0;
    for (int j = lo; j < hi; ++j) {
        double term = v[j];
        for (int k = lo; k < hi; ++k)
            if (k != j)
                term *= (t - s[k]) / (double(s[j]) - s[k]);
        sum += term;
    }
    return sum;
}

void DrawInterpolatedCurve(platform::Canvas& dc, const std::vector<platform::Point>& points,
                           bool interpolate, bool drawnInParts, bool noBack) {
    const int count = int(points.size());
    // Long curves, curves drawn in parts, curves with interpolation off, and curves with fewer
    // than three points are drawn unchanged.
    if (count > MaxInterpolatedCount || drawnInParts || !interpolate || count < 3) {
        DrawCurvePolyline(dc, points, noBack);
        return;
    }
    // Repeated positions give a chord of length 0, through which no polynomial passes.
    std::vector<platform::Point> distinct;
    for (const platform::Point& p : points)
        if (distinct.empty() || !(distinct.back() == p))
            distinct.push_back(p);
    if (distinct.size() < 3) {
        DrawCurvePolyline(dc, distinct, noBack);
        return;
    }
    // The parameter is the cumulative chord length, starting at 0, so both x and y are
    // interpolated against distance along the curve.
    std::vector<float> chord(distinct.size(), 0.0f);
    std::vector<double> xs(distinct.size()), ys(distinct.size());
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        xs[i] = distinct[i].x;
        ys[i] = distinct[i].y;
        if (i > 0)
            chord[i] = chord[i - 1] + float(std::hypot(xs[i] - xs[i - 1], ys[i] - ys[i - 1]));
    }
    const double length = chord.back();
    std::vector<platform::Point> smooth;
    smooth.reserve(InterpolatedPoints);
    for (int i = 0; i < InterpolatedPoints; ++i) {
        // t stops one step short of the full length. With length 500, the last sample is taken at
        // t = 499.
        const double t = i * length / InterpolatedPoints;
        smooth.push_back(
            {ToPageCoord(LagrangeAt(chord, xs, t)), ToPageCoord(LagrangeAt(chord, ys, t))});
    }
    DrawCurvePolyline(dc, smooth, noBack);
}

} // namespace plovik
