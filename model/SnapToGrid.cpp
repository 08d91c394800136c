#include "model/SnapToGrid.h"

#include <algorithm>
#include <climits>

namespace model {

namespace {

int SnapCoordinate(int c) {
    // Wide arithmetic, so coordinates next to the int limits neither overflow nor leave the
    // grid.
    constexpr long long kLowest = INT_MIN / 10 * 10;
    constexpr long long kHighest = INT_MAX / 10 * 10;
    const long long snapped = ((c < 1 ? -5LL : 5LL) + c) / 10 * 10;
    return int(std::clamp(snapped, kLowest, kHighest));
}

} // namespace

QPoint SnapToGrid(int x, int y) {
    return QPoint(SnapCoordinate(x), SnapCoordinate(y));
}

} // namespace model
