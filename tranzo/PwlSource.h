#pragma once

#include <string>
#include <vector>

namespace tranzo {

struct PwlPoint {
    double time = 0;
    double value = 0;
};

// A piecewise-linear stimulus; its points stay in netlist order.
class PwlSource {
public:
    std::string node;
    std::vector<PwlPoint> points;

    // Before the first point the first value, after the last the last value; a source without
    // points stays at 0.
    double LevelAt(double t) const;
    // The time of the first point (in netlist order) after t, else the end time.
    double NextBreakpoint(double t, double endTime) const;
};

} // namespace tranzo
