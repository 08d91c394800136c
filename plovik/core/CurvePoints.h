#pragma once
// A curve's points as the graph drawing walks them: x and y exchanged for a curve that the SNM
// mode swaps, the stretch of points an X range touches found by bisection when X ascends, and
// the rows copied out of the data block a batch at a time.

#include "plovik/core/DataStore.h"

#include <array>
#include <utility>

namespace plovik {

struct PlovikState;

class CurvePoints {
public:
    CurvePoints(const PlovikState& state, int n);

    int Count() const { return m_points.Count(); }
    // Point j as GetPoint gives it, x and y exchanged for a swapped curve.
    std::pair<double, double> At(int j) {
        if (unsigned(j - m_from) < unsigned(m_filled))
            return m_batch[std::size_t(j - m_from)];
        return Miss(j);
    }
    // The first and last point whose xOffset + x + shift lies in [lo1, hi1] or in [lo2, hi2].
    // Found by bisection when X ascends, as each test then changes only once along the
    // curve; otherwise the whole curve, whose other points the caller's own tests pass over.
    // The sum is formed as the caller forms it, so that both agree on every point.
    std::pair<int, int> Span(double xOffset, double shift, double lo1, double hi1, double lo2,
                             double hi2) const;

private:
    // One row per point lies a whole read block apart; a tight copying loop keeps many of
    // those reads in flight, where the drawing's work between two points would wait for each.
    static constexpr int BatchPoints = 256;

    std::pair<double, double> Read(int j) const {
        auto pt = m_points.At(j);
        if (m_swap)
            std::swap(pt.first, pt.second);
        return pt;
    }
    std::pair<double, double> Miss(int j);

    ItemPoints m_points;
    bool m_swap;
    bool m_ascending;
    int m_from = 0;   // first point in the batch
    int m_filled = 0; // points in the batch
    std::array<std::pair<double, double>, BatchPoints> m_batch;
};

} // namespace plovik
