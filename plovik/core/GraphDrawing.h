#pragma once
// The whole graph on a canvas that is already mapped to the graph page: frame, title and
// footer, minor ticks, grid, axes, scale labels, legend, curves (repeated for the eye
// pattern), markers, line drawings and texts. One routine serves the window, the printer and
// the metafile; only the style tells them apart.

#include "platform/core/Canvas.h"
#include "plovik/core/PageLayout.h"

#include <functional>

namespace plovik {

struct PlovikState;

struct DrawTarget {
    int style = 0;        // DrawStyle: 0 window, 1 printer, 2 metafile
    IntPoint viewportOrg; // device position of the page's upper left corner
    IntPoint viewportExt; // device size of the page
    IntPoint outputSize;  // the whole output surface
    // Asked before each curve on the window and the printer; true stops the drawing.
    std::function<bool()> pollAbort;
};

// Draws the graph; writes Yavg, AvgXmin and AvgXmax of the selected curves.
void DrawGraph(platform::Canvas& canvas, PlovikState& state, const DrawTarget& target);

// Curve n alone and its legend line, pen width times 4 when highlight (the legend highlight,
// drawn with the XOR mix on the window).
void DrawItemCurve(platform::Canvas& canvas, PlovikState& state, const DrawTarget& target, int n,
                   bool highlight);

// A grey box with light and dark edges; y1 is the upper coordinate.
void DrawBevelBox(platform::Canvas& canvas, double x1, double y1, double x2, double y2,
                  bool raised);

} // namespace plovik
