#pragma once

#include "platform/widgets/CommandTable.h"
#include "platform/widgets/FrameworkCommands.h"

#include <vector>

class QMdiArea;

namespace platform {

// A framework command as every program's menus spell it: the row gives its number and what
// it does here, and takes the standard menu text and keys of that number. A number without a
// standard spelling keeps the row as it is.
Command Standard(Command row);

// The window menu's cascade, tile and arrange commands of a window area, available as the
// rule says. The area lays out minimised windows along its bottom edge by itself, so
// arranging the icons has nothing left to do.
std::vector<Command> ArrangeCommands(QMdiArea* area, const std::function<void(CmdUI&)>& update);

} // namespace platform
