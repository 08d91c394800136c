#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <vector>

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

// Where a command's keys work: anywhere in the owner window, or only where a view of the window
// has the focus, read as the view gets them whatever modifiers are held.
enum class KeyScope { Window, FocusedView };

// One command of a window: everything that makes it, in one row. Rows name their fields
// ({.id = ..., .text = ...}); the first five may also be given in order.
struct Command {
    int id = 0;
    // The menu text; a menu shows the key hint after it.
    QString text = {};
    QList<QKeySequence> keys = {};
    std::function<void()> handler = {};
    // Sets the enable and check state; a command without one is always enabled.
    std::function<void(CmdUI&)> update = {};
    // The status-bar prompt while the pointer is on its item or button.
    QString prompt = {};
    QString tooltip = {};
    // The face of its toolbar button.
    QIcon icon = {};
    // The menu's own spelling of the keys, where the program writes them its own way or
    // where the item names a key another command binds; empty: the menu names the keys.
    QString keyText = {};
    // It may run while a mouse gesture goes on, without ending it first.
    bool keepsGesture = false;
    KeyScope keyScope = KeyScope::Window;
};

// How a window writes a command's keys in its menus, where it does not leave that to the toolkit.
using MenuKeyHint = std::function<QString(const Command&)>;

// A window's commands by number, each with one action that menus and toolbars share, made
// when first asked for. The action carries the number as its object name, so tests reach a
// command by its number; a command's keys work wherever the owner window has the focus, those
// of a focused view only where the view passes them on. A table without an owner makes no
// actions and binds no keys.
class CommandTable {
public:
    explicit CommandTable(QWidget* owner) : m_owner(owner) {}
    // A window whose keys are an accelerator table: each key stays bound to the owner whatever
    // its command's state, and the command's rule is asked when the key is pressed. Menus show
    // the keys as the hint writes them after a tab, and no faces: those are its buttons'.
    CommandTable(QWidget* owner, MenuKeyHint hint)
        : m_owner(owner), m_hint(std::move(hint)), m_accelerators(true) {}
    // The actions run the commands of this very table.
    CommandTable(const CommandTable&) = delete;
    CommandTable& operator=(const CommandTable&) = delete;

    // Adds the row. A number the table already holds keeps its first row: the later one is
    // refused and its number listed in RepeatedIds, which the programs' tests check empty.
    void Add(Command command);
    // The numbers Add was given again, in the order it refused them.
    const std::vector<int>& RepeatedIds() const { return m_repeatedIds; }
    // Gives a command added elsewhere (a shared set) this window's own update rule.
    void SetUpdate(int id, std::function<void(CmdUI&)> update);
    // The command's action; nullptr for an unknown command or a table without an owner.
    QAction* Action(int id) const;
    // The command's row; nullptr for an unknown command.
    const Command* Find(int id) const;
    // Every row, by number.
    std::vector<const Command*> All() const;

    // The state the command's update rule gives it now; an unknown command is disabled.
    CmdUI Query(int id) const;
    // Runs the command when its rule allows; false when it is unknown or disabled. The rule
    // is asked first; then the window's step before any command, the handler and the
    // window's step after it run in that order.
    bool Run(int id);
    // What the window does before a command its rule allowed: end a gesture, say.
    void SetBeforeRun(std::function<void(const Command&)> step) { m_beforeRun = std::move(step); }
    // What the window does after every command: show the new states, say.
    void SetAfterRun(std::function<void()> step) { m_afterRun = std::move(step); }
    // Runs the command whose key a focused view got, whatever modifiers were held; false when
    // no such command binds the key.
    bool RunFocusedViewKey(int key);
    // Gives every action and item the state of its command's rule.
    void Update();

    // Adds the commands' actions in order to a menu or toolbar; 0 stands for a separator.
    void AddTo(QWidget* menu, const std::vector<int>& ids) const;
    // Adds to a menu an item of its own text that runs the command and takes its state: an
    // item that names its command in its own way, or an entry of a list the menu fills. It
    // goes with the menu.
    QAction* AddItem(QWidget* menu, int id, const QString& text) const;

private:
    struct Entry {
        Command command;
        QAction* action = nullptr;
        // Items of their own text, in menus that may be gone.
        std::vector<QPointer<QAction>> items;
    };

    QAction* MakeAction(Entry& entry) const;
    QAction* MakeItem(const Command& command, const QString& text, QObject* parent) const;
    void BindAccelerators(const Command& command);
    void ShowState(const Command& command, QAction* action) const;

    QWidget* m_owner;
    MenuKeyHint m_hint;
    bool m_accelerators = false;
    std::function<void(const Command&)> m_beforeRun;
    std::function<void()> m_afterRun;
    // Actions are made on demand, from const lookups too.
    mutable std::map<int, Entry> m_commands;
    std::vector<int> m_repeatedIds;
};

} // namespace platform
