#pragma once

#include "graph/core/XgRange.h"

#include <array>

namespace graph {

// The ranges a graph showed before each zoom in: ten slots, of which at most nine are ever
// restored. Slot 0 is the range before the first zoom.
class ZoomHistory {
public:
    static constexpr int kSlots = 10;

    // Remembers the range shown before a zoom in.
    void Push(const XgRange& shown);
    // The range to show after stepping back one zoom.
    XgRange StepBack();
    // The range before the first zoom; the history is emptied.
    XgRange Initial();

    int Count() const { return m_nZoomCount; }
    bool CanStepBack() const { return m_nZoomCount > 0; }

private:
    std::array<XgRange, kSlots> m_aZoomHistory{};
    int m_nZoomCount = 0;
};

} // namespace graph
