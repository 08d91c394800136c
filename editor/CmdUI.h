#pragma once

#include "platform/widgets/CommandTable.h"

namespace editor {

using CmdUI = platform::CmdUI;

} // namespace editor
