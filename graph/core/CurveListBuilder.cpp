#include "CurveListBuilder.h"

#include <utility>

void CurveListBuilder::AddCurve(std::string name, int creationIndex) {
    m_curves.push_back(std::make_unique<CXgLine>(std::move(name), creationIndex));
}

void CurveListBuilder::AddPoint(std::size_t position, double x, double y) {
    if (position < m_curves.size())
        m_curves[position]->m_listPoints.emplace_back(x, y);
}
