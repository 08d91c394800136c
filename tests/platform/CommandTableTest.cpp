/*
 * Tests platform::CommandTable, which holds rows of id, text, keys, handler and an optional update
 * rule that fills a CmdUI, and turns them into QActions on an owner widget. Run and a triggered
 * action call the handler only when the rule leaves the command enabled; Update copies each rule's
 * enabled and checked state onto the actions, and Query reports it for an id. A table built with a
 * hint function binds keys as QShortcuts on the owner and writes the hint into menu text,
 * SetBeforeRun and SetAfterRun wrap each run, and Standard fills in common texts and keys by id.
 */
#include "platform/widgets/CommandTable.h"
#include "platform/widgets/StandardCommands.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QShortcut>
#include <QWidget>

using namespace platform;

namespace {

// A window with three commands: one always available, one whose rule follows a flag and
// checks it, and one the rule keeps disabled.
struct Window {
    Window() : table(&owner) {
        table.Add({1, QStringLiteral("&Open"), {QKeySequence(Qt::CTRL | Qt::Key_O)}, [this] {
                       ran.push_back(1);
                   }});
        table.Add({2,
                   QStringLiteral("Grid"),
                   {QKeySequence(Qt::CTRL | Qt::Key_G), QKeySequence(Qt::Key_F7)},
                   [this] { ran.push_back(2); },
                   [this](CmdUI& ui) {
                       // Calling SetCheck is what makes the action checkable; rows 1 and 3 never
                       // call it and stay uncheckable, as the Update test expects.
                       ui.Enable(on);
                       ui.SetCheck(on);
                   }});
        table.Add({3,
                   QStringLiteral("Undo"),
                   {},
                   [this] { ran.push_back(3); },
                   [](CmdUI& ui) { ui.Enable(false); }});
    }
    QWidget owner;
    CommandTable table;
    bool on = false;
    std::vector<int> ran;
};

class PlatformCommandTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication<QApplication>(); }
};

TEST_F(PlatformCommandTable, RunsACommandOnlyWhenItsRuleAllows) {
    const struct {
        int id;
        bool on;
        bool runs;
    } cases[] = {
        {1, false, true}, {2, false, false}, {2, true, true}, {3, true, false}, {99, true, false},
    };
    for (const auto& c : cases) {
        // A fresh Window per case, so ran holds at most the one id run here; 99 has no row and Run
        // returns false.
        Window w;
        w.on = c.on;
        EXPECT_EQ(w.table.Run(c.id), c.runs) << c.id;
        EXPECT_EQ(w.ran, c.runs ? std::vector<int>{c.id} : std::vector<int>{}) << c.id;
    }
}

TEST_F(PlatformCommandTable, TriggeringTheActionRunsTheCommand) {
    Window w;
    w.on = true;
    w.table.Action(2)->trigger();
    w.table.Action(1)->trigger();
    // Both triggers run straight away, so ran records the ids in trigger order.
    EXPECT_EQ(w.ran, (std::vector<int>{2, 1}));
    // The object name is the id in decimal, and the text keeps its & mnemonic marker.
    EXPECT_EQ(w.table.Action(2)->objectName(), QStringLiteral("2"));
    EXPECT_EQ(w.table.Action(1)->text(), QStringLiteral("&Open"));
}

TEST_F(PlatformCommandTable, UpdateGivesEachActionTheStateOfItsRule) {
    Window w;
    // Every action is asked for before the first Update, so each one exists to take the rule's
    // state.
    for (int id : {1, 2, 3})
        w.table.Action(id);
    const struct {
        bool on;
        int id;
        bool enabled, checkable, checked;
    } cases[] = {
        {false, 1, true, false, false},
        {false, 2, false, true, false},
        {true, 2, true, true, true},
        {true, 3, false, false, false},
    };
    for (const auto& c : cases) {
        w.on = c.on;
        w.table.Update();
        const QAction* action = w.table.Action(c.id);
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.id << c.on;
        EXPECT_EQ(action->isCheckable(), c.checkable) << c.id << c.on;
        EXPECT_EQ(action->isChecked(), c.checked) << c.id << c.on;
        const CmdUI ui = w.table.Query(c.id);
        EXPECT_EQ(ui.enabled, c.enabled);
        EXPECT_EQ(ui.checked, c.checked);
    }
    // An id with no row queries as disabled.
    EXPECT_FALSE(w.table.Query(99).enabled);
}

TEST_F(PlatformCommandTable, KeysWorkThroughTheOwnerWithoutAMenuItem) {
    Window w;
    EXPECT_EQ(w.table.Action(2)->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_G), QKeySequence(Qt::Key_F7)}));
    // A command with keys is reachable from the owner even when no menu shows it.
    EXPECT_TRUE(w.owner.actions().contains(w.table.Action(1)));
    EXPECT_TRUE(w.owner.actions().contains(w.table.Action(2)));
    // Row 3 has no keys, so it is not added to the owner's actions.
    EXPECT_FALSE(w.owner.actions().contains(w.table.Action(3)));
}

