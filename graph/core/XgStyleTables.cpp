#include "graph/core/XgStyleTables.h"

#include <algorithm>
#include <iterator>

namespace graph {

namespace {

// 0x00BBGGRR. Index 7 is reachable by stepping colours but had no colour of its own; grey
// keeps it visible on both a white and a black graph area.
constexpr platform::Color kLineColors[] = {
    0x000000, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0x808080,
};

constexpr int kLineWidths[] = {0, 15, 30, 45, 60, 75, 90, 105, 120};

} // namespace

platform::Color ContrastColor(platform::Color color, platform::Color other) {
    return color == 0 && other == 0 ? 0xFFFFFF : color;
}

platform::Color GetLineColor(int index, platform::Color graphColor) {
    if (index == 0)
        return graphColor == 0 ? 0xFFFFFF : 0x000000;
    if (index < 0 || index >= int(std::size(kLineColors)))
        return kLineColors[0];
    return kLineColors[index];
}

int GetLineWidth(int index) {
    return kLineWidths[std::clamp(index, 0, int(std::size(kLineWidths)) - 1)];
}

} // namespace graph
