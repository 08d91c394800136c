#pragma once

namespace graph {

// One data point of a curve; fixed once created.
class CXgPoint {
public:
    CXgPoint(double x, double y) : m_dX(x), m_dY(y) {}

    double m_dX;
    double m_dY;
};

} // namespace graph
