/*
 * Drives the editor's main window end to end: each test opens fixture cells through the
 * application, feeds mouse events, keys and command numbers to the active view, and answers
 * dialogs through m_answerDialog. The checks look at the cell's element list, the undo history,
 * the modified flag, the message boxes shown and rendered pixels. Points are given in logical
 * coordinates and turned into device pixels through the view's current mapping, so they hit the
 * same element at any zoom or scroll. Parameterised suites cross each floating gesture with a
 * command or view change that interrupts it, and cross Save As targets with new and saved
 * documents.
 */
#include "tests/editor/EditorTestSupport.h"

#include "editor/CChildFrame.h"
#include "editor/CCirvoDoc.h"
#include "editor/CCirvoView.h"
#include "editor/CDlgIconInput.h"
#include "editor/CDlgIconProperty.h"
#include "editor/CDlgLibPath.h"
#include "editor/CDlgReqEleSel.h"
#include "editor/CDlgSelectByName.h"
#include "editor/CDlgTerminal.h"
#include "editor/CDlgTextInput.h"
#include "editor/CMainFrame.h"
#include "editor/CPathDialog.h"
#include "editor/CommandIds.h"
#include "editor/MenuResources.h"
#include "model/CCircuit.h"
#include "model/CellFileWriter.h"
#include "model/Keywords.h"
#include "netlist/ui/CDlgNetSim.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/MachineLimit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <QWheelEvent>
#include <clocale>
#include <cstring>
#include <string>

namespace editor {

namespace {

// Reads the mapping at the moment of the call, so after a zoom or scroll the same logical point
// yields a different device pixel.
QPoint DeviceOf(const CCirvoView& view, int x, int y) {
    const platform::Point d = view.CurrentMapping().toDevice(platform::Point{x, y});
    return {d.x, d.y};
}

// One "x1 y1 x2 y2" entry per element of the kind, in list order, so a comparison checks order as
// well as coordinates; element kinds are compared against EditMode values.
QStringList ElementsOfKind(const model::CCircuit& cell, int kind) {
    QStringList out;
    for (const auto& e : cell.m_listElements)
        if (e->m_nKind == kind)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(e->m_pt1.x())
                       .arg(e->m_pt1.y())
                       .arg(e->m_pt2.x())
                       .arg(e->m_pt2.y());
    return out;
}

class EditorWindow : public EditorTest {
protected:
    // Null when start-up fails, which is why each caller asserts on the result before using the
    // view.
    CCirvoView* Open(const QString& fixture) {
        const QString path = Fixture(fixture);
        if (!m_app->InitInstance({path}, true))
            return nullptr;
        m_frame = m_app->MainFrame();
        return ShowMainWindow(*m_app);
    }

    // Used for presses, moves, releases and double clicks alike; the logical point is mapped at
    // send time.
    void Click(CCirvoView* view, QEvent::Type type, int x, int y,
               Qt::MouseButton button = Qt::LeftButton) {
        SendMouse(view->viewport(), type, button, DeviceOf(*view, x, y));
    }

    // The top cell, its buffer instance selected by a click.
    CCirvoView* OpenTopWithTheInstanceSelected() {
        // buf.trz must sit in the library folder before top.trz opens, since top holds an instance
        // of the cell buf.
        Fixture(QStringLiteral("buf.trz"));
        CCirvoView* view = Open(QStringLiteral("top.trz"));
        if (view) {
            // (100, 100) falls on that instance, so a press and release there leaves exactly one
            // element selected.
            Click(view, QEvent::MouseButtonPress, 100, 100);
            Click(view, QEvent::MouseButtonRelease, 100, 100);
        }
        return view;
    }

