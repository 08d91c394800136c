#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QString>

#include <vector>

namespace platform {
struct Command;
class CommandTable;
} // namespace platform

namespace editor {

// Where the editor's commands appear: menu, context menu and toolbar layouts, by number, and
// how an item spells its command. What a command is lives in its row.
namespace MenuResources {

// id 0 is a separator. An item shows its command's text unless it has a text of its own.
struct MenuItem {
    int id;
    QString text = {};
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
// Context menus 158, 159 and 160; their items show no key hint.
const std::vector<MenuItem>& ContextMenu(int resource);
// Toolbar buttons in order; 0 is a gap between groups.
const std::vector<int>& ToolbarButtons();
QString StringResource(int id);

// The key hint a menu shows after a command's text: the command's own spelling, else its
// first key as the editor writes keys ("v", "Shift+b", "Ctrl+N"); empty without keys.
QString MenuKeyText(const platform::Command& command);
// A menu bar item's text: the item's own or its command's, then a tab and the key hint.
QString MenuItemText(const MenuItem& item, const platform::Command* command);
// A context menu item's text: the item's own or its command's.
QString ContextItemText(const MenuItem& item, const platform::Command* command);
// A command's tooltip with "%1" in it replaced by the name of its first key as the editor's
// tooltips write keys ("V", "Shift-Z", "←"); other tooltips as they are.
QString ToolTipText(const platform::Command& command);
// Every key the window binds, one entry per key; the focused view's own keys are not among them.
std::vector<Accelerator> Accelerators(const platform::CommandTable& commands);
// A small button face with a short label, in place of the toolbar bitmap.
QIcon ToolbarFace(const QString& label);

} // namespace MenuResources

} // namespace editor
