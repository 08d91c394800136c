#pragma once

#include <functional>

class QMenu;
namespace platform {
class CommandTable;
}

namespace graph {

class CXgView;

// The graph window's commands, the same in every program that shows a graph: zoom, the graph
// settings, the titles, the scale font and redraw. Each goes to the active view, if any.
// Zooming in and out have each program's own numbers.
void AddXgViewCommands(platform::CommandTable& commands, int zoomInId, int zoomOutId,
                       std::function<CXgView*()> activeView);

// The "修飾" menu of a graph window: the four titles' text and font, and the scale font.
void FillDecorationMenu(const platform::CommandTable& commands, QMenu* decoration);

} // namespace graph