    // Set by Open; tests that call InitInstance themselves assign it.
    CMainFrame* m_frame = nullptr;
};

// Blue is not looked at, so black and dark blue both count as dark.
bool IsDark(QRgb pixel) {
    return qRed(pixel) < 100 && qGreen(pixel) < 100;
}

TEST_F(EditorWindow, OpensACellAndDrawsItsSchematicAndSymbol) {
    CCirvoView* view = Open(QStringLiteral("box.trz"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetViewKind(), model::ViewKind::Schema);
    // Cell name, four spaces, then the full path in parentheses.
    EXPECT_EQ(view->parentWidget()->windowTitle(),
              QStringLiteral("box    (%1)").arg(Folder() + QStringLiteral("box.trz")));

    // The grid is switched off through its command number, so the samples see only elements.
    ASSERT_TRUE(m_frame->RunCommand(Cmd::Grid));
    EXPECT_FALSE(view->ShowsGrid());
    // at() captures image by reference, so the reassignment after switching views is what the
    // later samples read.
    QImage image = view->RenderScreenImage();
    auto at = [&](int x, int y) {
        const QPoint d = DeviceOf(*view, x, y);
        return image.pixel(d);
    };
    EXPECT_TRUE(IsDark(at(100, 0))) << "top edge of the rectangle";
    EXPECT_TRUE(IsDark(at(0, 50))) << "left edge of the rectangle";
    // Pure white inside the rectangle holds only because the grid was turned off.
    EXPECT_EQ(at(100, 50), qRgb(255, 255, 255)) << "inside the rectangle";
    // (50, 200) lies on the fixture's wire from (0, 200) to (100, 200), which is drawn blue.
    const QRgb wire = at(50, 200);
    EXPECT_GT(qBlue(wire), 150);
    EXPECT_LT(qRed(wire), 100);

    ASSERT_TRUE(m_frame->RunCommand(Cmd::ViewSymbol));
    EXPECT_EQ(view->GetViewKind(), model::ViewKind::Symbol);
    image = view->RenderScreenImage();
    // (20, 0) lies on the symbol's line from (0, 0) to (40, 0).
    EXPECT_TRUE(IsDark(at(20, 0))) << "the symbol's line";
    ASSERT_TRUE(m_frame->RunCommand(Cmd::ViewSchema));
    EXPECT_EQ(view->GetViewKind(), model::ViewKind::Schema);
    // Opening the cell and switching views showed no message box.
    EXPECT_TRUE(m_messages.shown().empty());
}

TEST_F(EditorWindow, DragsARectangleCommitsItAndUndoesIt) {
    CCirvoView* view = Open(QStringLiteral("box.trz"));
    ASSERT_NE(view, nullptr);
    CCirvoDoc* doc = view->GetDocument();
    ASSERT_TRUE(m_frame->RunCommand(Cmd::DrawRect));
    // While the draw mode is active its command reports itself checked, and a freshly opened cell
    // has nothing to undo.
    EXPECT_TRUE(m_frame->QueryCommand(Cmd::DrawRect).checked);
    EXPECT_FALSE(m_frame->QueryCommand(Cmd::EditUndo).enabled);

    // The press at (21, 29) snaps to the grid point (20, 30).
    Click(view, QEvent::MouseButtonPress, 21, 29);
    Click(view, QEvent::MouseMove, 120, 80);
    // The second pair is the size so far: the move to (120, 80) gives 120 − 20 = 100 and 80 − 30 =
    // 50; the frame's cursor pane shows the same text.
    EXPECT_EQ(view->StatusText(), QStringLiteral("Rect (20, 30) - (100, 50)"));
    EXPECT_EQ(m_frame->CursorPaneText(), view->StatusText());
    Click(view, QEvent::MouseMove, 139, 91);
    // The release is at (120, 80) yet the rectangle ends at (140, 90), snapped from the last move
    // to (139, 91): the end point comes from the last move, not from the release.
    Click(view, QEvent::MouseButtonRelease, 120, 80);
    const model::CCircuit& cell = *doc->m_pCircuit;
    // The fixture's rectangle stays first and the new one is appended.
    EXPECT_EQ(ElementsOfKind(cell, model::EditMode::Rect),
              QStringList({QStringLiteral("0 0 200 100"), QStringLiteral("20 30 140 90")}));
    // Finishing a rectangle drops back to Select and marks the document modified.
    EXPECT_EQ(view->GetEditMode(), model::EditMode::Select);
    EXPECT_TRUE(doc->IsModified());
    // The edit stamps come from m_system: the date in slash form and the editor as user@machine.
    EXPECT_EQ(cell.m_mapInfo.Lookup(QStringLiteral("$MDATE"))->toStdString(), "2024/02/03");
    EXPECT_EQ(cell.m_mapInfo.Lookup(QStringLiteral("$EDITOR"))->toStdString(), "alice@bench");

    // One undo step removes just the new rectangle.
    ASSERT_TRUE(m_frame->RunCommand(Cmd::EditUndo));
    EXPECT_EQ(ElementsOfKind(*doc->m_pCircuit, model::EditMode::Rect),
              QStringList({QStringLiteral("0 0 200 100")}));
}

TEST_F(EditorWindow, RectangleDragThatEndsAtItsStartAddsNothing) {
    CCirvoView* view = Open(QStringLiteral("box.trz"));
    ASSERT_NE(view, nullptr);
    m_frame->RunCommand(Cmd::DrawRect);
    Click(view, QEvent::MouseButtonPress, 40, 40);
    // (40, 40) and (41, 39) snap to the same grid point, so the drag has no size.
    Click(view, QEvent::MouseButtonRelease, 41, 39);
    EXPECT_EQ(ElementsOfKind(*view->GetDocument()->m_pCircuit, model::EditMode::Rect).size(), 1);
    // The mode stays Rect for another try, and since nothing was added the document is unmodified.
    EXPECT_EQ(view->GetEditMode(), model::EditMode::Rect);
    EXPECT_FALSE(view->GetDocument()->IsModified());
}

TEST_F(EditorWindow, DrawsAWireAsTwoLegsOnTheGrid) {
    CCirvoView* view = Open(QStringLiteral("box.trz"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(m_frame->RunCommand(Cmd::DrawWire));
    // Points come from the mouse movement: a press adds where the mouse last moved to.
    Click(view, QEvent::MouseButtonPress, 300, 1);
    // (300, 1) snaps to (300, 0), the wire's first vertex.
    Click(view, QEvent::MouseButtonRelease, 300, 1);
    Click(view, QEvent::MouseMove, 350, 20);
    // The last move, (399, 51), snaps to (400, 50) and becomes the next vertex.
    Click(view, QEvent::MouseMove, 399, 51);
    Click(view, QEvent::MouseButtonPress, 400, 50);
    Click(view, QEvent::MouseButtonRelease, 400, 50);
    EXPECT_TRUE(view->HasCapture()) << "a line or wire holds the capture between its vertices";
    // A double click ends the wire and releases the capture.
    Click(view, QEvent::MouseButtonDblClick, 401, 49);
    Click(view, QEvent::MouseButtonRelease, 401, 49);
    const QStringList wires =
        ElementsOfKind(*view->GetDocument()->m_pCircuit, model::EditMode::Wire);
    EXPECT_TRUE(wires.contains(QStringLiteral("300 0 400 0"))) << wires.join('|').toStdString();
    EXPECT_TRUE(wires.contains(QStringLiteral("400 0 400 50"))) << wires.join('|').toStdString();
    // Three wires: the fixture's one plus the two legs, horizontal from (300, 0) to (400, 0) and
    // then vertical down to (400, 50).
    EXPECT_EQ(wires.size(), 3);
    EXPECT_EQ(view->GetEditMode(), model::EditMode::Select);
    EXPECT_FALSE(view->HasCapture());
}

TEST_F(EditorWindow, SavesTheEditedCellWithItsStamps) {
    // Numbers in the file never follow the user's locale.
    DecimalCommaLocale comma;
    // The test needs a locale whose decimal separator is a comma; without one it is skipped, not
    // failed.
    if (!comma.active())
        GTEST_SKIP() << DecimalCommaLocale::missingNote;
    CCirvoView* view = Open(QStringLiteral("box.trz"));
    ASSERT_NE(view, nullptr);
    m_frame->RunCommand(Cmd::DrawRect);
    // A rectangle with negative corners, so the saved text must carry minus signs written in the
    // file's own number format.
    Click(view, QEvent::MouseButtonPress, -50, -50);
    Click(view, QEvent::MouseMove, -10, -20);
    Click(view, QEvent::MouseButtonRelease, -10, -20);
    ASSERT_TRUE(m_frame->RunCommand(Cmd::FileSave));
    EXPECT_FALSE(view->GetDocument()->IsModified());
    // The whole file is compared: the three stamp records, then the elements in list order with
    // the new rectangle last, each line ending in a space and a newline.
    EXPECT_EQ(ReadText(Folder() + QStringLiteral("box.trz")),
              QStringLiteral("Info $EDITOR alice@bench\n"
                             "Info $MDATE 2024/02/03\n"
                             "Info $MTIME 14:05:09\n"
                             "Schema Rect {0 0} {200 100} \n"
                             "Schema Wire {0 200} {100 200} \n"
                             "Symbol Line {0 0} {40 0} \n"
                             "Schema Rect {-50 -50} {-10 -20} \n"));
    EXPECT_TRUE(m_messages.shown().empty());
}

TEST_F(EditorWindow, PlacesATextThroughItsDialogAndDropsItWithAClick) {
    CCirvoView* view = Open(QStringLiteral("box.trz"));
    ASSERT_NE(view, nullptr);
    // Fills the text field, picks the radio button that the checks later find as CenterRight, and
    // accepts; any other dialog is rejected.
    m_answerDialog = [](QDialog& dialog) {
        auto* text = dynamic_cast<CDlgTextInput*>(&dialog);
        if (!text)
            return int(QDialog::Rejected);
        text->Control<QLineEdit>(1000)->setText(QStringLiteral("OUT"));
        text->Control<QRadioButton>(1077)->setChecked(true);
        dialog.accept();
        return dialog.result();
    };
    ASSERT_TRUE(m_frame->RunCommand(Cmd::InsertText));
    // After the dialog the text floats at the pointer with the capture held.
    EXPECT_EQ(view->GetEditMode(), model::EditMode::Text);
    EXPECT_TRUE(view->HasCapture());
    Click(view, QEvent::MouseMove, 60, 150);
    // The move fixes where the text goes; the press then drops it there.
    Click(view, QEvent::MouseButtonPress, 60, 150);
    const model::CCircuit& cell = *view->GetDocument()->m_pCircuit;
    const model::CCirvoElement* text = cell.m_listElements.back().get();
    EXPECT_EQ(text->m_nKind, model::EditMode::Text);
    EXPECT_EQ(text->m_strText, QStringLiteral("OUT"));
    // The anchor comes from the radio button checked in the dialog.
    EXPECT_EQ(text->m_nAnchor, model::TextAnchor::CenterRight);
    EXPECT_EQ(text->m_ptOrigin, QPoint(60, 150));
    EXPECT_EQ(view->GetEditMode(), model::EditMode::Select);
    EXPECT_TRUE(view->GetDocument()->IsModified());
}

TEST_F(EditorWindow, TextDialogInsistsOnTextAndAnchor) {
    ensureApplication<QApplication>();
    CDlgTextInput dlg;
    dlg.OnInitDialog();
    // The first accept, with empty text, is refused with the first message; the second has text
    // but no anchor and is refused with the second.
    dlg.accept();
    dlg.Control<QLineEdit>(1000)->setText(QStringLiteral("A"));
    dlg.accept();
    EXPECT_EQ(m_messages.shownTexts(),
              QStringList({QStringLiteral("テキストを入力してください"),
                           QStringLiteral("テキストの配置基準を設定してください")}));
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
}

TEST_F(EditorWindow, SelectsWithABandAndMovesTheSelection) {
    CCirvoView* view = Open(QStringLiteral("box.trz"));
    ASSERT_NE(view, nullptr);
    CCirvoDoc* doc = view->GetDocument();
    // A band over the rectangle's left edge only touches the rectangle.
    Click(view, QEvent::MouseButtonPress, -10, 40);
    // The band from (−10, 40) to (10, 60) crosses only the rectangle's left edge at x = 0; the
    // wire at y = 200 lies outside it.
    Click(view, QEvent::MouseMove, 10, 60);
    Click(view, QEvent::MouseButtonRelease, 10, 60);
    const model::CCircuit& cell = *doc->m_pCircuit;
    // Selection counts in the schematic view only.
    ASSERT_EQ(cell.CountSelected(model::ViewKind::Schema), 1);
    // A selection change is an undo step but not an edit, so the document stays unmodified.
    EXPECT_TRUE(doc->CanUndo());
    EXPECT_FALSE(doc->IsModified());

    // A press on the selected rectangle's edge at (0, 50) starts a move instead of a new band.
    Click(view, QEvent::MouseButtonPress, 0, 50);
    EXPECT_EQ(view->GetEditMode(), model::EditMode::Move);
    // The drag from (0, 50) to (30, 70) moves by (30, 20), so (0, 0)–(200, 100) becomes (30,
    // 20)–(230, 120).
    Click(view, QEvent::MouseMove, 30, 70);
    Click(view, QEvent::MouseButtonRelease, 30, 70);
    EXPECT_EQ(ElementsOfKind(cell, model::EditMode::Rect),
              QStringList({QStringLiteral("30 20 230 120")}));
    EXPECT_TRUE(doc->IsModified());
}

// Generating the symbol with K used to leave the document unmodified and without an undo
// step, so closing asked nothing and the symbol was lost.
TEST_F(EditorWindow, GeneratingTheSymbolIsAnEditThatCanBeUndoneAndIsAskedAboutOnClose) {
    // The pin cells sit in the library folder so that the symbol generated for amp can refer to
    // them.
    Fixture(QStringLiteral("input.trz"));
    Fixture(QStringLiteral("output.trz"));
    CCirvoView* view = Open(QStringLiteral("amp.trz"));
    ASSERT_NE(view, nullptr);
    CCirvoDoc* doc = view->GetDocument();
    const auto terminals = [doc] {
        return ElementsOfKind(*doc->m_pCircuit, model::EditMode::Terminal).size();
    };
    // The answer is queued before the key, so the question about the missing symbol gets Yes.
    m_messages.answer(platform::MsgAnswer::Yes);
    QTest::keyClick(view->viewport(), Qt::Key_K);
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_TRUE(m_messages.shown()[0].text.startsWith(QStringLiteral("シンボルが未定義です。")));
    EXPECT_EQ(view->GetViewKind(), model::ViewKind::Symbol);
    // Two terminals were generated; the view switched to the symbol.
    EXPECT_EQ(terminals(), 2);
    EXPECT_TRUE(doc->IsModified());
    // Generating the symbol is one undo step, so the history head moves from 0 to 1.
    EXPECT_EQ(doc->UndoHistory().Head(), 1);

    m_messages.answer(platform::MsgAnswer::Cancel);
    // Cancel on the save question keeps the document open and CloseDocument reports false.
    EXPECT_FALSE(m_app->CloseDocument(doc, true));
    ASSERT_EQ(m_messages.shown().size(), 2u);
    EXPECT_TRUE(m_messages.shown()[1].text.endsWith(QStringLiteral(" への変更を保存しますか?")));

    // Undoing that one step takes both terminals away again.
    doc->OnEditUndo();
    EXPECT_EQ(terminals(), 0);
}

TEST_F(EditorWindow, RefusesASameNamedCellFromAnotherFolderWhileItIsEdited) {
    // Here top is the path of buf.trz in the temporary folder, the cell opened first.
    const QString top = Fixture(QStringLiteral("buf.trz"));
    ASSERT_TRUE(m_app->InitInstance({top}, false));
    QDir().mkpath(Folder() + QStringLiteral("other"));
    const QString other = Folder() + QStringLiteral("other/buf.trz");
    QFile::copy(QStringLiteral(TEST_DATA_DIR "/other/buf.trz"), other);
    m_messages.answer(platform::MsgAnswer::Ok);
    // A second cell named buf from another folder is refused while the first is open; the message
    // names the path of the open one, and the document count stays at one.
    EXPECT_EQ(m_app->OpenDocumentFile(other), nullptr);
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_TRUE(m_messages.shown()[0].text.contains(top));
    EXPECT_EQ(m_app->Documents().size(), 1u);
}

TEST_F(EditorWindow, ClosingAnEditedCellRestoresItFromItsFileAndSweepsTheCache) {
    Fixture(QStringLiteral("buf.trz"));
    CCirvoView* view = Open(QStringLiteral("top.trz"));
    ASSERT_NE(view, nullptr);
    CCirvoDoc* doc = view->GetDocument();
    // Opening top loaded buf into the shared cell cache as the instance's cell.
    model::CellCache& cache = m_app->Context().cellCache;
    EXPECT_NE(cache.Lookup(QStringLiteral("buf")), nullptr);
    m_frame->RunCommand(Cmd::SelectAll);
    m_frame->RunCommand(Cmd::Delete);
    EXPECT_TRUE(doc->IsModified());
    // The second argument false closes without a save question, even though the document is
    // modified.
    ASSERT_TRUE(m_app->CloseDocument(doc, false));
    // Closing takes the document's own cell out of the cache at once.
    EXPECT_EQ(cache.Lookup(QStringLiteral("top")), nullptr);
    // The instance's cell was referenced by top when the sweep ran; the next sweep takes it.
    EXPECT_NE(cache.Lookup(QStringLiteral("buf")), nullptr);
    // With top gone, nothing refers to buf any more, so this sweep removes it.
    m_app->SweepCellCache();
    EXPECT_EQ(cache.Lookup(QStringLiteral("buf")), nullptr);
    EXPECT_TRUE(m_messages.shown().empty());
}

TEST_F(EditorWindow, EntersTheCellOfASelectedInstanceAndReturns) {
    Fixture(QStringLiteral("buf.trz"));
    CCirvoView* view = Open(QStringLiteral("top.trz"));
    ASSERT_NE(view, nullptr);
    CCirvoDoc* top = view->GetDocument();
    // Entering a child needs a selected instance.
    EXPECT_FALSE(m_frame->QueryCommand(Cmd::EnterChild).enabled);
    Click(view, QEvent::MouseButtonPress, 100, 100);
    Click(view, QEvent::MouseButtonRelease, 100, 100);
    ASSERT_TRUE(m_frame->RunCommand(Cmd::EnterChild));
    CCirvoDoc* child = m_frame->ActiveDocument();
    ASSERT_NE(child, top);
    // The child opens as a document of its own, titled by the cell name.
    EXPECT_EQ(child->GetTitle(), QStringLiteral("buf"));
    // The child remembers the parent's path, and its hierarchy text starts with the arrow that
    // joins it to the parent.
    EXPECT_EQ(child->m_strParentPath, Folder() + QStringLiteral("top.trz"));
    EXPECT_TRUE(child->m_strHierarchyText.startsWith(QStringLiteral(" -> ")));
    // A child entered from an instance is kept out of the recent-file list.
    EXPECT_FALSE(m_app->IsRecentFile(Folder() + QStringLiteral("buf.trz")));
    ASSERT_TRUE(m_frame->RunCommand(Cmd::ReturnToParent));
    EXPECT_EQ(m_frame->ActiveDocument(), top);
}

} // namespace

namespace {

TEST_F(EditorWindow, LibraryPathDialogReordersRenamesAndStoresTheSets) {
    // Three named sets are written before the application starts so that it reads them; set 0
    // keeps the folder SetUp stored.
    model::EditorProfile profile(m_dir.filePath(QStringLiteral("cirvo.ini")));
    profile.WriteInt(QStringLiteral("LibPath"), QStringLiteral("NumLibGroup"), 3);
    for (int i = 0; i < 3; ++i)
        profile.WriteString(QStringLiteral("LibPath"), QStringLiteral("NameLib%1").arg(i),
                            QStringLiteral("set%1").arg(i));
    ASSERT_NE(Open(QStringLiteral("box.trz")), nullptr);
    m_messages.answer(platform::MsgAnswer::Ok);
    m_answerDialog = [](QDialog& dialog) {
        auto* dlg = dynamic_cast<CDlgLibPath*>(&dialog);
        if (!dlg)
            return int(QDialog::Rejected);
        auto* tabs = dlg->Control<QTabBar>(1066);
        // Picking the third tab brings that set to the front, which is why tab 0 then reads set2.
        tabs->setCurrentIndex(2);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("set2"));
        dlg->AddFolder(QStringLiteral("/lib"));
        // "/LIB/" counts as the folder already added as "/lib", so the list holds two entries, not
        // three.
        dlg->AddFolder(QStringLiteral("/LIB/"));
        dlg->AddFolder(QStringLiteral("/other"));
        auto* list = dlg->Control<QListWidget>(1002);
        EXPECT_EQ(list->count(), 2);
        list->setCurrentRow(1);
        // Moving the second folder up puts "/other/" first; folders are kept with a trailing
        // slash.
        dlg->OnUp();
        EXPECT_EQ(list->currentRow(), 0);
        auto* name = dlg->Control<QLineEdit>(1000);
        name->setText(QStringLiteral("main"));
        // The rename goes to the set in front, so tab 0 reads main.
        dlg->OnChangeSetName();
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("main"));
        dialog.accept();
        return dialog.result();
    };
    ASSERT_TRUE(m_frame->RunCommand(Cmd::LibPath));
    const model::LibPathSets& sets = m_app->Context().libPathSets;
    // The chosen set is now first, renamed, and the old first set follows it.
    ASSERT_EQ(sets.size(), 3);
    EXPECT_EQ(sets[0].m_strName, QStringLiteral("main"));
    EXPECT_EQ(sets[0].m_listFolders, QStringList({"/other/", "/lib/"}));
    EXPECT_EQ(sets[1].m_strName, QStringLiteral("set0"));
    // The sets are also written to the profile: NameLib0 is the first set's name, Lib1 the first
    // set's second folder, and Lib1-0 the second set's first folder, the one SetUp stored.
    EXPECT_EQ(profile.ReadString(QStringLiteral("LibPath"), QStringLiteral("NameLib0"), {}),
              QStringLiteral("main"));
    EXPECT_EQ(profile.ReadString(QStringLiteral("LibPath"), QStringLiteral("Lib1"), {}),
              QStringLiteral("/lib/"));
    EXPECT_EQ(profile.ReadString(QStringLiteral("LibPath"), QStringLiteral("Lib1-0"), {}),
              Folder());
    // Only the warning about changing library paths while a cell is open is shown; box.trz,
    // already read, is not reported again.
    ASSERT_EQ(m_messages.shownTexts().size(), 1) << "a cell read from a file is cached";
    EXPECT_TRUE(m_messages.shownTexts()[0].startsWith(QStringLiteral("回路図を開いた状態で")));
}

// The library paths, the text editor, the text font and the recent files were passed over
// without a word when the settings file could not be written, and were gone at the next start.
// Then "Unable To Write" came with every cell opened, child cell entered, settings OK and close
// of the netlist dialog: once in a run says it.
TEST_F(EditorWindow, SettingsThatCannotBeStoredAreReportedOncePerSession) {
    Fixture(QStringLiteral("buf.trz"));
    const QString top = Fixture(QStringLiteral("top.trz"));
    // Skips the test on a machine where permission bits are not enforced, since the test depends
    // on a write being refused.
    const HonouredFilePermissions rights;
    if (!rights.hold())
        SKIP_FOR_MACHINE_LIMIT(MachineLimit::FilePermissions);
    const QString ini = m_dir.filePath(QStringLiteral("cirvo.ini"));
    // The settings file becomes read-only, so every attempt to store a setting fails with EACCES.
    ASSERT_TRUE(QFile::setPermissions(ini, QFile::ReadOwner));
    const QString before = ReadText(ini);
    // The expected text joins the path and the system's message for EACCES on a second line.
    const QString unwritten = QStringLiteral("Unable To Write :") + ini + '\n' +
                              QString::fromLocal8Bit(std::strerror(EACCES));
    m_answerDialog = [](QDialog& dialog) {
        // The netlist dialog is closed with its own close button, found by the button's numeric
        // object name; every other dialog is accepted.
        if (auto* netSim = qobject_cast<netlist::CDlgNetSim*>(&dialog))
            netSim->findChild<QPushButton*>(QString::number(netlist::CDlgNetSim::IDC_CLOSE))
                ->click();
        else
            dialog.accept();
        return dialog.result();
    };
    // The start-up cell goes into the recent-file list, which lives in the same file.
    m_messages.answer(platform::MsgAnswer::Ok);
    CCirvoView* view = Open(QStringLiteral("top.trz"));
    ASSERT_NE(view, nullptr);
    // Opening the first cell already fails to store the recent-file list, and that failure is the
    // one report of the session.
    EXPECT_EQ(m_messages.shownTexts(), QStringList(unwritten));

    Click(view, QEvent::MouseButtonPress, 100, 100);
    Click(view, QEvent::MouseButtonRelease, 100, 100);
    ASSERT_TRUE(m_frame->RunCommand(Cmd::EnterChild));
    ASSERT_TRUE(m_frame->RunCommand(Cmd::ReturnToParent));
    // Queued for the library path dialog's warning about a cell being open.
    m_messages.answer(platform::MsgAnswer::Ok); // library paths changed with a cell open
    // Each of these commands stores settings; none of them may report the failure again.
    for (const int command : {Cmd::LibPath, Cmd::EditorReg, Cmd::Font, Cmd::NetSim}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(m_frame->RunCommand(command));
    }
    ASSERT_NE(m_app->OpenDocumentFile(Fixture(QStringLiteral("box.trz"))), nullptr);
    EXPECT_EQ(m_messages.shownTexts().filter(QStringLiteral("Unable To Write")),
              QStringList(unwritten));
    // Two messages in all: the single failure report and the library path warning.
    EXPECT_EQ(m_messages.shownTexts().size(), 2);
    // The recent-file list still holds the new cell in memory although it could not be stored.
    EXPECT_TRUE(m_app->IsRecentFile(Folder() + QStringLiteral("box.trz")));
    // Nothing reached the read-only file.
    EXPECT_EQ(ReadText(ini), before);
    EXPECT_FALSE(m_messages.hadUnexpected());
}

// A settings folder that could not be made was told with the reason of the write that
// followed ("No such file or directory"), or with none, instead of the folder's own.
TEST_F(EditorWindow, SettingsFolderThatCannotBeMadeIsToldWithItsReason) {
    const QString cell = Fixture(QStringLiteral("box.trz"));
    const HonouredFilePermissions rights;
    if (!rights.hold())
        SKIP_FOR_MACHINE_LIMIT(MachineLimit::FilePermissions);
    const QString locked = m_dir.filePath(QStringLiteral("locked"));
    // The settings file lies in a subfolder of locked, so writing it first means making that
    // subfolder.
    const QString ini = locked + QStringLiteral("/Orvalis/cirvo.ini");
    const QString told = QStringLiteral("Unable To Write :") + ini + '\n' +
                         QString::fromLocal8Bit(std::strerror(EACCES));
    const auto lock = [&] {
        QDir(locked + QStringLiteral("/Orvalis")).removeRecursively();
        // Read and execute but no write: the subfolder can neither stay nor be made again.
        ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    };
    const auto unlock = [&] {
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    const auto settingsBoxes = [&] {
        return m_messages.shownTexts().filter(QStringLiteral("Unable To Write"));
    };
    ASSERT_TRUE(QDir().mkpath(locked));

    {
        SCOPED_TRACE("the folder cannot be made at start-up");
        lock();
        // A fresh application whose settings file is in the folder that cannot be made.
        m_app = std::make_unique<CCirvoApp>(ini);
        m_messages.answer(platform::MsgAnswer::Ok); // no library path
        // The second Ok is for the report of the settings folder that could not be made.
        m_messages.answer(platform::MsgAnswer::Ok);
        ASSERT_TRUE(m_app->InitInstance({cell}, false));
        // The report names the settings file with the reason for the folder, EACCES.
        EXPECT_EQ(settingsBoxes(), QStringList(told));
    }
    {
        SCOPED_TRACE("the folder goes, then a setting is stored");
        unlock();
        m_app = std::make_unique<CCirvoApp>(ini);
        // The new application is not given the fixture's hook, so one is set that accepts every
        // dialog; the library path dialog then stores its settings on OK.
        m_app->execDialogHook = [](QDialog& dialog) {
            dialog.accept();
            return dialog.result();
        };
        m_messages.answer(platform::MsgAnswer::Ok); // no library path
        ASSERT_TRUE(m_app->InitInstance({cell}, false));
        // With the folder writable again, start-up adds no report.
        EXPECT_EQ(settingsBoxes(), QStringList(told)) << "none but the first run's";
        lock();
        // Answers the library path warning; the folder is locked again, so storing the paths
        // fails.
        m_messages.answer(platform::MsgAnswer::Ok);
        ASSERT_TRUE(m_app->MainFrame()->RunCommand(Cmd::LibPath));
        // The second report carries the same reason as the first.
        EXPECT_EQ(settingsBoxes(), QStringList({told, told}));
    }
    // The folder is made writable again so the temporary folder can be removed.
    unlock();
    EXPECT_FALSE(m_messages.hadUnexpected());
}

TEST_F(EditorWindow, CopyPutsAPictureOnTheClipboardAndPasteFloatsTheCopies) {
    CCirvoView* view = Open(QStringLiteral("box.trz"));
    ASSERT_NE(view, nullptr);
    // With nothing copied yet, Paste is disabled.
    EXPECT_FALSE(m_frame->QueryCommand(Cmd::EditPaste).enabled);
    m_frame->RunCommand(Cmd::SelectAll);
    ASSERT_TRUE(m_frame->RunCommand(Cmd::EditCopy));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The system clipboard gets an SVG picture and a bitmap, while the editor's own clipboard
    // keeps the two copied elements.
    EXPECT_TRUE(data->data(QStringLiteral("image/svg+xml")).contains("Trazel"));
    EXPECT_TRUE(data->hasImage());
    EXPECT_EQ(m_app->Context().clipboard.Elements().size(), 2u);

    // The pointer's last position is where the pasted copies start to float.
    Click(view, QEvent::MouseMove, 500, 500);
    ASSERT_TRUE(m_frame->RunCommand(Cmd::EditPaste));
    EXPECT_EQ(view->GetEditMode(), model::EditMode::Paste);
    Click(view, QEvent::MouseMove, 520, 500);
    Click(view, QEvent::MouseButtonPress, 520, 500);
    const model::CCircuit& cell = *view->GetDocument()->m_pCircuit;
    // Four elements in the schematic view: the two originals and the two dropped copies.
    EXPECT_EQ(cell.CountInView(model::ViewKind::Schema), 4);
    EXPECT_EQ(view->GetEditMode(), model::EditMode::Select);
}

TEST_F(EditorWindow, PrintsTheDrawingToAPdfPage) {
    CCirvoView* view = Open(QStringLiteral("box.trz"));
    ASSERT_NE(view, nullptr);
    // Screen resolution keeps the page scale close to the view's.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = Folder() + QStringLiteral("box.pdf");
    printer.setOutputFileName(pdf);
    view->Print(printer);
    // A file of over 500 bytes shows that a page with content was written.
    EXPECT_GT(QFileInfo(pdf).size(), 500);
}

TEST_F(EditorWindow, ShapeHandlesReshapeARectangleAndCommitOnLeaving) {
    CCirvoView* view = Open(QStringLiteral("box.trz"));
    ASSERT_NE(view, nullptr);
    CCirvoDoc* doc = view->GetDocument();
    // Press and release on the rectangle's top edge select it; the double click that follows opens
    // it for reshaping.
    Click(view, QEvent::MouseButtonPress, 100, 0);
    Click(view, QEvent::MouseButtonRelease, 100, 0);
    Click(view, QEvent::MouseButtonDblClick, 100, 0);
    Click(view, QEvent::MouseButtonRelease, 100, 0);
    ASSERT_EQ(view->GetEditMode(), model::EditMode::Modify);
    ASSERT_NE(view->EditingElement(), nullptr);
    // (200, 100) is the rectangle's far corner, dragged to (250, 150).
    Click(view, QEvent::MouseButtonPress, 200, 100);
    Click(view, QEvent::MouseMove, 250, 150);
    Click(view, QEvent::MouseButtonRelease, 250, 150);
    // The reshape shows in the element at once, but it is not yet an edit: the document stays
    // unmodified.
    EXPECT_EQ(ElementsOfKind(*doc->m_pCircuit, model::EditMode::Rect),
              QStringList({QStringLiteral("0 0 250 150")}));
    EXPECT_FALSE(doc->IsModified());
    // A press far from the element leaves Modify; only then is the reshape committed and the
    // document marked modified.
    Click(view, QEvent::MouseButtonPress, -300, -300);
    EXPECT_EQ(view->GetEditMode(), model::EditMode::Select);
    EXPECT_EQ(view->EditingElement(), nullptr);
    EXPECT_TRUE(doc->IsModified());
}

} // namespace

namespace {

TEST_F(EditorWindow, PlacesAnInstanceChosenFromTheLibraryFolder) {
    Fixture(QStringLiteral("buf.trz"));
    CCirvoView* view = Open(QStringLiteral("box.trz"));
    ASSERT_NE(view, nullptr);
    m_answerDialog = [this](QDialog& dialog) {
        auto* dlg = dynamic_cast<CDlgIconInput*>(&dialog);
        if (!dlg)
            return int(QDialog::Rejected);
        // The folder list opens on the library folder SetUp stored, and buf.trz must be listed
        // exactly once in it.
        auto* folders = dlg->Control<QListWidget>(1019);
        EXPECT_EQ(folders->currentItem() ? folders->currentItem()->text() : QString(), Folder());
        auto* cells = dlg->Control<QListWidget>(1002);
        const auto found = cells->findItems(QStringLiteral("buf.trz"), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (found.isEmpty())
            return int(QDialog::Rejected);
        cells->setCurrentItem(found.first());
        dialog.accept();
        return dialog.result();
    };
    ASSERT_TRUE(m_frame->RunCommand(Cmd::InsertIcon));
    EXPECT_EQ(view->GetEditMode(), model::EditMode::Icon);
    Click(view, QEvent::MouseMove, 150, 300);
    // Rotating while the instance floats turns it a quarter turn, R90, before it is placed.
    view->RotateMirrorSelection('R');
    Click(view, QEvent::MouseButtonPress, 150, 300);
    const model::CCircuit& cell = *view->GetDocument()->m_pCircuit;
    const model::CCirvoElement& placed = *cell.m_listElements.back();
    EXPECT_EQ(placed.m_nKind, model::EditMode::Icon);
    ASSERT_NE(placed.m_pCell, nullptr);
    EXPECT_EQ(placed.m_pCell->m_strCellName, QStringLiteral("buf"));
    // The instance is placed where the pointer last moved, and the folder it was chosen from is
    // kept on the document.
    EXPECT_EQ(placed.m_ptOrigin, QPoint(150, 300));
    EXPECT_EQ(placed.GetOrient(), QStringLiteral("R90"));
    EXPECT_EQ(view->GetDocument()->m_strLastIconFolder, Folder());
    EXPECT_EQ(view->GetEditMode(), model::EditMode::Select);
}

// Choosing the open cell itself used to place it inside itself (invisible without a symbol),
// and its netlist then called itself without end.
TEST_F(EditorWindow, RefusesToPlaceACellIntoItselfOrIntoACellItContains) {
    // ASSERT inside the lambda returns only from the lambda; a failed open leaves the file
    // unwritten.
    const auto write = [this](const QString& name, const QByteArray& text) {
        QFile file(Folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // A symbol terminal record, so every written cell has a symbol.
    const QByteArray port = "Symbol Terminal input {-40 0} R0  -name {A}\n";
    // The chain: holder holds ginv, deep holds holder, and beside holds buf, which does not hold
    // ginv.
    write(QStringLiteral("ginv.trz"), "Schema Wire {0 0} {20 0} \n" + port);
    write(QStringLiteral("holder.trz"), "Schema Icon ginv {0 0} R0 \n" + port);
    write(QStringLiteral("deep.trz"), "Schema Icon holder {0 0} R0 \n" + port);
    write(QStringLiteral("beside.trz"), "Schema Icon buf {0 0} R0 \n" + port);
    Fixture(QStringLiteral("buf.trz"));
    // ginv is the cell open for editing, so each choice is checked against it.
    ASSERT_TRUE(m_app->InitInstance({Folder() + QStringLiteral("ginv.trz")}, true));
    m_frame = m_app->MainFrame();
    CCirvoView* view = m_frame->ActiveView();
    const model::CCircuit& cell = *view->GetDocument()->m_pCircuit;

    // ginv itself and every cell that holds it, directly or through holder, would make ginv
    // contain itself; buf and beside would not.
    const struct {
        const char* file;
        bool refused;
    } cases[] = {
        {"ginv.trz", true}, {"holder.trz", true},  {"deep.trz", true},
        {"buf.trz", false}, {"beside.trz", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Counts taken before each case, so each case checks only its own messages and elements.
        const size_t elements = cell.m_listElements.size();
        const size_t shown = m_messages.shown().size();
        int result = -1;
        // result keeps what the dialog itself decided on accept; the refusal shows as Rejected
        // there.
        m_answerDialog = [&](QDialog& dialog) {
            auto* cells = dialog.findChild<QListWidget*>(QStringLiteral("1002"));
            cells->setCurrentItem(
                cells->findItems(QString::fromLatin1(c.file), Qt::MatchExactly).value(0));
            dialog.accept();
            result = dialog.result();
            // A refused choice leaves the dialog open for another one.
            return result == QDialog::Accepted ? result : int(QDialog::Rejected);
        };
        // RunCommand succeeds whether the choice is refused or accepted.
        ASSERT_TRUE(m_frame->RunCommand(Cmd::InsertIcon));
        EXPECT_EQ(result, c.refused ? QDialog::Rejected : QDialog::Accepted);
        const QStringList texts = m_messages.shownTexts().mid(qsizetype(shown));
        if (c.refused) {
            // The cell name is the file name up to its first dot, as in deep.trz giving deep.
            const QString placed = QString::fromLatin1(c.file).section(QChar('.'), 0, 0);
            EXPECT_EQ(texts, QStringList{QStringLiteral("セル %1 は回路図 ginv に配置できません。\n"
                                                        "ginv が自分自身を含むことになります。")
                                             .arg(placed)});
            // A refused choice leaves the cell as it was and the view in Select.
            EXPECT_EQ(view->GetEditMode(), model::EditMode::Select);
            EXPECT_EQ(cell.m_listElements.size(), elements);
        } else {
            EXPECT_TRUE(texts.isEmpty()) << texts.join(QChar('|')).toStdString();
            EXPECT_EQ(view->GetEditMode(), model::EditMode::Icon);
            // An accepted choice floats at the pointer; the press places it, adding one element.
            Click(view, QEvent::MouseButtonPress, 200, 200);
            EXPECT_EQ(cell.m_listElements.size(), elements + 1);
        }
    }

    // Pasting an instance of a cell that contains this one is refused the same way.
    ASSERT_NE(m_app->OpenDocumentFile(Folder() + QStringLiteral("deep.trz")), nullptr);
    m_frame->RunCommand(Cmd::SelectAll);
    m_frame->RunCommand(Cmd::EditCopy);
    ASSERT_NE(m_app->OpenDocumentFile(Folder() + QStringLiteral("ginv.trz")), nullptr);
    // Opening ginv again returns to the document already open on the same cell.
    ASSERT_EQ(m_frame->ActiveDocument()->m_pCircuit, &cell);
    const size_t elements = cell.m_listElements.size();
    ASSERT_TRUE(m_frame->RunCommand(Cmd::EditPaste));
    // The paste names holder, the copied cell, and adds nothing.
    EXPECT_EQ(m_messages.shownTexts().value(m_messages.shownTexts().size() - 1),
              QStringLiteral("セル holder は回路図 ginv に配置できません。\n"
                             "ginv が自分自身を含むことになります。"));
    EXPECT_EQ(cell.m_listElements.size(), elements);
    EXPECT_EQ(m_frame->ActiveView()->GetEditMode(), model::EditMode::Select);
}

TEST_F(EditorWindow, TerminalDialogOffersOnlyPortsInTheSymbolView) {
    CDlgTerminal dlg;
    // Set before OnInitDialog, which reads it to decide which kinds to offer.
    dlg.m_bSymbolView = true;
    dlg.OnInitDialog();
    EXPECT_FALSE(dlg.Control<QRadioButton>(1004)->isEnabled());
    EXPECT_FALSE(dlg.Control<QRadioButton>(1005)->isEnabled());
    dlg.accept();
    // Accepting with no kind chosen shows nothing and keeps the result Rejected.
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected)) << "no kind chosen keeps the dialog open";
    dlg.Control<QRadioButton>(1002)->setChecked(true);
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    // The radio button checked here yields the priority "output".
    EXPECT_EQ(dlg.m_strPriority, QStringLiteral("output"));
}

} // namespace

namespace {

TEST_F(EditorWindow, UndoAfterASweepRestoresInstancesOfCellsThatLeftTheCache) {
    Fixture(QStringLiteral("buf.trz"));
    CCirvoView* view = Open(QStringLiteral("top.trz"));
    ASSERT_NE(view, nullptr);
    CCirvoDoc* doc = view->GetDocument();
    m_frame->RunCommand(Cmd::SelectAll);
    m_frame->RunCommand(Cmd::Delete);
    // With top's only instance deleted, the sweep drops buf from the cache.
    m_app->SweepCellCache();
    ASSERT_EQ(m_app->Context().cellCache.Lookup(QStringLiteral("buf")), nullptr);
    // The undo has to restore the instance with buf's cell loaded again, not with a pointer to the
    // cell the sweep removed.
    ASSERT_TRUE(m_frame->RunCommand(Cmd::EditUndo));
    const model::CCirvoElement* instance = nullptr;
    for (const auto& e : doc->m_pCircuit->m_listElements)
        if (e->m_nKind == model::EditMode::Icon)
            instance = e.get();
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->m_pCell, nullptr);
    EXPECT_EQ(instance->m_pCell->m_strCellName, QStringLiteral("buf"));
    // The cell restored for the instance carries its two symbol elements.
    EXPECT_EQ(instance->m_pCell->CountInView(model::ViewKind::Symbol), 2);
    // Draws the restored instance with its reloaded cell.
    view->RenderScreenImage();
}

} // namespace

namespace {

TEST_F(EditorWindow, SelectsInstancesByCellNameAndShowsTheirInformation) {
    Fixture(QStringLiteral("buf.trz"));
    CCirvoView* view = Open(QStringLiteral("top.trz"));
    ASSERT_NE(view, nullptr);
    CCirvoDoc* doc = view->GetDocument();
    QString shownInfo;
    QString name = QStringLiteral("zzz");
    // One callback answers both dialogs: the information dialog's text is kept and accepted, and
    // the select-by-name dialog is filled from name.
    m_answerDialog = [&](QDialog& dialog) {
        if (auto* info = dynamic_cast<CDlgReqEleSel*>(&dialog)) {
            shownInfo = info->m_strText;
            return int(QDialog::Accepted);
        }
        auto* byName = dynamic_cast<CDlgSelectByName*>(&dialog);
        if (!byName)
            return int(QDialog::Rejected);
        // The dialog opens with its OK button disabled and the radio button 1005 checked.
        EXPECT_FALSE(byName->Control<QPushButton>(1)->isEnabled());
        EXPECT_TRUE(byName->Control<QRadioButton>(1005)->isChecked());
        // name is captured by reference, so the second command runs with the value set later.
        byName->Control<QLineEdit>(1000)->setText(name);
        byName->Control<QCheckBox>(1024)->setChecked(false);
        byName->Control<QCheckBox>(1025)->setChecked(false);
        dialog.accept();
        return dialog.result();
    };
    ASSERT_TRUE(m_frame->RunCommand(Cmd::SelectByName));
    // No match shows one message, and since nothing changed there is no undo step.
    EXPECT_EQ(m_messages.shownTexts(), QStringList({QStringLiteral("何も選択されませんでした。")}));
    EXPECT_FALSE(doc->CanUndo());

    name = QStringLiteral("bu");
    ASSERT_TRUE(m_frame->RunCommand(Cmd::SelectByName));
    // With both check boxes cleared, "bu" selects the one instance of buf, and the selection is an
    // undo step.
    EXPECT_EQ(doc->m_pCircuit->CountSelected(model::ViewKind::Schema), 1);
    EXPECT_TRUE(doc->CanUndo());

    ASSERT_TRUE(m_frame->RunCommand(Cmd::SelectionInfo));
    // The information text starts with a CRLF and a dashed rule, and lists the instance as "Icon :
    // buf => ".
    EXPECT_TRUE(shownInfo.startsWith(QStringLiteral("\r\n-----"))) << shownInfo.toStdString();
    EXPECT_TRUE(shownInfo.contains(QStringLiteral("Icon : buf => "))) << shownInfo.toStdString();
}

} // namespace

namespace {

// A cell declaring the given properties, each with the default "1u", and an instance of it.
struct PropertyCell {
    // Each name becomes a Property element in the symbol view with the default value 1u; the
    // instance then points at this object's cell, so a PropertyCell must stay where it was built.
    explicit PropertyCell(const QStringList& names) {
        for (const QString& name : names) {
            auto p = std::make_unique<model::CCirvoElement>();
            p->m_nView = model::ViewKind::Symbol;
            p->m_nKind = model::EditMode::Property;
            p->m_strName = name;
            p->SetValue(QStringLiteral("1u"));
            cell.m_listElements.push_back(std::move(p));
        }
        instance.m_nKind = model::EditMode::Icon;
        instance.m_pCell = &cell;
        // Binding reads the cell's property elements, so it must come after m_pCell is set.
        instance.BindProperties();
    }
    model::CCircuit cell;
    model::CCirvoElement instance;
};

TEST_F(EditorWindow, InstancePropertiesWriteOnlyChangedValues) {
    PropertyCell placed({QStringLiteral("w"), QStringLiteral("l")});
    CDlgIconProperty dlg;
    dlg.m_pElement = &placed.instance;
    dlg.OnInitDialog();
    // One row per declared property.
    ASSERT_EQ(dlg.m_nCount, 2);
    auto* first = dlg.Control<QLineEdit>(1101);
    auto* second = dlg.Control<QLineEdit>(1102);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The rows' order is not assumed; the first name field tells whether w is in the first row.
    const bool firstIsW = dlg.Control<QLineEdit>(1001)->text() == QStringLiteral("w");
    (firstIsW ? first : second)->setText(QStringLiteral("2u"));
    // Typed back to what it was: not written.
    (firstIsW ? second : first)->setText(QStringLiteral("5u"));
    (firstIsW ? second : first)->setText(QStringLiteral("1u"));
    dlg.accept();
    EXPECT_TRUE(dlg.m_bChanged);
    // w is written both as the $w property value and as an option.
    EXPECT_EQ(placed.instance.GetPropertyValue(QStringLiteral("$w")), QStringLiteral("2u"));
    EXPECT_EQ(placed.instance.m_mapOptions.value(QStringLiteral("w")), QStringLiteral("2u"));
    // l, back at its default, is not written as an option.
    EXPECT_FALSE(placed.instance.m_mapOptions.contains(QStringLiteral("l")));
}

TEST_F(EditorWindow, InstancePropertyRowsScrollAndKeepEditedValues) {
    PropertyCell placed({"a", "b", "c", "d", "e"});
    CDlgIconProperty dlg;
    dlg.m_pElement = &placed.instance;
    // With a limit of two rows and five properties, the dialog builds two rows and a scroll bar.
    dlg.m_nRowLimit = 2;
    dlg.OnInitDialog();
    ASSERT_TRUE(dlg.m_bScroll);
    ASSERT_NE(dlg.Control<QScrollBar>(1071), nullptr);
    EXPECT_EQ(dlg.Control<QLineEdit>(1103), nullptr) << "only two rows are built";
    auto* row0 = dlg.Control<QLineEdit>(1101);
    auto* name0 = dlg.Control<QLineEdit>(1001);
    auto* name1 = dlg.Control<QLineEdit>(1002);
    const QString firstName = name0->text();
    row0->setText(QStringLiteral("7u"));
    // Scrolling to 4 puts property 4 in the first row; the second row would show property 5, which
    // does not exist, so it keeps the name it had.
    dlg.ScrollTo(4);
    EXPECT_EQ(name0->text(), dlg.m_aNames[4]);
    EXPECT_EQ(name1->text(), dlg.m_aNames[1]) << "a row past the last property keeps its text";
    dlg.ScrollTo(0);
    EXPECT_EQ(name0->text(), firstName);
    // Scrolling back shows the first property again with the value typed before scrolling.
    EXPECT_EQ(row0->text(), QStringLiteral("7u"));
    dlg.accept();
    // The value edited in the first row is written under $ followed by that property's name.
    EXPECT_EQ(placed.instance.GetPropertyValue(QStringLiteral("$") + firstName),
              QStringLiteral("7u"));
}

} // namespace

namespace {

TEST_F(EditorWindow, SavesANewDocumentAndThenEditsTheCellOfItsFile) {
    // Starting with no file opens a new, unsaved document.
    ASSERT_TRUE(m_app->InitInstance({}, true));
    m_frame = m_app->MainFrame();
    QApplication::processEvents();
    CCirvoView* view = m_frame->ActiveView();
    ASSERT_NE(view, nullptr);
    CCirvoDoc* doc = view->GetDocument();
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("Trz1"));
    EXPECT_EQ(view->parentWidget()->windowTitle(), QStringLiteral("新規回路図 (未保存)"));
    m_frame->RunCommand(Cmd::DrawRect);
    Click(view, QEvent::MouseButtonPress, 0, 0);
    Click(view, QEvent::MouseMove, 50, 50);
    Click(view, QEvent::MouseButtonRelease, 50, 50);

    const QString target = Folder() + QStringLiteral("fresh.trz");
    m_app->saveFileNameHook = [&](const QString& proposed) {
        // The save dialog is offered the document title with the .trz extension; the hook answers
        // with the target path.
        EXPECT_EQ(proposed, QStringLiteral("Trz1.trz"));
        return target;
    };
    ASSERT_TRUE(m_frame->RunCommand(Cmd::FileSave));
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(doc->GetPathName(), target);
    // After the save, the title follows the new file name.
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("fresh"));
    const model::CellCache& cache = m_app->Context().cellCache;
    // The cell is now cached under the new name, not the one it had unsaved.
    EXPECT_EQ(cache.Lookup(QStringLiteral("Trz1")), nullptr);
    ASSERT_EQ(cache.Lookup(QStringLiteral("fresh")), doc->m_pCircuit);
    // The cell still points back at the same document.
    EXPECT_EQ(doc->m_pCircuit->m_pDoc, doc);
    EXPECT_EQ(ElementsOfKind(*doc->m_pCircuit, model::EditMode::Rect),
              QStringList({QStringLiteral("0 0 50 50")}));
    EXPECT_EQ(view->parentWidget()->windowTitle(), QStringLiteral("fresh    (%1)").arg(target));
    EXPECT_TRUE(m_app->IsRecentFile(target));
}

} // namespace

namespace {

TEST_F(EditorWindow, ZoomAndScrollCommandsMoveTheVisibleRectangle) {
    CCirvoView* view = Open(QStringLiteral("box.trz"));
    ASSERT_NE(view, nullptr);
    const model::LogicalRect before = view->Geometry().m_rcVisible;
    // Integer division: one scroll step is a fifth of the visible height.
    const int step = (before.bottom - before.top) / 5;
    ASSERT_TRUE(m_frame->RunCommand(Cmd::ScrollDown));
    ASSERT_TRUE(m_frame->RunCommand(Cmd::ScrollRight));
    const model::LogicalRect scrolled = view->Geometry().m_rcVisible;
    EXPECT_EQ(scrolled.top, before.top + step);
    // Horizontal scrolling moves by the same height-based step.
    EXPECT_EQ(scrolled.left, before.left + step) << "horizontal steps use the height too";
    ASSERT_TRUE(m_frame->RunCommand(Cmd::ZoomFit));
    // The opened cell is already fitted, so a fit brings back the first visible rectangle.
    EXPECT_EQ(view->Geometry().m_rcVisible, before);

    ASSERT_TRUE(m_frame->RunCommand(Cmd::ZoomArea));
    EXPECT_EQ(view->GetEditMode(), model::EditMode::Zoom);
    // The zoom area is dragged from (0, 0) to (100, 50).
    Click(view, QEvent::MouseButtonPress, 0, 0);
    Click(view, QEvent::MouseMove, 100, 50);
    Click(view, QEvent::MouseButtonRelease, 100, 50);
    const model::LogicalRect zoomed = view->Geometry().m_rcVisible;
    // Left, right and bottom match the dragged area within one unit; top is not checked.
    EXPECT_NEAR(zoomed.left, 0, 1);
    EXPECT_NEAR(zoomed.right, 100, 1);
    EXPECT_NEAR(zoomed.bottom, 50, 1);
    // The zoom area mode ends after one drag.
    EXPECT_EQ(view->GetEditMode(), model::EditMode::Select);
}

TEST_F(EditorWindow, RightClickOnEmptySchematicOffersTheSchematicMenu) {
    CCirvoView* view = Open(QStringLiteral("box.trz"));
    ASSERT_NE(view, nullptr);
    // (300, 300) lies outside every element of the fixture.
    Click(view, QEvent::MouseButtonPress, 300, 300, Qt::RightButton);
    Click(view, QEvent::MouseButtonRelease, 300, 300, Qt::RightButton);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    auto* menu = qobject_cast<QMenu*>(popup);
    ASSERT_NE(menu, nullptr);
    // The first entry of the schematic menu is expected first.
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("配線"));
    // Closed so the popup does not stay open into later tests.
    menu->close();
}

} // namespace

namespace {

TEST_F(EditorWindow, FolderChooserCreatesAMissingFolderOnlyWhenAsked) {
    // The chooser starts on the temporary folder; the missing folder is two levels below it.
    CPathDialog chooser(QStringLiteral("ライブラリパス選択"), {}, Folder());
    const QString missing = Folder() + QStringLiteral("new/sub");
    m_messages.answer(platform::MsgAnswer::No);
    // Declining creation returns −1 and makes nothing.
    EXPECT_EQ(chooser.ConfirmPath(missing), -1);
    EXPECT_FALSE(QFileInfo(missing).isDir());
    m_messages.answer(platform::MsgAnswer::Yes);
    // Accepting creation makes the whole path, both levels, and returns 0.
    EXPECT_EQ(chooser.ConfirmPath(missing), 0);
    EXPECT_TRUE(QFileInfo(missing).isDir());
    m_messages.answer(platform::MsgAnswer::Ok);
    // A name ending in ".." is refused as invalid and returns 1.
    EXPECT_EQ(chooser.ConfirmPath(Folder() + QStringLiteral("a..")), 1);
    const QStringList texts = m_messages.shownTexts();
    // Three messages, one per call; the second, after Yes, is not checked.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("does not exist. Do you want the folder to be "
                                                 "created?")));
    EXPECT_TRUE(texts[2].endsWith(QStringLiteral("is invalid. Please reenter.")));
    EXPECT_FALSE(m_messages.hadUnexpected());
}

} // namespace

