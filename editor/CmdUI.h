#pragma once

#include "platform/CommandTable.h"

namespace editor {

using CmdUI = platform::CmdUI;

} // namespace editor
