#pragma once
// The pieces a curve is drawn with: point markers, polylines that may leave out the segments
// where X turns back, and the Lagrange interpolation of short curves.

#include "platform/core/Canvas.h"

#include <vector>

namespace plovik {

// Most points one polyline call of the curve drawing takes.
inline constexpr int CurveBufferPoints = 500;
// Points the interpolation draws in place of a short curve.
inline constexpr int InterpolatedPoints = 500;
// Longest curve (in drawn points) that is interpolated.
inline constexpr int MaxInterpolatedCount = 40;

// Marker 1 to 12 of size s centred at (x, y) in page units, with the current pen and brush.
void DrawMarker(platform::Canvas& canvas, int marker, double x, double y, int size);

// One polyline; with noBack the runs are split where X turns back and the turning segment
// is left out. Runs of fewer than two points draw nothing.
void DrawCurvePolyline(platform::Canvas& canvas, const std::vector<platform::Point>& points,
                       bool noBack);

// Draws the points, interpolated to InterpolatedPoints points when interpolate is set, the
// curve was not drawn in parts and it has 3 to MaxInterpolatedCount points.
void DrawInterpolatedCurve(platform::Canvas& canvas, const std::vector<platform::Point>& points,
                           bool interpolate, bool drawnInParts, bool noBack);

// The Lagrange polynomial through up to six (s, v) pairs around t; s ascending, no repeats.
double LagrangeAt(const std::vector<float>& s, const std::vector<double>& v, double t);

} // namespace plovik