namespace {

// The element records of a cell, head first: what a snapshot and the cell are compared by.
QStringList Records(const model::CCircuit& cell) {
    // Each element as the file writer writes it, so comparisons use the saved form.
    QStringList records;
    for (const auto& e : cell.m_listElements)
        records << model::CellFileWriter::ElementRecord(*e);
    return records;
}

QStringList Records(const model::CircuitSnapshot& snapshot) {
    QStringList records;
    // Collects the snapshot's elements the same way, so a snapshot and a cell compare as equal
    // lists.
    snapshot.ForEachElement(
        [&](const model::CCirvoElement& e) { records << model::CellFileWriter::ElementRecord(e); });
    return records;
}

class EditorGesture : public EditorWindow,
                      public ::testing::WithParamInterface<std::tuple<std::string, std::string>> {
protected:
    // The rectangle cell, next to the buffer cell and an input pin that the gestures place.
    CCirvoView* OpenBox() {
        // The buffer cell is there for the instance and paste gestures.
        Fixture(QStringLiteral("buf.trz"));
        QFile pin(Folder() + QStringLiteral("input.trz"));
        // Null without a view, which callers check.
        if (!pin.open(QIODevice::WriteOnly))
            return nullptr;
        // A small pin cell with a line and a name property, written into the library folder.
        pin.write("Symbol Line {0 0} {10 0} \nSymbol Property {0 10} name {}\n");
        pin.close();
        return Open(QStringLiteral("box.trz"));
    }

    // Leaves the gesture of that name in progress: something floats at the pointer, or a
    // shape has been reshaped in Modify mode.
    void Start(const std::string& gesture, CCirvoView* view) {
        // Each branch starts one gesture; all but modify end with the capture held and a move to
        // (150, 150), so the float has left its start.
        if (gesture == "text") {
            m_answerDialog = [](QDialog& dialog) {
                auto* text = dynamic_cast<CDlgTextInput*>(&dialog);
                text->Control<QLineEdit>(1000)->setText(QStringLiteral("OUT"));
                text->Control<QRadioButton>(1077)->setChecked(true);
                dialog.accept();
                return dialog.result();
            };
            ASSERT_TRUE(m_frame->RunCommand(Cmd::InsertText));
        } else if (gesture == "instance" || gesture == "terminal") {
            m_answerDialog = [](QDialog& dialog) {
                if (auto* pin = dynamic_cast<CDlgTerminal*>(&dialog)) {
                    // For a terminal, the first kind is chosen; for an instance, buf.trz is picked
                    // from the cell list.
                    pin->Control<QRadioButton>(1001)->setChecked(true);
                } else {
                    auto* cells = dialog.findChild<QListWidget*>(QStringLiteral("1002"));
                    const auto found =
                        cells->findItems(QStringLiteral("buf.trz"), Qt::MatchExactly);
                    cells->setCurrentItem(found.value(0));
                }
                dialog.accept();
                return dialog.result();
            };
            ASSERT_TRUE(
                m_frame->RunCommand(gesture == "instance" ? Cmd::InsertIcon : Cmd::InsertTerminal));
        } else if (gesture == "paste") {
            m_frame->RunCommand(Cmd::SelectAll);
            m_frame->RunCommand(Cmd::EditCopy);
            // The pointer's position before Paste is where the copies start.
            Click(view, QEvent::MouseMove, 500, 500);
            ASSERT_TRUE(m_frame->RunCommand(Cmd::EditPaste));
        } else if (gesture == "duplicate") {
            m_frame->RunCommand(Cmd::SelectAll);
            Click(view, QEvent::MouseMove, 500, 500);
            ASSERT_TRUE(m_frame->RunCommand(Cmd::Duplicate));
        } else if (gesture == "modify") {
            Click(view, QEvent::MouseButtonPress, 100, 0);
            Click(view, QEvent::MouseButtonRelease, 100, 0);
            Click(view, QEvent::MouseButtonDblClick, 100, 0);
            Click(view, QEvent::MouseButtonRelease, 100, 0);
            ASSERT_EQ(view->GetEditMode(), model::EditMode::Modify);
            Click(view, QEvent::MouseButtonPress, 200, 100);
            Click(view, QEvent::MouseMove, 250, 150);
            Click(view, QEvent::MouseButtonRelease, 250, 150);
            // Reshaping holds no capture, so modify returns before the capture check.
            return;
        } else if (gesture == "move") {
            Click(view, QEvent::MouseButtonPress, 100, 0);
            Click(view, QEvent::MouseButtonRelease, 100, 0);
            // Press and release select the rectangle; the second press, left held, starts a move.
            Click(view, QEvent::MouseButtonPress, 100, 0);
        } else if (gesture == "wire") {
            ASSERT_TRUE(m_frame->RunCommand(Cmd::DrawWire));
            // Press and release at (100, 200) start a wire there.
            Click(view, QEvent::MouseButtonPress, 100, 200);
            Click(view, QEvent::MouseButtonRelease, 100, 200);
        }
        // An ASSERT failure here returns only from Start; callers stop on HasFatalFailure.
        ASSERT_TRUE(view->HasCapture());
        Click(view, QEvent::MouseMove, 150, 150);
    }
};

TEST_P(EditorGesture, ACommandThatChangesTheModeOrTheDocumentCommitsTheGestureFirst) {
    // The floating element used to stay uncommitted with the capture held, and a reshape in
    // Modify mode was never committed: closing lost both without asking.
    const auto& [gesture, trigger] = GetParam();
    CCirvoView* view = OpenBox();
    ASSERT_NE(view, nullptr);
    CCirvoDoc* doc = view->GetDocument();
    // The frame of box is kept so the window-switch case can return to it.
    CChildFrame* frame = m_frame->ActiveFrame();
    if (trigger == "window switch") {
        // Opening top first gives the window switch a second window, and box is made active again
        // before the gesture.
        ASSERT_NE(m_app->OpenDocumentFile(Fixture(QStringLiteral("top.trz"))), nullptr);
        m_frame->Activate(frame);
        ASSERT_EQ(m_frame->ActiveView(), view);
    }
    // The records before the gesture, to check that the interruption left the cell changed.
    const QStringList before = Records(*doc->m_pCircuit);
    Start(gesture, view);
    if (HasFatalFailure())
        return;
    // Taken after the gesture has started, so the interruption must add exactly one undo step.
    const int head = doc->UndoHistory().Head();

    if (trigger == "mode key") {
        // Changing the mode must commit the floating or reshaped element before the wire mode
        // starts.
        ASSERT_TRUE(m_frame->RunCommand(Cmd::DrawWire));
        EXPECT_EQ(view->GetEditMode(), model::EditMode::Wire);
    } else if (trigger == "new document") {
        ASSERT_TRUE(m_frame->RunCommand(Cmd::FileNew));
        EXPECT_NE(m_frame->ActiveDocument(), doc);
    } else if (trigger == "window switch") {
        // The float went on after coming back, and a solid copy stayed where it was left.
        auto* area = m_frame->findChild<QMdiArea*>();
        // Switching away and back must commit the float on leaving.
        area->activateNextSubWindow();
        EXPECT_NE(m_frame->ActiveView(), view);
        area->activatePreviousSubWindow();
        ASSERT_EQ(m_frame->ActiveView(), view);
        const QStringList dropped = Records(*doc->m_pCircuit);
        Click(view, QEvent::MouseMove, 400, 400);
        EXPECT_EQ(Records(*doc->m_pCircuit), dropped) << "nothing follows the pointer any more";
    } else {
        // The close case: Cancel keeps the document, and the save question is what shows the
        // gesture was committed as an edit.
        m_messages.answer(platform::MsgAnswer::Cancel);
        EXPECT_FALSE(m_app->CloseDocument(doc)) << "the save question was not asked";
        EXPECT_EQ(
            m_messages.shownTexts(),
            QStringList({QStringLiteral("%1 への変更を保存しますか?").arg(doc->GetPathName())}));
    }
    // Whatever the trigger, the capture is released, the document is modified, one step was added,
    // and that step's snapshot equals the cell as it is now.
    EXPECT_FALSE(view->HasCapture());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->UndoHistory().Head(), head + 1);
    const QStringList after = Records(*doc->m_pCircuit);
    EXPECT_NE(after, before);
    EXPECT_EQ(Records(doc->UndoHistory().Snapshot(head + 1)), after);
}

