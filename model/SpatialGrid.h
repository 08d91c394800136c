#pragma once

#include <QPoint>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace model {

// A hash of square cells over the sheet, so that the wire clean-up finds the wires or nodes
// near a point without walking the whole cell. An item is registered in every cell its box
// touches; an item whose box spans very many cells is kept aside and offered to every query.
template <class T> class SpatialGrid {
public:
    static constexpr int kShift = 8; // cells of 256 x 256 units
    static constexpr long long kMaxCells = 1024;

    // Registers item over the box with corners a and b, both inclusive.
    void Insert(const QPoint& a, const QPoint& b, const T& item) {
        const long long x0 = std::min(a.x(), b.x()) >> kShift;
        const long long x1 = std::max(a.x(), b.x()) >> kShift;
        const long long y0 = std::min(a.y(), b.y()) >> kShift;
        const long long y1 = std::max(a.y(), b.y()) >> kShift;
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) {
            m_wide.push_back(item);
            return;
        }
        for (long long cx = x0; cx <= x1; ++cx)
            for (long long cy = y0; cy <= y1; ++cy)
                m_cells[Key(cx, cy)].push_back(item);
    }

    // Offers every item whose box may hold p.
    template <class F> void Visit(const QPoint& p, F&& f) const {
        auto it = m_cells.find(Key(p.x() >> kShift, p.y() >> kShift));
        if (it != m_cells.end())
            for (const T& item : it->second)
                f(item);
        for (const T& item : m_wide)
            f(item);
    }

    // Offers every item registered in a cell that the box touches (an item may come more than
    // once); false when the box spans too many cells to look at, and nothing was offered.
    template <class F> bool VisitBox(const QPoint& a, const QPoint& b, F&& f) const {
        const long long x0 = std::min(a.x(), b.x()) >> kShift;
        const long long x1 = std::max(a.x(), b.x()) >> kShift;
        const long long y0 = std::min(a.y(), b.y()) >> kShift;
        const long long y1 = std::max(a.y(), b.y()) >> kShift;
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells)
            return false;
        for (long long cx = x0; cx <= x1; ++cx)
            for (long long cy = y0; cy <= y1; ++cy) {
                auto it = m_cells.find(Key(cx, cy));
                if (it != m_cells.end())
                    for (const T& item : it->second)
                        f(item);
            }
        for (const T& item : m_wide)
            f(item);
        return true;
    }

private:
    static std::uint64_t Key(long long cx, long long cy) {
        return (std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy);
    }

    std::unordered_map<std::uint64_t, std::vector<T>> m_cells;
    std::vector<T> m_wide;
};

} // namespace model
