#include "plovik/core/CurvePoints.h"

#include "plovik/core/PlovikState.h"

#include <algorithm>

namespace plovik {

namespace {

// The first j in 1..count for which holds(j) is true, holds being false up to some point and
// true from there; count + 1 when it never holds.
template <class Test> int FirstHolding(int count, Test holds) {
    int lo = 1, hi = count + 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (holds(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

} // namespace

CurvePoints::CurvePoints(const PlovikState& s, int n)
    : m_points(s, n), m_swap(s.Settings.SnmMode == 1 && s.Items[n].Yaxe != 1),
      m_ascending(s.Items[n].XAscending && !m_swap) {}

std::pair<double, double> CurvePoints::Miss(int j) {
    const int count = Count();
    if (j < 1 || j > count)
        return Read(j);
    // From the point before, which the walk asks for next to each point.
    m_from = std::max(1, j - 1);
    m_filled = std::min(BatchPoints, count - m_from + 1);
    for (int k = 0; k < m_filled; ++k)
        m_batch[std::size_t(k)] = Read(m_from + k);
    return m_batch[std::size_t(j - m_from)];
}

std::pair<int, int> CurvePoints::Span(double xOffset, double shift, double lo1, double hi1,
                                      double lo2, double hi2) const {
    const int count = Count();
    if (!m_ascending)
        return {1, count};
    const auto xs = [&](int j) { return xOffset + Read(j).first + shift; };
    const int first = FirstHolding(count, [&](int j) { return xs(j) >= lo1 || xs(j) >= lo2; });
    const int pastLast =
        FirstHolding(count, [&](int j) { return !(xs(j) <= hi1 || xs(j) <= hi2); });
    return {first, pastLast - 1};
}

} // namespace plovik
