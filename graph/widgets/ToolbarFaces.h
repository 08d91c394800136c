#pragma once

#include <QIcon>

namespace graph {

// Toolbar faces of the plot viewers for the commands that the desktop style has no picture
// for: the style's own faces for these are a waste bin, a check mark and a computer.
enum class ToolbarFace { Cut, Copy, Paste, Print };

// The icon theme's face when the desktop has one, else a face drawn here.
QIcon ToolbarFaceIcon(ToolbarFace face);

} // namespace graph
