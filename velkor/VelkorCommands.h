#pragma once

#include "graph/widgets/XgCommands.h"
#include "platform/widgets/FrameworkCommands.h"

namespace velkor {

// Command numbers of velkor's menus, toolbar and accelerators. The text window and the graph
// window give 32771, 32772 and 32777 different meanings; each window's menu routes them.
namespace VelkorCommands {
using namespace FrameworkCommands;
using namespace graph::XgCommands;

// Text window.
constexpr int ID_LINE_END_UNIX = 32771;
constexpr int ID_LINE_END_DOS = 32772;
constexpr int ID_SCREEN_FONT = 32774;
constexpr int ID_PRINT_FONT = 32775;
constexpr int ID_GRAPH_WINDOW = 32776;
constexpr int ID_PRINT_FORMAT = 32777;

// Graph window; its other commands are the graph view's.
constexpr int ID_ZOOM_IN = 32771;
constexpr int ID_ZOOM_OUT = 32772;
} // namespace VelkorCommands

} // namespace velkor
