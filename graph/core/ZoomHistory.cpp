/*
 * Push stores the range at the count, then raises the count to at most 9; StepBack lowers the
 * count first, then returns that slot.
 */
#include "graph/core/ZoomHistory.h"

namespace graph {

void ZoomHistory::Push(const XgRange& shown) {
    m_aZoomHistory[m_nZoomCount] = shown;
    if (m_nZoomCount < kSlots - 1)
        ++m_nZoomCount;
}

XgRange ZoomHistory::StepBack() {
    if (m_nZoomCount > 0)
        --m_nZoomCount;
    return m_aZoomHistory[m_nZoomCount];
}

XgRange ZoomHistory::Initial() {
    m_nZoomCount = 0;
    return m_aZoomHistory[0];
}

} // namespace graph
