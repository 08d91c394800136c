#include "platform/widgets/CommandTable.h"

#include <QAction>
#include <QWidget>

namespace platform {

void CommandTable::Add(Command command) {
    const int id = command.id;
    Entry& entry = m_commands.insert_or_assign(id, Entry{std::move(command)}).first->second;
    // Keys need their action at once: nothing else may ask for it.
    if (!entry.command.keys.isEmpty() && m_owner)
        MakeAction(entry);
}

QAction* CommandTable::MakeAction(Entry& entry) const {
    auto* action = new QAction(entry.command.text, m_owner);
    const int id = entry.command.id;
    action->setObjectName(QString::number(id));
    if (!entry.command.prompt.isEmpty())
        action->setStatusTip(entry.command.prompt);
    if (!entry.command.tooltip.isEmpty())
        action->setToolTip(entry.command.tooltip);
    if (!entry.command.icon.isNull())
        action->setIcon(entry.command.icon);
    if (!entry.command.keys.isEmpty()) {
        action->setShortcuts(entry.command.keys);
        m_owner->addAction(action);
    }
    // A lookup may make the action; running the command is no change to the table itself.
    auto* self = const_cast<CommandTable*>(this);
    QObject::connect(action, &QAction::triggered, action, [self, id] { self->Run(id); });
    entry.action = action;
    return action;
}

void CommandTable::SetUpdate(int id, std::function<void(CmdUI&)> update) {
    if (const auto it = m_commands.find(id); it != m_commands.end())
        it->second.command.update = std::move(update);
}

QAction* CommandTable::Action(int id) const {
    const auto it = m_commands.find(id);
    if (it == m_commands.end() || !m_owner)
        return nullptr;
    return it->second.action ? it->second.action : MakeAction(it->second);
}

const Command* CommandTable::Find(int id) const {
    const auto it = m_commands.find(id);
    return it == m_commands.end() ? nullptr : &it->second.command;
}

std::vector<const Command*> CommandTable::All() const {
    std::vector<const Command*> rows;
    rows.reserve(m_commands.size());
    for (const auto& [id, entry] : m_commands)
        rows.push_back(&entry.command);
    return rows;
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
    for (const auto& [id, entry] : m_commands)
        if (entry.action)
            ShowState(entry);
}

void CommandTable::ShowState(const Entry& entry) const {
    const CmdUI ui = Query(entry.command.id);
    entry.action->setEnabled(ui.enabled);
    if (!entry.command.update)
        return;
    entry.action->setCheckable(ui.checkable);
    if (ui.checkable)
        entry.action->setChecked(ui.checked);
}

void CommandTable::AddTo(QWidget* menu, std::initializer_list<int> ids) const {
    for (int id : ids) {
        if (id != 0) {
            menu->addAction(Action(id));
            continue;
        }
        auto* separator = new QAction(menu);
        separator->setSeparator(true);
        menu->addAction(separator);
    }
}

} // namespace platform
