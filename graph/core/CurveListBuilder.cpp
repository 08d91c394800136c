#include "graph/core/CurveListBuilder.h"

#include <utility>

namespace graph {

void CurveListBuilder::AddCurve(std::string name, int creationIndex) {
    m_curves.push_back(std::make_unique<CXgLine>(std::move(name), creationIndex));
}

void CurveListBuilder::AddPoint(std::size_t position, double x, double y) {
    if (position < m_curves.size())
        m_curves[position]->m_listPoints.emplace_back(x, y);
}

void CurveListBuilder::ReservePoints(std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < m_curves.size(); ++i)
        m_curves[i]->m_listPoints.reserve(count);
}

} // namespace graph
