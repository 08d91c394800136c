#pragma once

#include "graph/core/CXgLine.h"

#include <cstddef>
#include <string>

namespace graph {

// Appends the curves a reader creates and routes values to them by position; a value for a
// position past the end of the list has no curve and is dropped.
class CurveListBuilder {
public:
    explicit CurveListBuilder(XgCurveList& curves) : m_curves(curves) {}

    void AddCurve(std::string name, int creationIndex);
    void AddPoint(std::size_t position, double x, double y);
    // Room for count points in every curve from position first on, so a long curve does not
    // grow by doubling to twice its size.
    void ReservePoints(std::size_t first, std::size_t count);
    std::size_t Size() const { return m_curves.size(); }
    const std::string& NameAt(std::size_t position) const { return m_curves[position]->m_strName; }

private:
    XgCurveList& m_curves;
};

} // namespace graph
