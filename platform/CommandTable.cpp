/*
 * Each Add makes the command's action at once, parented to the owner window, and stores command
 * and action in m_commands by number. Triggering an action goes back through Run, so a command's
 * update rule is checked on every use, not only when Update last set the action's state.
 */
#include "platform/CommandTable.h"

#include <QAction>
#include <QWidget>

namespace platform {

QAction* CommandTable::Add(Command command) {
    auto* action = new QAction(command.text, m_owner);
    action->setObjectName(QString::number(command.id));
    if (!command.keys.isEmpty()) {
        action->setShortcuts(command.keys);
        // Only actions with keys are added to the owner, which lets their shortcuts work while no
        // menu shows them.
        m_owner->addAction(action);
    }
    const int id = command.id;
    QObject::connect(action, &QAction::triggered, action, [this, id] { Run(id); });
    // Adding a number again replaces its command and action in the table; the earlier action keeps
    // calling Run with the same number.
    m_commands.insert_or_assign(id, Entry{std::move(command), action});
    return action;
}

void CommandTable::SetUpdate(int id, std::function<void(CmdUI&)> update) {
    if (const auto it = m_commands.find(id); it != m_commands.end())
        it->second.command.update = std::move(update);
}

QAction* CommandTable::Action(int id) const {
    const auto it = m_commands.find(id);
    return it == m_commands.end() ? nullptr : it->second.action;
}

CmdUI CommandTable::Query(int id) const {
    CmdUI ui;
    const auto it = m_commands.find(id);
    if (it == m_commands.end())
        ui.Enable(false);
    else if (it->second.command.update)
        it->second.command.update(ui);
    return ui;
}

bool CommandTable::Run(int id) {
    const auto it = m_commands.find(id);
    if (it == m_commands.end() || !Query(id).enabled)
        return false;
    // The handler may rebuild the window's menus; it runs from a copy.
    const std::function<void()> handler = it->second.command.handler;
    if (handler)
        handler();
    return true;
}

void CommandTable::Update() {
    for (const auto& [id, entry] : m_commands) {
        const CmdUI ui = Query(id);
        entry.action->setEnabled(ui.enabled);
        // Without a rule, whatever check state the action has is left alone.
        if (!entry.command.update)
            continue;
        entry.action->setCheckable(ui.checkable);
        if (ui.checkable)
            entry.action->setChecked(ui.checked);
    }
}

void CommandTable::AddTo(QWidget* menu, std::initializer_list<int> ids) const {
    for (int id : ids) {
        if (id != 0) {
            menu->addAction(Action(id));
            continue;
        }
        // A new separator action each time, owned by the menu it is added to.
        auto* separator = new QAction(menu);
        separator->setSeparator(true);
        menu->addAction(separator);
    }
}

} // namespace platform
