#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <map>

class QAction;
class QWidget;

namespace platform {

// The state an update rule gives a command's menu item and toolbar button.
struct CmdUI {
    bool enabled = true;
    bool checkable = false;
    bool checked = false;

    void Enable(bool on) { enabled = on; }
    void SetCheck(bool on) {
        checkable = true;
        checked = on;
    }
};

// A command's keys: the usual one and, where the platform has it, its older alternative.
inline QList<QKeySequence> Keys(QKeySequence first, QKeySequence second = {}) {
    return second.isEmpty() ? QList<QKeySequence>{first} : QList<QKeySequence>{first, second};
}

// One command of a window: its number, menu text, keys, what it does and when it may.
struct Command {
    Command(int id, QString text, QList<QKeySequence> keys = {}, std::function<void()> handler = {},
            std::function<void(CmdUI&)> update = {})
        : id(id), text(std::move(text)), keys(std::move(keys)), handler(std::move(handler)),
          update(std::move(update)) {}

    int id;
    QString text;
    QList<QKeySequence> keys;
    std::function<void()> handler;
    // Sets the enable and check state; a command without one is always enabled.
    std::function<void(CmdUI&)> update;
};

// A window's commands by number, each with one action that menus and toolbars share, made
// when first asked for. The action carries the number as its object name, so tests reach a
// command by its number; a command's keys work wherever the owner window has the focus.
class CommandTable {
public:
    explicit CommandTable(QWidget* owner) : m_owner(owner) {}
    // The actions run the commands of this very table.
    CommandTable(const CommandTable&) = delete;
    CommandTable& operator=(const CommandTable&) = delete;

    void Add(Command command);
    // Gives a command added elsewhere (a shared set) this window's own update rule.
    void SetUpdate(int id, std::function<void(CmdUI&)> update);
    // The command's action; nullptr for an unknown command.
    QAction* Action(int id) const;

    // The state the command's update rule gives it now; an unknown command is disabled.
    CmdUI Query(int id) const;
    // Runs the command when its rule allows; false when it is unknown or disabled.
    bool Run(int id);
    // Gives every action the state of its command's rule.
    void Update();

    // Adds the commands' actions in order to a menu or toolbar; 0 stands for a separator.
    void AddTo(QWidget* menu, std::initializer_list<int> ids) const;

private:
    struct Entry {
        Command command;
        QAction* action = nullptr;
    };

    QAction* MakeAction(Entry& entry) const;
    void ShowState(const Entry& entry) const;

    QWidget* m_owner;
    // Actions are made on demand, from const lookups too.
    mutable std::map<int, Entry> m_commands;
};

} // namespace platform
