#pragma once

#include "graph/widgets/XgCommands.h"
#include "platform/widgets/FrameworkCommands.h"

namespace velkor {

// Command numbers of velkor's menus, toolbar and accelerators. The text window and the graph
// window give 32771, 32772 and 32777 different meanings; each window's menu routes them.
namespace Cmd {
using namespace platform::Cmd;
using namespace graph::Cmd;

// Text window.
constexpr int LineEndUnix = 32771;
constexpr int LineEndDos = 32772;
constexpr int ScreenFont = 32774;
constexpr int PrintFont = 32775;
constexpr int GraphWindow = 32776;
constexpr int PrintFormat = 32777;

// Graph window; its other commands are the graph view's.
constexpr int ZoomIn = 32771;
constexpr int ZoomOut = 32772;
} // namespace Cmd

} // namespace velkor
