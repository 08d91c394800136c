#pragma once
// Graph states for the plot engine tests: curves stored through the data store, the page laid
// out as the window's paint step lays it out.

#include "tests/plovik/PlovikTestSupport.h"

#include "plovik/core/CurveStyle.h"
#include "plovik/core/DataStore.h"
#include "plovik/core/GraphDrawing.h"
#include "plovik/core/GraphPage.h"
#include "plovik/core/PlovikState.h"

#include <string>
#include <utility>
#include <vector>

namespace plovik::test {

using Points = std::vector<std::pair<double, double>>;

// A state after start-up with the graph colours of DefBkMode and the page laid out.
inline std::unique_ptr<PlovikState> PlotState() {
    auto state = NewState();
    ApplyGraphColours(*state);
    LayoutPage(*state);
    return state;
}

// Adds a selected curve of standard width on the given axis; returns its number.
inline int AddCurve(PlovikState& state, const std::string& name, const Points& points,
                    int yaxe = 1) {
    const int n = ++state.ItemCount;
    StartItem(state, n, name, 1);
    for (std::size_t i = 0; i < points.size(); ++i)
        StorePoint(state, n, int(i) + 1, points[i].first, points[i].second);
    ComputeItemStats(state, n);
    Koumoku& item = state.Items[n];
    item.Select = 1;
    item.Yaxe = yaxe;
    item.Width = 1;
    item.Color = n % 7 + 1;
    return n;
}

inline void SetRange(AxisRange& r, double min, double max, double div, double scale, int mode = 0) {
    r = {min, max, div, scale, mode};
}

inline DrawTarget ScreenTarget(int width, int height) {
    DrawTarget t;
    t.style = StyleScreen;
    t.viewportExt = {width, height};
    t.outputSize = {width, height};
    return t;
}

} // namespace plovik::test
