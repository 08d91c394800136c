#pragma once
// The only ways into the data memory: points are stored and read by item and point index
// (from 1); no pointer into the memory survives a StorePoint call.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace plovik {

struct PlovikState;

// Makes item the next member of a read block of stride items: it gets its name, the next
// 8 bytes at DataUsed as its first point and no points yet.
void StartItem(PlovikState& state, int item, std::string_view name, int stride);

// Stores point index of item. Growth happens before the write, so nothing lands behind the
// block; a failed growth warns once, lowers MaxPoints to index and stops storing for the rest
// of the read.
void StorePoint(PlovikState& state, int item, int index, double x, double y);

// (0, 0) for an item outside the table, an index below 1, above the item's Count or above
// MaxPoints. With either Y axis logarithmic, y is returned as its absolute value.
std::pair<double, double> GetPoint(const PlovikState& state, int item, int index);

// One item's points for a walk along them: the values GetPoint returns, with its checks made
// once for the item rather than at every point. Valid until the next StorePoint.
class ItemPoints {
public:
    ItemPoints(const PlovikState& state, int item);
    // The item's Count: the indexes GetPoint answers for.
    int Count() const { return m_count; }
    std::pair<double, double> At(int index) const {
        if (index < 1 || index > m_readable)
            return {0.0, 0.0};
        const unsigned char* p = m_first + static_cast<std::int64_t>(index - 1) * m_step;
        float x, y;
        std::memcpy(&x, p, sizeof x);
        std::memcpy(&y, p + sizeof x, sizeof y);
        return {x, m_absY ? std::fabs(double(y)) : double(y)};
    }

private:
    const unsigned char* m_first = nullptr; // point 1
    std::int64_t m_step = 0;                // bytes from one point to the next
    int m_count = 0;
    int m_readable = 0; // points 1 to m_readable lie in the block; the rest read as (0, 0)
    bool m_absY = false;
};

// Xmin, Xmax, Ymin, Ymax, the trapezoid mean Yavg and XAscending of the item's points.
void ComputeItemStats(PlovikState& state, int item);

} // namespace plovik
