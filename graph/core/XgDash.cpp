/*
 * Cuts a polyline into the pieces a dashed style draws. Cumulative arc lengths place each point,
 * one period's dash pieces repeat along the total length, and each piece is cut out with
 * interpolated end points.
 */
#include "graph/core/XgDash.h"

#include <algorithm>
#include <cmath>

namespace graph {

namespace {

// Entries follow XgDash's field order; entry 0 has no gaps and so draws solid.
constexpr XgDash kDashTable[] = {
    {0, 500, 0, 0},       {1, 60, 0.5, 0.5},    {1, 120, 0.45, 0.55},  {1, 240, 0.4, 0.6},
    {1, 480, 0.35, 0.65}, {2, 1000, 0.1, 0.06}, {3, 1000, 0.08, 0.05}, {4, 1000, 0.06, 0.04},
};

std::vector<double> arcLengths(const XgPolyline& points) {
    // s[k] is the length along the polyline up to point k, with s[0] = 0, so s never decreases.
    std::vector<double> s(points.size(), 0.0);
    for (size_t k = 1; k < points.size(); ++k) {
        double dx = double(points[k].x) - points[k - 1].x;
        double dy = double(points[k].y) - points[k - 1].y;
        s[k] = s[k - 1] + std::sqrt(dx * dx + dy * dy);
    }
    return s;
}

// Index of the first point whose arc length reaches t (at least 1, so a segment ends there).
size_t segmentEndAt(const std::vector<double>& s, double t) {
    auto it = std::lower_bound(s.begin() + 1, s.end(), t);
    return it == s.end() ? s.size() - 1 : size_t(it - s.begin());
}

platform::Point pointAt(const XgPolyline& points, const std::vector<double>& s, size_t k,
                        double t) {
    double segment = s[k] - s[k - 1];
    if (segment <= 0)
        return points[k];
    double back = (s[k] - t) / segment;
    return {int(points[k].x - (double(points[k].x) - points[k - 1].x) * back),
            int(points[k].y - (double(points[k].y) - points[k - 1].y) * back)};
}

// Example: with s = {0, 10, 30}, a = 5 and b = 20 give the midpoint of the first segment, then
// point 1, then the midpoint of the second segment. Only points lying strictly between a and b are
// copied.
XgPolyline piece(const XgPolyline& points, const std::vector<double>& s, double a, double b) {
    XgPolyline out;
    size_t first = 0;
    if (a > s[0]) {
        first = segmentEndAt(s, a);
        out.push_back(pointAt(points, s, first, a));
    } else {
        out.push_back(points[0]);
    }
    for (size_t k = first; k < points.size(); ++k) {
        if (s[k] > a && s[k] < b)
            out.push_back(points[k]);
    }
    if (b <= s[0])
        out.push_back(points[0]);
    else
        out.push_back(pointAt(points, s, segmentEndAt(s, b), b));
    return out;
}

} // namespace

XgDash GetDashPattern(int style) {
    if (style < 0 || style >= int(std::size(kDashTable)))
        return kDashTable[0];
    return kDashTable[style];
}

std::vector<std::pair<double, double>> DashPieces(const XgDash& dash) {
    const double n = dash.nCount;
    const double L = dash.nLength;
    const double D = dash.GapLength();
    const double G = dash.ShortDashLength();
    std::vector<std::pair<double, double>> pieces;
    for (int j = 0; j <= dash.nCount; ++j) {
        // Style 5 (2 gaps, length 1000, gap 100, short dash 60) gives [0, 370], [470, 530] and
        // [630, 1000]. That is two gaps of 100 around a short dash of 60, and a long dash of 740
        // across the period boundary.
        double start = j == 0 ? 0 : L / 2 - n * D / 2 - (n + 1) * G / 2 + j * (D + G);
        double end = j == dash.nCount ? L : L / 2 - n * D / 2 - (n - 1) * G / 2 + j * (D + G);
        pieces.emplace_back(start, end);
    }
    return pieces;
}

std::vector<XgPolyline> SplitIntoDashes(const XgPolyline& points, const XgDash& dash) {
    std::vector<XgPolyline> out;
    // Fewer than two points, or no period length, give no pieces.
    if (points.size() < 2 || dash.nLength <= 0)
        return out;
    std::vector<double> s = arcLengths(points);
    const double total = s.back();
    // This test also rejects a NaN total.
    if (!(total > 0))
        return out;
    const auto pieces = DashPieces(dash);
    for (double o = 0; o < total; o += dash.nLength) {
        for (const auto& [start, end] : pieces) {
            double a = o + start;
            // The last period is cut at the total length; a piece starting past it ends that
            // period.
            if (a > total)
                break;
            double b = std::min(total, o + end);
            out.push_back(piece(points, s, a, b));
        }
    }
    return out;
}

} // namespace graph
