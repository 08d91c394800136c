#include "graph/core/CXgLine.h"

#include <algorithm>
#include <utility>

namespace graph {

namespace {
constexpr int kColorCount = 8;
constexpr int kStyleCount = 8;
constexpr int kMaxWidthIndex = 8;

// Stepping below 0 lands on the last entry, so a table cycles in both directions.
int wrapIndex(int value, int count) {
    return value < 0 ? count - 1 : value % count;
}
} // namespace

CXgLine::CXgLine(std::string name, int creationIndex)
    : m_strName(std::move(name)), m_nColor(creationIndex % kColorCount) {}

void CXgLine::SetColorIndex(int value) {
    m_nColor = wrapIndex(value, kColorCount);
}

void CXgLine::SetStyle(int value) {
    m_nStyle = wrapIndex(value, kStyleCount);
}

void CXgLine::SetWidthIndex(int value) {
    m_nWidth = std::clamp(value, 0, kMaxWidthIndex);
}

} // namespace graph
