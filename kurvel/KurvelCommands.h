#pragma once

#include "graph/widgets/XgCommands.h"
#include "platform/widgets/FrameworkCommands.h"

namespace kurvel {

// Command numbers of kurvel's menu, toolbar and accelerators.
namespace Cmd {
using namespace platform::Cmd;
using namespace graph::Cmd;

constexpr int ZoomIn = 32774;
constexpr int ZoomOut = 32775;
constexpr int EyePattern = 32776;
} // namespace Cmd

} // namespace kurvel
