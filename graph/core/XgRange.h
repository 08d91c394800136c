#pragma once

#include <cmath>

namespace graph {

// The axis range of a graph, in data units.
struct XgRange {
    double xmin = 0;
    double ymin = 0;
    double xmax = 1;
    double ymax = 1;

    // An axis can be scaled, drawn and converted only while its extent is finite and positive.
    bool HasValidX() const { return std::isfinite(xmax - xmin) && xmax > xmin; }
    bool HasValidY() const { return std::isfinite(ymax - ymin) && ymax > ymin; }
    bool IsValid() const { return HasValidX() && HasValidY(); }

    friend bool operator==(const XgRange&, const XgRange&) = default;
};

} // namespace graph