TEST_F(EditorGesture, TheViewsKeysTurnWhatFloatsAndKSwitchesAfterEndingTheGesture) {
    CCirvoView* view = OpenBox();
    ASSERT_NE(view, nullptr);
    CCirvoDoc* doc = view->GetDocument();
    Start("instance", view);
    if (HasFatalFailure())
        return;
    // The floating instance is the last element of the cell.
    const model::CCirvoElement* floating = doc->m_pCircuit->m_listElements.back().get();
    const QString placed = floating->GetOrient();
    // R turns the float without placing it, so the mode and capture stay.
    QTest::keyClick(view->viewport(), Qt::Key_R);
    EXPECT_NE(floating->GetOrient(), placed);
    EXPECT_TRUE(view->HasCapture()) << "the instance still floats";
    EXPECT_EQ(view->GetEditMode(), model::EditMode::Icon);

    const int head = doc->UndoHistory().Head();
    // K places the instance first, one undo step, and then switches to the symbol view.
    QTest::keyClick(view->viewport(), Qt::Key_K);
    EXPECT_FALSE(view->HasCapture());
    EXPECT_EQ(doc->UndoHistory().Head(), head + 1) << "the instance was placed first";
    EXPECT_EQ(view->GetViewKind(), model::ViewKind::Symbol);
}