TEST_F(PlatformCommandTable, FillsAMenuInOrderWithSeparators) {
    Window w;
    QMenu menu;
    // A 0 in the id list stands for a separator; items follow the order of the ids given.
    w.table.AddTo(&menu, {1, 0, 3, 2});
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], w.table.Action(1));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2], w.table.Action(3));
    EXPECT_EQ(items[3], w.table.Action(2));
}

TEST_F(PlatformCommandTable, AnActionShowsItsRowsPromptTooltipAndFace) {
    QWidget owner;
    CommandTable table(&owner);
    QPixmap face(16, 16);
    face.fill(Qt::red);
    // The prompt becomes the action's status tip and the tooltip its tool tip.
    table.Add({.id = 7,
               .text = QStringLiteral("Zoom"),
               .prompt = QStringLiteral("Zooms in"),
               .tooltip = QStringLiteral("Zoom In (Z)"),
               .icon = QIcon(face)});
    const QAction* action = table.Action(7);
    EXPECT_EQ(action->statusTip(), QStringLiteral("Zooms in"));
    EXPECT_EQ(action->toolTip(), QStringLiteral("Zoom In (Z)"));
    EXPECT_FALSE(action->icon().isNull());
}

TEST_F(PlatformCommandTable, ATableWithoutOwnerRunsItsRowsButMakesNoActions) {
    // Without an owner no QAction is made, yet Run and Find still work on the rows.
    CommandTable table(nullptr);
    int ran = 0;
    table.Add({1, QStringLiteral("Grid"), {QKeySequence(Qt::Key_G)}, [&ran] { ++ran; }});
    EXPECT_EQ(table.Action(1), nullptr);
    EXPECT_TRUE(table.Run(1));
    EXPECT_EQ(ran, 1);
    ASSERT_NE(table.Find(1), nullptr);
    EXPECT_EQ(table.Find(1)->keys, QList<QKeySequence>{QKeySequence(Qt::Key_G)});
    EXPECT_EQ(table.Find(2), nullptr);
}

TEST_F(PlatformCommandTable, ARepeatedNumberKeepsTheFirstRowAndIsListed) {
    // A second row of a number used to replace the first without a word, leaving the first
    // row's action bound to its keys.
    Window w;
    QAction* open = w.table.Action(1);
    // A second row with id 1 is refused: the first row's text, action and handler stay in place.
    w.table.Add({1, QStringLiteral("Close"), {QKeySequence(Qt::CTRL | Qt::Key_W)}, [&w] {
                     w.ran.push_back(-1);
                 }});
    w.table.Add({3, QStringLiteral("Redo")});
    // The refused ids are listed in the order they were added, here 1 then 3.
    EXPECT_EQ(w.table.RepeatedIds(), (std::vector<int>{1, 3}));
    EXPECT_EQ(w.table.Action(1), open);
    EXPECT_EQ(w.table.Find(1)->text, QStringLiteral("&Open"));
    EXPECT_EQ(w.table.Find(3)->text, QStringLiteral("Undo"));
    open->trigger();
    EXPECT_EQ(w.ran, std::vector<int>{1});
    // Only rows 1 and 2 bound keys on the owner; the refused Close row added none.
    EXPECT_EQ(w.owner.actions().size(), 2) << "no action of the refused row";
    // A table without repeated ids reports an empty list.
    EXPECT_TRUE(Window().table.RepeatedIds().empty());
}

// A window whose keys are an accelerator table and whose menus write the hint themselves.
struct AcceleratorWindow {
    // The second constructor argument gives each row's hint text; here any row with keys gets
    // "key" and a row without keys gets an empty string.
    AcceleratorWindow()
        : table(&owner, [](const Command& command) {
              return command.keys.isEmpty() ? QString() : QStringLiteral("key");
          }) {
        table.Add({.id = 1,
                   .text = QStringLiteral("&Grid"),
                   .keys = {QKeySequence(Qt::Key_G)},
                   .handler = [this] { ran.push_back(1); },
                   .update = [this](CmdUI& ui) { ui.Enable(on); }});
        // Row 2 has a key and an icon but no text and no handler.
        table.Add({.id = 2, .keys = {QKeySequence(Qt::Key_F1)}, .icon = Face()});
        // The before hook records the negated id and the after hook records 0, so a full run of
        // row 1 leaves -1, 1, 0 in ran.
        table.SetBeforeRun([this](const Command& command) { ran.push_back(-command.id); });
        table.SetAfterRun([this] { ran.push_back(0); });
    }
    static QIcon Face() {
        QPixmap face(16, 16);
        face.fill(Qt::red);
        return QIcon(face);
    }
    // Returns the owner's QShortcut child bound to key, or nullptr when there is none.
    QShortcut* Shortcut(const QKeySequence& key) {
        for (QShortcut* shortcut : owner.findChildren<QShortcut*>())
            if (shortcut->key() == key)
                return shortcut;
        return nullptr;
    }
    QWidget owner;
    CommandTable table;
    bool on = false;
    std::vector<int> ran;
};

