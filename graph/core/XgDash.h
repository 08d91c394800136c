#pragma once

#include "platform/core/Canvas.h"

#include <utility>
#include <vector>

namespace graph {

// One period of a dashed line style: a long dash, then nCount gaps of the gap length separated
// by short dashes. Lengths in logical units.
struct XgDash {
    int nCount = 0;
    int nLength = 500;
    double dGapRatio = 0;
    double dDashRatio = 0;

    int GapLength() const { return int(nLength * dGapRatio); }
    int ShortDashLength() const { return int(nLength * dDashRatio); }
};

using XgPolyline = std::vector<platform::Point>;

// Dash table entry of line style 0 (solid) to 7; other styles read as solid.
XgDash GetDashPattern(int style);

// The drawn pieces of one period as (start, end) arc lengths: a half long dash from 0, the short
// dashes, and the half long dash that ends at the period length, so the long dash is centred
// on the period boundary.
std::vector<std::pair<double, double>> DashPieces(const XgDash& dash);

// The pieces of a polyline that a dashed style draws, laid along its arc length; each piece
// is one polyline. A polyline of no length gives no piece.
std::vector<XgPolyline> SplitIntoDashes(const XgPolyline& points, const XgDash& dash);

} // namespace graph