// Google Test names take only letters, digits and underscores, so every other character becomes
// '_'; "text then mode key" becomes "text_then_mode_key".
std::string CaseName(const std::string& text) {
    std::string name;
    for (const char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Six gestures crossed with four triggers: 24 cases.
INSTANTIATE_TEST_SUITE_P(
    ThenCommand, EditorGesture,
    ::testing::Combine(::testing::Values("text", "instance", "terminal", "paste", "duplicate",
                                         "modify"),
                       ::testing::Values("mode key", "new document", "close", "window switch")),
    [](const auto& info) {
        return CaseName(std::get<0>(info.param) + " then " + std::get<1>(info.param));
    });

using EditorGestureGoesOn = EditorGesture;

// The same fixture and Start are reused for a second, wider set of parameters.
TEST_P(EditorGestureGoesOn, AndOnlyTheCellIsDrawn) {
    // A repaint while a selection floated drew it into the stored picture: the float moved on
    // and a solid copy stayed where the repaint had found it, until the next full redraw.
    const auto& [gesture, change] = GetParam();
    CCirvoView* view = OpenBox();
    ASSERT_NE(view, nullptr);
    const model::CCircuit& cell = *view->GetDocument()->m_pCircuit;
    Start(gesture, view);
    if (HasFatalFailure())
        return;
    // Mode and capture are kept so the test can check that the view change left the gesture as it
    // was.
    const int mode = view->GetEditMode();
    const bool capture = view->HasCapture();

    if (change == "zoom in") {
        ASSERT_TRUE(m_frame->RunCommand(Cmd::ZoomIn));
    } else if (change == "zoom out") {
        ASSERT_TRUE(m_frame->RunCommand(Cmd::ZoomOut));
    } else if (change == "fit") {
        ASSERT_TRUE(m_frame->RunCommand(Cmd::ZoomFit));
    } else if (change == "scroll key") {
        ASSERT_TRUE(m_frame->RunCommand(Cmd::ScrollDown));
    } else if (change == "scroll bar") {
        // A page step of the horizontal scroll bar, outside the command path.
        view->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    } else if (change == "wheel") {
        const QPointF at(100, 100);
        // One wheel notch, 120 units, upward.
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton,
                          {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
    } else if (change == "resize") {
        m_frame->ActiveFrame()->resize(500, 600);
    } else if (change == "maximise") {
        m_frame->ActiveFrame()->showMaximized();
    }
    // The window shows the change ("repaint": only the gesture's start) before the pointer moves.
    view->viewport()->grab();
    EXPECT_EQ(view->GetEditMode(), mode);
    EXPECT_EQ(view->HasCapture(), capture);

    const QStringList before = Records(cell);
    Click(view, QEvent::MouseMove, 60, 120);
    // The float's movement is checked only for gestures other than modify and wire.
    if (gesture != "modify" && gesture != "wire") {
        EXPECT_NE(Records(cell), before) << "the float follows the pointer";
    }
    const QImage shown = view->viewport()->grab().toImage();
    // OnUpdate forces a full redraw; the window must look the same before and after it.
    view->OnUpdate();
    EXPECT_TRUE(view->viewport()->grab().toImage() == shown)
        << "the window shows what a full redraw shows";
}

// Eight gestures crossed with nine view changes: 72 cases.
INSTANTIATE_TEST_SUITE_P(
    ThenViewChange, EditorGestureGoesOn,
    ::testing::Combine(::testing::Values("text", "instance", "terminal", "paste", "duplicate",
                                         "modify", "move", "wire"),
                       ::testing::Values("repaint", "zoom in", "zoom out", "fit", "scroll key",
                                         "scroll bar", "wheel", "resize", "maximise")),
    [](const auto& info) {
        return CaseName(std::get<0>(info.param) + " then " + std::get<1>(info.param));
    });

// A fit measured the texts at the zoom of the last drawing: after a deep zoom, a zoom out or a
// paste one fit shifted the drawing and cut off the end of a long text; a second fit mended it.
class EditorFitAfter : public EditorWindow, public ::testing::WithParamInterface<std::string> {
protected:
    // The first corner of the first rectangle, or (0, 0) if the cell has none.
    static QPoint RectCorner(const CCirvoView* view) {
        for (const auto& e : view->GetDocument()->m_pCircuit->m_listElements)
            if (e->m_nKind == model::EditMode::Rect)
                return e->m_pt1;
        return {};
    }

    // Leaves the view of the label cell at another zoom, or a new view that holds its pasted
    // copy; returns that view and how far the copy lies from the original.
    CCirvoView* Disturb(const std::string& change, CCirvoView* view, QPoint& shift) {
        // Only paste sets shift; the other changes leave it at (0, 0) and return the same view.
        if (change == "zoom area") {
            m_frame->RunCommand(Cmd::ZoomArea);
            Click(view, QEvent::MouseButtonPress, 0, 0);
            Click(view, QEvent::MouseMove, 20, 60);
            Click(view, QEvent::MouseButtonRelease, 20, 60);
        } else if (change == "zoom in" || change == "zoom out") {
            // Six steps in one direction take the view far from the fitted zoom.
            for (int i = 0; i < 6; ++i)
                m_frame->RunCommand(change == "zoom in" ? Cmd::ZoomIn : Cmd::ZoomOut);
        } else if (change == "paste") {
            const QPoint original = RectCorner(view);
            m_frame->RunCommand(Cmd::SelectAll);
            m_frame->RunCommand(Cmd::EditCopy);
            m_frame->RunCommand(Cmd::FileNew);
            view = m_frame->ActiveView();
            // The new view is sized and drawn like the first one, so its fit can be compared with
            // the fresh one.
            view->parentWidget()->resize(640, 480);
            QApplication::processEvents();
            view->RenderScreenImage();
            // The copies start to float at (30, 40), move to (40, 40) and are dropped there.
            Click(view, QEvent::MouseMove, 30, 40);
            m_frame->RunCommand(Cmd::EditPaste);
            Click(view, QEvent::MouseMove, 40, 40);
            Click(view, QEvent::MouseButtonPress, 40, 40);
            Click(view, QEvent::MouseButtonRelease, 40, 40);
            m_frame->RunCommand(Cmd::DeselectAll);
            // How far the dropped copy lies from the original, measured at the rectangle's corner.
            shift = RectCorner(view) - original;
        }
        view->RenderScreenImage();
        return view;
    }
};

TEST_P(EditorFitAfter, FitsAsAFreshlyOpenedCell) {
    CCirvoView* view = Open(QStringLiteral("label.trz"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(m_frame->RunCommand(Cmd::ZoomFit));
    // The first fit of the freshly opened cell is what every later fit is compared with.
    const model::LogicalRect fresh = view->Geometry().m_rcVisible;
    const QImage freshImage = view->RenderScreenImage();

    QPoint shift;
    view = Disturb(GetParam(), view, shift);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(m_frame->RunCommand(Cmd::ZoomFit));
    const model::LogicalRect fitted = view->Geometry().m_rcVisible;
    // After the disturbance, a fit frames the same rectangle moved by the copy's shift.
    EXPECT_EQ(fitted, model::LogicalRect(fresh.left + shift.x(), fresh.top + shift.y(),
                                         fresh.right + shift.x(), fresh.bottom + shift.y()));
    // Pixel equality with the fresh picture is expected only when nothing was shifted.
    if (shift.isNull()) {
        EXPECT_TRUE(view->RenderScreenImage() == freshImage);
    }
    // Drawing at the fitted zoom first, so the texts are measured at that zoom when the elements'
    // rectangle is taken.
    view->RenderScreenImage();
    const model::CCircuit& cell = *view->GetDocument()->m_pCircuit;
    // The fitted rectangle equals the widened bounds of the cell's elements as drawn at the fitted
    // zoom.
    EXPECT_EQ(
        ViewGeometry::WidenedForFit(cell.GetElementsRect(view->GetViewKind(), false, nullptr, 20)),
        fitted)
        << "the drawing as painted is not the drawing the fit framed";
    // A second fit must leave the view where the first put it.
    ASSERT_TRUE(m_frame->RunCommand(Cmd::ZoomFit));
    EXPECT_EQ(view->Geometry().m_rcVisible, fitted) << "a second fit moved the view";
}

// Each change is its own named case.
INSTANTIATE_TEST_SUITE_P(PreviousZoom, EditorFitAfter,
                         ::testing::Values("zoom area", "zoom in", "zoom out", "paste"),
                         [](const auto& info) { return CaseName(info.param); });

TEST_F(EditorWindow, ContextMenuOfASelectedElementActsOnIt) {
    // The release ran a deselect band after the menu was chosen: every item came up greyed
    // and the element was no longer selected.
    CCirvoView* view = OpenTopWithTheInstanceSelected();
    ASSERT_NE(view, nullptr);
    const model::CCircuit& cell = *view->GetDocument()->m_pCircuit;
    ASSERT_EQ(cell.CountSelected(model::ViewKind::Schema), 1);
    // A right press and release on the selected instance at (100, 100).
    Click(view, QEvent::MouseButtonPress, 100, 100, Qt::RightButton);
    Click(view, QEvent::MouseButtonRelease, 100, 100, Qt::RightButton);
    // The right click keeps the selection.
    EXPECT_EQ(cell.CountSelected(model::ViewKind::Schema), 1);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList enabled;
    for (QAction* action : menu->actions())
        if (action->isEnabled() && !action->isSeparator())
            enabled << action->text();
    // Exactly these three items are enabled for a selected instance; separators are skipped.
    EXPECT_EQ(enabled, QStringList({QStringLiteral("背面へ移動"), QStringLiteral("子セルに入る"),
                                    QStringLiteral("選択素子・ノード名表示")}));
    menu->actions().first()->trigger();
    // The first item acts on the selected element as an edit.
    EXPECT_TRUE(view->GetDocument()->IsModified()) << "to back committed the selected element";
    // Closed so the popup does not stay open into later tests.
    menu->close();
}

} // namespace

namespace {

// Where a document's drawing is saved to, and what comes of it.
struct SaveAsTarget {
    // Relative to the temporary folder.
    const char* file;
    bool saved;
    // An empty string marks the one successful case.
    const char* message; // the first words of the one message shown, or empty
};

// A new name succeeds; buf is a cached cell's name, top is open in another window, and
// buf.trz/x.trz would need a folder where a file already is.
const SaveAsTarget kSaveAsTargets[] = {
    {"fresh.trz", true, ""},
    {"buf.trz", false, "指定したモジュール名「buf」"}, // a cached cell's name
    {"top.trz", false, "指定したモジュール名「top」"}, // open in another window
    {"buf.trz/x.trz", false, "Unable To Write :"},     // a folder that cannot exist
};

// Lets parameter dumps show only the file name.
void PrintTo(const SaveAsTarget& t, std::ostream* os) {
    *os << t.file;
}

class EditorSaveAs : public EditorWindow,
                     public ::testing::WithParamInterface<std::tuple<bool, SaveAsTarget>> {};

TEST_P(EditorSaveAs, RefusesTakenNamesAndKeepsTheDrawing) {
    // A new document saved under the name of a cached cell used to write the file and then
    // edit the cached cell instead: the drawing vanished and the next save wrote the cached
    // cell over the file.
    const auto& [newDocument, t] = GetParam();
    const QString rect = QStringLiteral("Schema Rect {0 0} {50 50} \n");
    Fixture(QStringLiteral("buf.trz"));
    // Opening top loads buf into the cache and keeps top open.
    ASSERT_NE(Open(QStringLiteral("top.trz")), nullptr); // caches buf
    if (newDocument)
        ASSERT_TRUE(m_frame->RunCommand(Cmd::FileNew));
    else
        ASSERT_NE(m_app->OpenDocumentFile(Fixture("box.trz", "mine.trz")), nullptr);
    CCirvoView* view = m_frame->ActiveView();
    CCirvoDoc* doc = view->GetDocument();
    const QString pathBefore = doc->GetPathName();
    m_frame->RunCommand(Cmd::DrawRect);
    Click(view, QEvent::MouseButtonPress, 0, 0);
    Click(view, QEvent::MouseMove, 50, 50);
    Click(view, QEvent::MouseButtonRelease, 50, 50);
    const QString target = Folder() + QString::fromLatin1(t.file);
    // Empty when the target does not exist, so a refused save can be shown to leave it untouched.
    const QString bytesBefore = ReadText(target);
    m_app->saveFileNameHook = [&](const QString&) { return target; };

    // The save dialog is asked for a name; the hook answers with the target.
    EXPECT_EQ(doc->DoSave({}, true), t.saved);
    const QStringList texts = m_messages.shownTexts();
    // An empty message string marks the successful case, which shows no message.
    if (*t.message == 0) {
        EXPECT_TRUE(texts.isEmpty()) << texts.join(QChar('|')).toStdString();
    } else {
        ASSERT_EQ(texts.size(), 1) << texts.join(QChar('|')).toStdString();
        EXPECT_TRUE(texts[0].startsWith(QString::fromUtf8(t.message))) << texts[0].toStdString();
    }
    EXPECT_TRUE(Records(*doc->m_pCircuit).contains(rect)) << "the drawing is kept";
    // The cell still belongs to the same document, saved or not.
    EXPECT_EQ(doc->m_pCircuit->m_pDoc, doc);
    if (t.saved) {
        EXPECT_TRUE(ReadText(target).contains(rect));
        EXPECT_EQ(doc->GetPathName(), target);
        EXPECT_FALSE(doc->IsModified());
    } else {
        // A refused save keeps the file, the path and the modified flag as they were.
        EXPECT_EQ(ReadText(target), bytesBefore) << "the file is untouched";
        EXPECT_EQ(doc->GetPathName(), pathBefore);
        EXPECT_TRUE(doc->IsModified());
    }
}

// Two starting documents crossed with four targets: 8 cases, such as "new_to_fresh_trz".
INSTANTIATE_TEST_SUITE_P(OfANewOrSavedDocument, EditorSaveAs,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kSaveAsTargets)),
                         [](const auto& info) {
                             return CaseName(
                                 std::string(std::get<0>(info.param) ? "new to " : "saved to ") +
                                 std::get<1>(info.param).file);
                         });

TEST_F(EditorWindow, MainWindowTitleFollowsSaveAs) {
    // The main window kept "Trazel - Trz1" until another window was activated.
    ASSERT_TRUE(m_app->InitInstance({}, true));
    m_frame = m_app->MainFrame();
    QApplication::processEvents();
    // The main window's title ends with the active document's title.
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Trazel - Trz1"));
    const QString target = Folder() + QStringLiteral("named.trz");
    m_app->saveFileNameHook = [&](const QString&) { return target; };
    ASSERT_TRUE(m_frame->ActiveDocument()->DoSave({}, true));
    // It follows the new name as soon as the save completes.
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Trazel - named"));
}

} // namespace

namespace {

TEST_F(EditorWindow, FolderChooserOpensOnTheStartingFolder) {
    // The tree opened collapsed at "/" instead of showing the starting folder.
    const QString start = Folder() + QStringLiteral("deep/er");
    ASSERT_TRUE(QDir().mkpath(start));
    // The starting folder is given with a trailing slash.
    CPathDialog chooser(QStringLiteral("ライブラリパス選択"), {}, start + QChar('/'));
    chooser.OnInitDialog();
    auto* tree = chooser.Control<QTreeView>(14145);
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    ASSERT_NE(model, nullptr);
    // The tree's current index is the starting folder, and every folder above it is expanded.
    EXPECT_EQ(model->filePath(tree->currentIndex()), start);
    for (QModelIndex up = tree->currentIndex().parent(); up.isValid(); up = up.parent())
        EXPECT_TRUE(tree->isExpanded(up)) << model->filePath(up).toStdString();
    // The path comes back without the trailing slash.
    EXPECT_EQ(chooser.GetPathName(), start);
}

TEST_F(EditorWindow, FolderChooserShowsTheStartingFolderInItsTree) {
    // The tree opened on the starting folder but scrolled to its top, the folder out of sight.
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(QDir().mkpath(Folder() + QStringLiteral("a%1").arg(i, 2, 10, QChar('0'))));
    const QString start = Folder() + QStringLiteral("deep/er");
    ASSERT_TRUE(QDir().mkpath(start));
    CPathDialog chooser(QStringLiteral("ライブラリパス選択"), {}, start + QChar('/'));
    // A small window, so the long list cannot be shown whole.
    chooser.resize(320, 300);
    chooser.OnInitDialog();
    chooser.show();
    auto* tree = chooser.Control<QTreeView>(14145);
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    ASSERT_NE(model, nullptr);
    const auto inSight = [tree] {
        const QRect row = tree->visualRect(tree->currentIndex());
        return row.isValid() && tree->viewport()->rect().contains(row);
    };
    // The folders above it are read and sorted in the background, moving its row: "deep"
    // ends last of its 61 siblings.
    const QModelIndex parent = model->index(QDir::cleanPath(Folder()));
    const QPersistentModelIndex deep = model->index(Folder() + QStringLiteral("deep"));
    // Waits up to 20 seconds for the background listing to reach all 61 entries and put "deep" in
    // the last row.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return model->rowCount(parent) == 61 && deep.row() == 60; }, 20000));
    // A short wait so the tree can scroll after the rows have moved.
    QTest::qWait(50);
    EXPECT_EQ(model->filePath(tree->currentIndex()), start);
    // The current row lies wholly inside the viewport.
    EXPECT_TRUE(inSight()) << "row " << tree->visualRect(tree->currentIndex()).y() << " of "
                           << tree->viewport()->height();
}

} // namespace

namespace {

TEST_F(EditorWindow, EveryAcceleratorKeyReachesItsCommand) {
    ASSERT_NE(Open(QStringLiteral("box.trz")), nullptr);
    // Open and save commands reached by key get an empty name and do nothing.
    m_app->openFileNameHook = [] { return QString(); };
    m_app->saveFileNameHook = [](const QString&) { return QString(); };
    // The window must be shown and active for its shortcuts to fire.
    m_frame->show();
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame));
    const auto shortcuts = m_frame->findChildren<QShortcut*>();
    // For each accelerator, exactly one QShortcut must carry its key, and one key press must fire
    // it once.
    for (const MenuResources::Accelerator& acc : MenuResources::Accelerators(m_frame->Commands())) {
        const QString name = acc.key.toString();
        std::vector<QShortcut*> bound;
        for (QShortcut* s : shortcuts)
            if (s->key() == acc.key)
                bound.push_back(s);
        ASSERT_EQ(bound.size(), 1u) << name.toStdString() << ": one shortcut, not ambiguous";
        int fired = 0;
        // Disconnected after the press, so the counter does not outlive fired.
        const auto counting = QObject::connect(bound[0], &QShortcut::activated, [&] { ++fired; });
        // The key goes to the widget with the focus, or the frame if none has it.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_frame;
        // Only the first chord of the sequence is sent.
        QTest::keyClick(target, acc.key[0].key(), acc.key[0].keyboardModifiers());
        QObject::disconnect(counting);
        EXPECT_EQ(fired, 1) << name.toStdString();
    }
}

TEST_F(EditorWindow, TheViewsOwnKeysActWithAnyModifierButOnlyWhereTheViewHasTheFocus) {
    CCirvoView* view = OpenTopWithTheInstanceSelected();
    ASSERT_NE(view, nullptr);
    const model::CCircuit& cell = *view->GetDocument()->m_pCircuit;
    ASSERT_EQ(cell.CountSelected(model::ViewKind::Schema), 1);
    // The selected instance is the top cell's first element.
    const model::CCirvoElement& instance = *cell.m_listElements.front();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool inView;
    } cases[] = {
        {Qt::Key_R, Qt::NoModifier, true},
        {Qt::Key_X, Qt::ShiftModifier, true},
        {Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier, true},
        {Qt::Key_R, Qt::NoModifier, false},
        {Qt::Key_K, Qt::NoModifier, false},
        {Qt::Key_K, Qt::ShiftModifier, true},
    };
    // R, X and Y act in the view with any modifiers; on the menu bar R and plain K do nothing;
    // Shift+K in the view switches views.
    for (const auto& c : cases) {
        const QString orient = instance.GetOrient();
        const int kind = view->GetViewKind();
        QTest::keyClick(c.inView ? view->viewport() : static_cast<QWidget*>(m_frame->menuBar()),
                        c.key, c.modifiers);
        // K is judged by the view kind changing; the other keys by the instance's orientation
        // changing.
        const bool acted =
            c.key == Qt::Key_K ? view->GetViewKind() != kind : instance.GetOrient() != orient;
        EXPECT_EQ(acted, c.inView) << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
}

// Whether a menu's key hint ("d(DEL)", "Shif-T", "Ctrl+N") names the keys: the first before
// any parenthesis, the second inside it.
bool HintNamesKeys(const QString& hint, const QList<QKeySequence>& keys) {
    // Lower-cases a name, then turns "shif-" into "shift+" and each remaining '-' into '+'.
    const auto name = [](QString text) {
        return text.toLower()
            .replace(QStringLiteral("shif-"), QStringLiteral("shift+"))
            .replace(QChar('-'), QChar('+'));
    };
    // An index past the last key gives an empty sequence, so a hint with parentheses needs two
    // keys.
    const auto keyName = [&](int i) { return name(keys.value(i).toString()); };
    const QString shown = name(hint);
    const qsizetype open = shown.indexOf(QChar('('));
    // Without parentheses the whole hint must name the first key: "Ctrl+N" lower-cases to
    // "ctrl+n".
    if (open < 0)
        return shown == keyName(0);
    // For "d(DEL)", "d" must name the first key and "(del)" the second.
    return shown.left(open) == keyName(0) &&
           shown.mid(open) == QChar('(') + keyName(1) + QChar(')');
}

QMenu* WindowMenu(CMainFrame& frame) {
    // The window menu is found by its exact title; null without it.
    for (QAction* popup : frame.menuBar()->actions())
        if (popup->text() == QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"))
            return popup->menu();
    return nullptr;
}

// The entries that follow the menu's fixed items, as the menu shows them when it opens:
// their texts, a "*" before the checked one.
QStringList WindowEntries(CMainFrame& frame) {
    // Stands in for a missing menu, so the comparison fails with a readable text.
    QMenu* menu = WindowMenu(frame);
    if (!menu)
        return {QStringLiteral("no window menu")};
    // aboutToShow makes the menu rebuild its list of windows, as when it opens.
    emit menu->aboutToShow();
    QStringList entries;
    const QList<QAction*> actions = menu->actions();
    // The first seven actions are the fixed items; everything after them is listed.
    for (qsizetype i = 7; i < actions.size(); ++i)
        entries.append(actions[i]->isSeparator()
                           ? QStringLiteral("-")
                           : (actions[i]->isChecked() ? "*" : "") + actions[i]->text());
    return entries;
}

QAction* WindowEntry(CMainFrame& frame, const QString& text) {
    // Matches the whole text, including the "&n " number.
    for (QAction* action : WindowMenu(frame)->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The window menu used to show only its fixed items, whatever was open.
TEST_F(EditorWindow, WindowMenuListsTheOpenWindowsAndSwitchesToThePickedOne) {
    ASSERT_NE(Open(QStringLiteral("box.trz")), nullptr);
    ASSERT_NE(m_app->OpenDocumentFile(Fixture(QStringLiteral("buf.trz"))), nullptr);
    ASSERT_NE(m_app->OpenDocumentFile(Fixture("box.trz", "amp.trz")), nullptr);
    // "box" gives the name, four spaces, and "(<folder>box.trz)".
    const auto title = [this](const char* cell) {
        return QStringLiteral("%1    (%2%1.trz)").arg(QString::fromLatin1(cell), Folder());
    };
    // A separator, then one numbered entry per window in opening order; the active one has a "*"
    // before it.
    EXPECT_EQ(WindowEntries(*m_frame), QStringList({"-", "&1 " + title("box"), "&2 " + title("buf"),
                                                    "*&3 " + title("amp")}));

    QAction* first = WindowEntry(*m_frame, "&1 " + title("box"));
    ASSERT_NE(first, nullptr);
    first->trigger();
    EXPECT_EQ(m_frame->ActiveDocument()->GetTitle(), QStringLiteral("box"));
    EXPECT_EQ(WindowEntries(*m_frame), QStringList({"-", "*&1 " + title("box"),
                                                    "&2 " + title("buf"), "&3 " + title("amp")}));
    // The command number WindowFirstChild + 1 activates the second window, buf.
    ASSERT_TRUE(m_frame->RunCommand(Cmd::WindowFirstChild + 1));
    EXPECT_EQ(m_frame->ActiveDocument()->GetTitle(), QStringLiteral("buf"));

    // Past nine windows the active one stays listed and the rest are one dialog away.
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(m_frame->RunCommand(Cmd::WindowNew));
    // Three opened windows plus nine new ones.
    ASSERT_EQ(m_frame->Frames().size(), 12u);
    const QStringList entries = WindowEntries(*m_frame);
    // Eleven entries: the separator, windows one to eight, the active window ninth, and the entry
    // for the rest.
    ASSERT_EQ(entries.size(), 11);
    EXPECT_EQ(entries[1], "&1 " + title("box"));
    EXPECT_EQ(entries[9], "*&9 " + m_frame->ActiveFrame()->windowTitle());
    EXPECT_EQ(entries[10], QStringLiteral("その他のウィンドウ(&M)..."));
    m_answerDialog = [](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("1000"));
        // The dialog lists all twelve windows with the active one, the last, selected; picking row
        // 2 activates the third frame.
        EXPECT_EQ(list->count(), 12);
        EXPECT_EQ(list->currentRow(), 11);
        list->setCurrentRow(2);
        dialog.accept();
        return dialog.result();
    };
    WindowEntry(*m_frame, QStringLiteral("その他のウィンドウ(&M)..."))->trigger();
    EXPECT_EQ(m_frame->ActiveFrame(), m_frame->Frames()[2]);
    EXPECT_TRUE(m_messages.shown().empty()) << m_messages.shownTexts().join('|').toStdString();
}

// Every new schematic used to be listed as the same row, whichever it was.
TEST_F(EditorWindow, WindowListTellsUnsavedDocumentsApartByName) {
    // Start-up makes the first new document and FileNew two more, numbered from 1.
    ASSERT_TRUE(m_app->InitInstance({}, true));
    m_frame = m_app->MainFrame();
    QApplication::processEvents();
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(m_frame->RunCommand(Cmd::FileNew));
    const auto row = [](int n) { return QStringLiteral("新規回路図 Trz%1 (未保存)").arg(n); };
    // The window's own title does not carry the name; the window list does.
    EXPECT_EQ(m_frame->ActiveFrame()->windowTitle(), QStringLiteral("新規回路図 (未保存)"));
    EXPECT_EQ(WindowEntries(*m_frame),
              QStringList({"-", "&1 " + row(1), "&2 " + row(2), "*&3 " + row(3)}));

    QStringList chooserRows;
    // The dialog's rows are read and the dialog rejected.
    m_answerDialog = [&](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("1000"));
        for (int i = 0; list && i < list->count(); ++i)
            chooserRows.append(list->item(i)->text());
        dialog.reject();
        return dialog.result();
    };
    ASSERT_TRUE(m_frame->RunCommand(Cmd::WindowMore));
    // The dialog's rows carry the names without the menu's numbers.
    EXPECT_EQ(chooserRows, QStringList({row(1), row(2), row(3)}));
}

TEST_F(EditorWindow, NoCommandNumberIsGivenTwoRows) {
    // A second row of a number used to replace the first without a word.
    ASSERT_NE(Open(QStringLiteral("box.trz")), nullptr);
    // No command number appears in more than one row.
    EXPECT_EQ(m_frame->Commands().RepeatedIds(), std::vector<int>());
}

TEST_F(EditorWindow, EveryMenuKeyHintNamesTheKeysItsCommandBinds) {
    // A command's own spelling of its keys can name another key than the row binds.
    ASSERT_NE(Open(QStringLiteral("box.trz")), nullptr);
    int hints = 0;
    for (QMenu* menu : m_frame->menuBar()->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            // The command number comes from the action's object name.
            const platform::Command* command =
                m_frame->Commands().Find(action->objectName().toInt());
            if (!command || command->keys.isEmpty())
                continue;
            // The key hint is the part of the item text after the tab.
            const QString hint = action->text().section(QChar('\t'), 1);
            EXPECT_TRUE(HintNamesKeys(hint, command->keys)) << action->text().toStdString();
            ++hints;
        }
    }
    // More than 20 hints checked, so the test cannot pass with almost none found.
    EXPECT_GT(hints, 20);
}

} // namespace

} // namespace editor
