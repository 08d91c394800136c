#include "graph/core/CurveListBuilder.h"

#include <cstdint>
#include <sys/mman.h>
#include <utility>

namespace graph {

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t(1) << 21;

// A long curve is filled point by point and touches a new small page every 256 points; large
// pages spare it most of those first-touch faults. Only the whole large pages inside the block
// are advised: the block's memory belongs to the allocator, which frees its mapping whole.
void AdviseLargePages(const void* data, std::size_t bytes) {
    const auto begin =
        (reinterpret_cast<std::uintptr_t>(data) + kLargePage - 1) & ~(kLargePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kLargePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace

void CurveListBuilder::AddCurve(std::string name, int creationIndex) {
    m_curves.push_back(std::make_unique<CXgLine>(std::move(name), creationIndex));
}

void CurveListBuilder::AddPoint(std::size_t position, double x, double y) {
    if (position < m_curves.size())
        m_curves[position]->m_listPoints.emplace_back(x, y);
}

void CurveListBuilder::ReservePoints(std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < m_curves.size(); ++i) {
        std::vector<CXgPoint>& points = m_curves[i]->m_listPoints;
        points.reserve(count);
        AdviseLargePages(points.data(), points.capacity() * sizeof(CXgPoint));
    }
}

} // namespace graph
