#pragma once

#include <QKeySequence>
#include <QString>

#include <vector>

namespace editor {

// The editor's menu, accelerator, toolbar and string resources, by number.
namespace MenuResources {

// id 0 is a separator.
struct MenuItem {
    int id;
    QString text;
};

struct MenuPopup {
    QString title;
    std::vector<MenuItem> items;
};

struct Accelerator {
    QKeySequence key;
    int id;
};

// Menu bar 128 (no document) or 129 (a schematic window is active).
const std::vector<MenuPopup>& MenuBar(int resource);
// Context menus 158, 159 and 160.
const std::vector<MenuItem>& ContextMenu(int resource);
const std::vector<Accelerator>& Accelerators();
// Toolbar buttons in order; 0 is a gap between groups.
const std::vector<int>& ToolbarButtons();
// The string of a command: the status-bar prompt before "\n", the tooltip after it.
QString CommandString(int id);
QString CommandPrompt(int id);
QString CommandTooltip(int id);
// The menu text of a command (the first menu item that carries it).
QString CommandText(int id);
QString StringResource(int id);

} // namespace MenuResources

} // namespace editor