TEST_F(PlatformCommandTable, AcceleratorKeysStayBoundAndAskTheRuleWhenPressed) {
    AcceleratorWindow w;
    QShortcut* key = w.Shortcut(QKeySequence(Qt::Key_G));
    ASSERT_NE(key, nullptr);
    // In accelerator mode the key lives in a QShortcut on the owner, so the action carries no
    // shortcut of its own.
    EXPECT_TRUE(w.table.Action(1)->shortcuts().isEmpty())
        << "the key is the frame's, not the item's";
    w.table.Update();
    EXPECT_FALSE(w.table.Action(1)->isEnabled());
    // The shortcut stays enabled while the command is greyed; a press asks the rule instead, and
    // with on false nothing runs, not even the hooks.
    EXPECT_TRUE(key->isEnabled()) << "a greyed command keeps its key";
    emit key->activated();
    EXPECT_TRUE(w.ran.empty());
    w.on = true;
    emit key->activated();
    EXPECT_EQ(w.ran, (std::vector<int>{-1, 1, 0})) << "before, handler, after";
}

TEST_F(PlatformCommandTable, AcceleratorMenusWriteTheHintAndKeepFacesForTheToolbar) {
    AcceleratorWindow w;
    const QAction* grid = w.table.Action(1);
    // The menu text is the row text, a tab, then the hint.
    EXPECT_EQ(grid->text(), QStringLiteral("&Grid\tkey"));
    // The tool tip drops both the & marker and the hint.
    EXPECT_EQ(grid->toolTip(), QStringLiteral("Grid"))
        << "a button names its command without the hint";
    const QAction* help = w.table.Action(2);
    EXPECT_EQ(help->text(), QString()) << "no menu item, no hint";
    EXPECT_EQ(help->toolTip(), QString());
    EXPECT_FALSE(help->icon().isNull());
    // The icon is kept for the toolbar but hidden in menus.
    EXPECT_FALSE(help->isIconVisibleInMenu());
}

TEST_F(PlatformCommandTable, AnItemOfItsOwnTextRunsItsCommandAndGoesWithItsMenu) {
    AcceleratorWindow w;
    auto* menu = new QMenu;
    // AddItem puts an item with its own text into the menu and returns it, named by the id; an
    // unknown id gives nullptr.
    QAction* item = w.table.AddItem(menu, 1, QStringLiteral("&1 first"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(menu->actions(), QList<QAction*>{item});
    EXPECT_EQ(item->objectName(), QStringLiteral("1"));
    EXPECT_EQ(w.table.AddItem(menu, 99, QStringLiteral("none")), nullptr);
    // The item follows the rule on Update like the table's own actions.
    w.table.Update();
    EXPECT_FALSE(item->isEnabled());
    w.on = true;
    w.table.Update();
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(w.ran, (std::vector<int>{-1, 1, 0}));
    delete menu;
    // Update runs after the menu and its item are deleted, which the table has to survive.
    w.table.Update();
}

TEST_F(PlatformCommandTable, AFocusedViewsKeyRunsOnlyWhenTheViewPassesItOn) {
    for (const bool accelerators : {false, true}) {
        QWidget owner;
        // The same checks run for a plain table and for one built in accelerator mode with an
        // empty hint function.
        CommandTable table = accelerators ? CommandTable(&owner, {}) : CommandTable(&owner);
        std::vector<int> ran;
        table.Add({.id = 5,
                   .text = QStringLiteral("Turn"),
                   .keys = {QKeySequence(Qt::Key_R)},
                   .handler = [&ran] { ran.push_back(5); },
                   .keyScope = KeyScope::FocusedView});
        // A FocusedView row gets no owner action, no QShortcut and no shortcut on its action; only
        // RunFocusedViewKey with its key runs it, and another key returns false.
        EXPECT_TRUE(owner.actions().isEmpty());
        EXPECT_TRUE(owner.findChildren<QShortcut*>().isEmpty());
        EXPECT_TRUE(table.Action(5)->shortcuts().isEmpty());
        EXPECT_TRUE(table.RunFocusedViewKey(Qt::Key_R));
        EXPECT_FALSE(table.RunFocusedViewKey(Qt::Key_T));
        EXPECT_EQ(ran, std::vector<int>{5});
    }
}

TEST_F(PlatformCommandTable, AStandardRowTakesTheCommonTextAndKeysAndKeepsItsOwnFields) {
    int ran = 0;
    // Standard keeps the row's own handler and id and fills in the common text and both keys for
    // EditUndo.
    const Command undo = Standard({.id = Cmd::EditUndo, .handler = [&ran] { ++ran; }});
    EXPECT_EQ(undo.text, QStringLiteral("元に戻す(&U)"));
    EXPECT_EQ(undo.keys, Keys(Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace));
    undo.handler();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Standard({.id = Cmd::AppExit}).text, QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"));
    const Command own = Standard({.id = 7, .text = QStringLiteral("Own")});
    // Row 7 has no standard entry, so its own text is left as given.
    EXPECT_EQ(own.text, QStringLiteral("Own")) << "a number without a standard spelling";
}

} // namespace
