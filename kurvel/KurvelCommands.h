#pragma once

#include "graph/widgets/XgCommands.h"
#include "platform/widgets/FrameworkCommands.h"

namespace kurvel {

// Command numbers of kurvel's menu, toolbar and accelerators.
namespace KurvelCommands {
using namespace FrameworkCommands;
using namespace graph::XgCommands;

constexpr int ID_ZOOM_IN = 32774;
constexpr int ID_ZOOM_OUT = 32775;
constexpr int ID_EYE_PATTERN = 32776;
} // namespace KurvelCommands

} // namespace kurvel
