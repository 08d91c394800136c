/*
 * Keeps a window's commands in a map by number and makes Qt actions for them on demand. Add stores
 * a row and binds window keys at once: as QShortcuts in accelerator mode, otherwise through the
 * shared action. Action, AddTo and AddItem make menu and toolbar items lazily. Actions, shortcuts
 * and focused-view keys all end in Run, which asks Query for the rule's state before calling the
 * handler between the before and after steps. Update pushes each rule's current state to the
 * shared action and to the own-text items that survive.
 */
#include "platform/widgets/CommandTable.h"

#include <QAction>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace platform {

void CommandTable::Add(Command command) {
    const int id = command.id;
    // try_emplace leaves the map untouched when the number is already present, so added tells a
    // repeated row apart.
    const auto [it, added] = m_commands.try_emplace(id, Entry{std::move(command), nullptr, {}});
    if (!added) {
        // The first row's action may already hold its keys; replacing the row would leave that
        // action behind, bound to the same keys.
        m_repeatedIds.push_back(id);
        return;
    }
    Entry& entry = it->second;
    // Rows without keys, rows with focused-view keys, and tables without an owner need nothing
    // bound now.
    if (!m_owner || entry.command.keys.isEmpty() || entry.command.keyScope != KeyScope::Window)
        return;
    // Keys need their binding at once: nothing else may ask for the action.
    if (m_accelerators)
        BindAccelerators(entry.command);
    else
        MakeAction(entry);
}

void CommandTable::BindAccelerators(const Command& command) {
    const int id = command.id;
    for (const QKeySequence& key : command.keys) {
        // Each key gets its own shortcut parented to the owner, so it lives as long as the window
        // and stays enabled whatever the rule says; Run asks the rule at each press.
        auto* shortcut = new QShortcut(key, m_owner);
        shortcut->setContext(Qt::WindowShortcut);
        // The lambda captures the number, not the row, so each press looks up the current entry.
        QObject::connect(shortcut, &QShortcut::activated, shortcut, [this, id] { Run(id); });
    }
}

QAction* CommandTable::MakeItem(const Command& command, const QString& text,
                                QObject* parent) const {
    auto* action = new QAction(text, parent);
    const int id = command.id;
    action->setObjectName(QString::number(id));
    if (!command.prompt.isEmpty())
        action->setStatusTip(command.prompt);
    if (!command.tooltip.isEmpty())
        action->setToolTip(command.tooltip);
    // A lookup may make the action; running the command is no change to the table itself.
    auto* self = const_cast<CommandTable*>(this);
    QObject::connect(action, &QAction::triggered, action, [self, id] { self->Run(id); });
    return action;
}

QAction* CommandTable::MakeAction(Entry& entry) const {
    const Command& command = entry.command;
    // A command without a text has no menu item to show a hint in.
    const QString hint = m_hint && !command.text.isEmpty() ? m_hint(command) : QString();
    QAction* action = MakeItem(
        command, hint.isEmpty() ? command.text : command.text + QChar('\t') + hint, m_owner);
    // A toolbar button names its command by its text alone, without the menu's key hint.
    if (command.tooltip.isEmpty() && !hint.isEmpty())
        action->setToolTip(QAction(command.text).toolTip());
    if (!command.icon.isNull())
        action->setIcon(command.icon);
    // Such a window's faces belong to its toolbar buttons; its menus show none.
    action->setIconVisibleInMenu(!m_accelerators);
    // Outside accelerator mode, window keys live on the action itself, which must be added to the
    // owner for them to fire anywhere in it.
    if (!m_accelerators && !command.keys.isEmpty() && command.keyScope == KeyScope::Window) {
        action->setShortcuts(command.keys);
        m_owner->addAction(action);
    }
    entry.action = action;
    return action;
}

QAction* CommandTable::AddItem(QWidget* menu, int id, const QString& text) const {
    const auto it = m_commands.find(id);
    if (it == m_commands.end())
        return nullptr;
    QAction* item = MakeItem(it->second.command, text, menu);
    it->second.items.emplace_back(item);
    menu->addAction(item);
    return item;
}

void CommandTable::SetUpdate(int id, std::function<void(CmdUI&)> update) {
    if (const auto it = m_commands.find(id); it != m_commands.end())
        it->second.command.update = std::move(update);
}

QAction* CommandTable::Action(int id) const {
    const auto it = m_commands.find(id);
    if (it == m_commands.end() || !m_owner)
        return nullptr;
    // The first call makes the action and stores it in the entry; later calls return that same
    // action.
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
    // Without a rule, ui keeps its defaults: enabled and not checkable.
    return ui;
}

bool CommandTable::Run(int id) {
    const auto it = m_commands.find(id);
    if (it == m_commands.end() || !Query(id).enabled)
        return false;
    if (m_beforeRun)
        m_beforeRun(it->second.command);
    // The handler may rebuild the window's menus; it runs from a copy.
    const std::function<void()> handler = it->second.command.handler;
    if (handler)
        handler();
    if (m_afterRun)
        m_afterRun();
    return true;
}

bool CommandTable::RunFocusedViewKey(int key) {
    for (const auto& [id, entry] : m_commands) {
        const Command& command = entry.command;
        if (command.keyScope != KeyScope::FocusedView)
            continue;
        // Only the first key combination of each sequence is compared, and key() strips its
        // modifiers.
        const bool binds =
            std::any_of(command.keys.begin(), command.keys.end(),
                        [key](const QKeySequence& keys) { return keys[0].key() == key; });
        if (binds) {
            // The first matching row in number order wins, and the key counts as handled even when
            // Run refuses a disabled command.
            Run(id);
            return true;
        }
    }
    return false;
}

void CommandTable::Update() {
    for (auto& [id, entry] : m_commands) {
        if (entry.action)
            ShowState(entry.command, entry.action);
        // Items whose menus were destroyed hold null QPointers and are pruned before any is
        // touched.
        std::erase_if(entry.items, [](const QPointer<QAction>& item) { return item.isNull(); });
        for (const QPointer<QAction>& item : entry.items)
            ShowState(entry.command, item);
    }
}

void CommandTable::ShowState(const Command& command, QAction* action) const {
    const CmdUI ui = Query(command.id);
    action->setEnabled(ui.enabled);
    // Without a rule, the action's checkable state is left as it is.
    if (!command.update)
        return;
    action->setCheckable(ui.checkable);
    if (ui.checkable)
        action->setChecked(ui.checked);
}

void CommandTable::AddTo(QWidget* menu, const std::vector<int>& ids) const {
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
