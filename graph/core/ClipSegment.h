#pragma once

#include "graph/core/XgRange.h"

#include <optional>

namespace graph {

// A line segment in data units.
struct XgSegment {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    friend bool operator==(const XgSegment&, const XgSegment&) = default;
};

namespace ClipCode {
constexpr int Above = 1;
constexpr int Below = 2;
constexpr int Right = 4;
constexpr int Left = 8;
} // namespace ClipCode

// Position of a point relative to the range; a point on an edge is inside (code 0).
int ClipOutcode(const XgRange& range, double x, double y);

// The part of the segment inside the range (Cohen-Sutherland), or nothing when no part of it
// is inside. Non-finite coordinates are never inside.
std::optional<XgSegment> ClipSegment(const XgRange& range, double x1, double y1, double x2,
                                     double y2);

} // namespace graph
