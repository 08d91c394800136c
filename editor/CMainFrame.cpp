/*
 * Builds the main window that holds the schematic windows in an MDI area and sends every menu
 * item, toolbar button, key and context-menu item through one command table. The constructor fills
 * the table in AddCommands first and only then builds the toolbar and the menu bar, which look
 * their actions and texts up by id. The table's hooks end the active view's gesture before any
 * command that does not keep it, and refresh every command's state afterwards. Each activation
 * change goes through OnActiveFrameChanged. The active frame, view and document are found again on
 * each call from the area's current window, and frames that the application is closing are
 * skipped.
 */
#include "editor/CMainFrame.h"

#include "editor/CChildFrame.h"
#include "editor/CCirvoDoc.h"
#include "editor/CCirvoView.h"
#include "editor/CDlgSelectWindow.h"
#include "editor/CommandIds.h"
#include "editor/MenuResources.h"
#include "platform/widgets/StandardCommands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace editor {

using namespace MenuResources;

// m_commands is built before the body runs, so the hooks set below and the rows that AddCommands
// adds all go into the same table.
CMainFrame::CMainFrame(EditorHost& host, std::vector<platform::Command> appCommands)
    : m_host(host), m_commands(this, MenuKeyText) {
    setWindowTitle(QStringLiteral("Trazel"));
    m_pMdi = new QMdiArea(this);
    setCentralWidget(m_pMdi);
    setAcceptDrops(true);
    // Each change of the active window, including a click by the user, goes through
    // OnActiveFrameChanged, so the menu bar, the title and the gesture state follow the window.
    connect(m_pMdi, &QMdiArea::subWindowActivated, this, [this] { OnActiveFrameChanged(); });
    // Coming back from another program, which may have saved a cell this one shows. Not while
    // a modal box or dialog is up: a save or a netlist run may be holding the cells.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive && !QApplication::activeModalWidget())
                    m_host.ReadChangedCellsAgain();
            });

    m_pToolBar = addToolBar(QStringLiteral("Toolbar"));
    m_pToolBar->setObjectName(QStringLiteral("128"));
    // Only what changes neither the mode nor the cell may run while a gesture goes on; any
    // other command first ends it, so that nothing floats or stays reshaped uncommitted. The
    // rule was asked before the gesture ended.
    m_commands.SetBeforeRun([this](const platform::Command& command) {
        if (CCirvoView* view = ActiveView(); view && !command.keepsGesture)
            view->EndGesture();
    });
    // States are worked out again after each command, so a toolbar button such as Undo shows the
    // new state without waiting for a menu to open.
    m_commands.SetAfterRun([this] { UpdateCommandUI(); });
    AddCommands(std::move(appCommands));
    BuildToolbar();

    // The pane keeps at least the width of this sample text, whatever cursor text it is given
    // later.
    m_pCursorPane = new QLabel(this);
    m_pCursorPane->setMinimumWidth(
        QFontMetrics(m_pCursorPane->font())
            .horizontalAdvance(StringResource(Res::StatusPaneWidthText)));
    statusBar()->addPermanentWidget(m_pCursorPane);
    // The message pane shows the idle text whenever no command prompt is shown.
    statusBar()->showMessage(StringResource(Res::IdleStatusText));
    // Showing the idle text from inside this handler sends messageChanged again, but with a
    // non-empty message, so the handler does not run a third time.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
        if (message.isEmpty())
            statusBar()->showMessage(StringResource(Res::IdleStatusText));
    });

    // No document window exists yet, so the main menu comes first; OnActiveFrameChanged switches
    // to the document menu once a frame is active.
    BuildMenuBar(Res::MainMenu);
    UpdateCommandUI();
}

CMainFrame::~CMainFrame() {
    // The windows go with the frame; nothing may react to their deactivation any more.
    disconnect(m_pMdi, nullptr, this, nullptr);
}

// Rebuilds the whole menu bar from a resource table and records that resource in m_nMenuResource,
// so OnActiveFrameChanged can rebuild only when the wanted menu differs.
void CMainFrame::BuildMenuBar(int resource) {
    // The menus of the previous menu bar go with it, once whatever runs from them is done.
    for (QAction* popup : menuBar()->actions())
        if (QMenu* menu = popup->menu())
            menu->deleteLater();
    menuBar()->clear();
    m_nMenuResource = resource;
    // These pointers refer to actions of the menus that were just scheduled for deletion, so
    // FillWindowList must not touch them later.
    m_windowListActions.clear();
    for (const MenuPopup& popup : MenuBar(resource)) {
        QMenu* menu = menuBar()->addMenu(popup.title);
        // The window menu is recognised as the popup that holds WindowNew, not by its title; only
        // that menu gets the window list added each time it opens.
        const bool windowMenu =
            std::any_of(popup.items.begin(), popup.items.end(),
                        [](const MenuItem& item) { return item.id == Cmd::WindowNew; });
        if (windowMenu)
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillWindowList(menu); });
        // Every command's enabled and checked state is refreshed just before any menu opens.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        for (const MenuItem& item : popup.items) {
            if (item.id == 0) {
                menu->addSeparator();
            } else if (item.id == Cmd::FileMruFirst) {
                const QStringList files = m_host.RecentFiles();
                if (files.isEmpty())
                    m_commands.AddItem(menu, item.id, item.text);
                for (int i = 0; i < files.size(); ++i)
                    m_commands.AddItem(menu, Cmd::FileMruFirst + i,
                                       QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]));
            } else if (!item.text.isEmpty()) {
                // Items with resource text get a new action whose text MenuItemText builds from
                // the item and the command; items without text reuse the table's action for that
                // id.
                m_commands.AddItem(menu, item.id, MenuItemText(item, m_commands.Find(item.id)));
            } else {
                menu->addAction(m_commands.Action(item.id));
            }
        }
    }
}

void CMainFrame::RebuildMenus() {
    // The document menu is used while a child frame is active, and the main menu otherwise.
    BuildMenuBar(ActiveFrame() ? Res::DocumentMenu : Res::MainMenu);
    UpdateCommandUI();
}

void CMainFrame::BuildToolbar() {
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pToolBar->setIconSize(QSize(32, 30));
    m_commands.AddTo(m_pToolBar, ToolbarButtons());
}

// Each item's enabled state is read once, when the menu is built. Triggering an item goes through
// RunCommand, so the table's before-run and after-run hooks apply as they do for the menu bar.
QMenu* CMainFrame::BuildContextMenu(int resource, QWidget* parent) {
    auto* menu = new QMenu(parent);
    for (const MenuItem& item : ContextMenu(resource)) {
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        auto* action = menu->addAction(ContextItemText(item, m_commands.Find(item.id)));
        const int id = item.id;
        const CmdUI ui = QueryCommand(id);
        action->setEnabled(ui.enabled);
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
    return menu;
}

// Routing.

CmdUI CMainFrame::QueryCommand(int id) const {
    // A command nobody handles is unavailable.
    return m_commands.Query(id);
}

bool CMainFrame::RunCommand(int id) {
    return m_commands.Run(id);
}

void CMainFrame::UpdateCommandUI() {
    m_commands.Update();
}

// The table's rows are gathered here in this order: the frame's own rows, the external commands,
// the window slots, "more windows", the arrange commands, the application's rows and the view's
// rows. Each row's tooltip is then rewritten.
void CMainFrame::AddCommands(std::vector<platform::Command> appCommands) {
    using platform::Keys;
    // The document's commands need an active document; the frame's and the application's
    // are there without one.
    const auto onDocument = [this](void (CCirvoDoc::*command)()) {
        // The lambda runs the member on whichever document is active when the command fires; with
        // none, it does nothing.
        return [this, command] {
            if (CCirvoDoc* doc = ActiveDocument())
                (doc->*command)();
        };
    };
    // A null member pointer (passed as {}) means an active document is enough. For example,
    // withDocument(&CCirvoDoc::CanUndo) enables Undo only when there is an active document and
    // CanUndo returns true.
    const auto withDocument = [this](bool (CCirvoDoc::*allowed)() const) {
        return [this, allowed](CmdUI& ui) {
            const CCirvoDoc* doc = ActiveDocument();
            ui.Enable(doc && (!allowed || (doc->*allowed)()));
        };
    };
    const auto withView = [this](CmdUI& ui) { ui.Enable(ActiveView() != nullptr); };
    // The framework's help and pane commands have nothing to show here: their keys and button
    // stay, greyed.
    const auto never = [](CmdUI& ui) { ui.Enable(false); };
    std::vector<platform::Command> commands{
        platform::Standard({.id = Cmd::FileClose,
                            .handler = [this] { m_host.CloseDocument(ActiveDocument()); },
                            .update = withDocument({})}),
        platform::Standard(
            {.id = Cmd::FileSave,
             .handler = [this] { ActiveDocument()->DoSave(ActiveDocument()->GetPathName(), true); },
             .update = withDocument({}),
             .icon = ToolbarFace(QStringLiteral("Save"))}),
        platform::Standard({.id = Cmd::FileSaveAs,
                            .handler = [this] { ActiveDocument()->DoSave({}, true); },
                            .update = withDocument({})}),
        {.id = Cmd::ImportSpice,
         .text = QStringLiteral("ネットリストのインポート(SPICE)..."),
         .handler = onDocument(&CCirvoDoc::OnImportSpice),
         .update = withDocument({})},
        {.id = Cmd::ImportVerilog,
         .text = QStringLiteral("ネットリストのインポート(Verilog)..."),
         .handler = onDocument(&CCirvoDoc::OnImportVerilog),
         .update = withDocument({})},
        {.id = Cmd::NetSim,
         .text = QStringLiteral("ネットリスト・外部コマンド設定(&E).."),
         .keys = Keys(Qt::Key_N),
         .handler = onDocument(&CCirvoDoc::OnNetSim),
         .update = withDocument({}),
         .prompt = QStringLiteral("ネットリスト作成・外部コマンド設定"),
         // Its tooltip writes the key in lower case, as its menu item does.
         .tooltip = QStringLiteral("ネットリスト作成・外部コマンド設定(n)"),
         .icon = ToolbarFace(QStringLiteral("Net"))},
        platform::Standard(
            {.id = Cmd::FilePrint, .handler = [this] { OnFilePrint(false); }, .update = withView}),
        {.id = Cmd::FilePrintDirect, .handler = [this] { OnFilePrint(false); }, .update = withView},
        platform::Standard({.id = Cmd::FilePrintPreview,
                            .handler = [this] { OnFilePrint(true); },
                            .update = withView,
                            .icon = ToolbarFace(QStringLiteral("Prv"))}),
        platform::Standard({.id = Cmd::FilePrintSetup,
                            .handler =
                                [this] {
                                    QPrinter printer;
                                    QPrintDialog dialog(&printer, this);
                                    m_host.ExecDialog(dialog);
                                }}),
        platform::Standard({.id = Cmd::AppExit, .handler = [this] { close(); }}),
        platform::Standard({.id = Cmd::EditUndo,
                            .handler = onDocument(&CCirvoDoc::OnEditUndo),
                            .update = withDocument(&CCirvoDoc::CanUndo)}),
        {.id = Cmd::EnterChild,
         .text = QStringLiteral("子セルに入る"),
         .keys = Keys(Qt::Key_E),
         .handler = onDocument(&CCirvoDoc::OnEnterChild),
         .update = withDocument(&CCirvoDoc::CanEnterChild),
         .prompt = QStringLiteral("子セルへ降りる"),
         .tooltip = QStringLiteral("子回路図へ降りる(%1)"),
         .icon = ToolbarFace(QStringLiteral("Dn"))},
        {.id = Cmd::ReturnToParent,
         .text = QStringLiteral("親セルに戻る"),
         .keys = Keys(Qt::SHIFT | Qt::Key_E),
         .handler = onDocument(&CCirvoDoc::OnReturnToParent),
         .update = withDocument(&CCirvoDoc::CanReturnToParent),
         .prompt = QStringLiteral("親セルへ戻る"),
         .tooltip = QStringLiteral("親回路図へ戻る(%1)"),
         .icon = ToolbarFace(QStringLiteral("Up"))},
        platform::Standard({.id = Cmd::ViewToolbar,
                            .handler = [this] { m_pToolBar->setVisible(!m_pToolBar->isVisible()); },
                            .update = [this](CmdUI& ui) { ui.SetCheck(m_pToolBar->isVisible()); }}),
        platform::Standard(
            {.id = Cmd::ViewStatusBar,
             .handler = [this] { statusBar()->setVisible(!statusBar()->isVisible()); },
             .update = [this](CmdUI& ui) { ui.SetCheck(statusBar()->isVisible()); }}),
        {.id = Cmd::LoadedCircuit,
         .text = QStringLiteral("メモリ上の回路一覧"),
         .handler = onDocument(&CCirvoDoc::OnLoadedCircuit),
         .update = withDocument({})},
        platform::Standard({.id = Cmd::WindowNew,
                            .handler =
                                [this] {
                                    // Opens one more window on the active document, through
                                    // AddView.
                                    if (CCirvoDoc* doc = ActiveDocument())
                                        AddView(doc);
                                },
                            .update = withView}),
        {.id = Cmd::HelpIndex, .text = QStringLiteral("ﾄﾋﾟｯｸの検索(&H)"), .update = never},
        {.id = Cmd::HelpF1, .keys = Keys(Qt::Key_F1), .update = never},
        {.id = Cmd::ContextHelp,
         .keys = Keys(Qt::SHIFT | Qt::Key_F1),
         .update = never,
         .icon = ToolbarFace(QStringLiteral("?"))},
        {.id = Cmd::NextPane, .keys = Keys(Qt::Key_F6), .update = never},
        {.id = Cmd::PrevPane, .keys = Keys(Qt::SHIFT | Qt::Key_F6), .update = never},
    };
    // The full-width digits go into the shown text and prompt, and the plain number n goes into
    // the mnemonic, icon and key text. For n = 3 the row gets id ExtCom1 + 2, text
    // "外部コマンド３実行(&3)", key text "3", and is enabled only while EnableExtCom(3) is true.
    const char* digits[] = {"１", "２", "３", "４", "５"};
    for (int n = 1; n <= 5; ++n) {
        const QString digit = QString::fromUtf8(digits[n - 1]);
        const QString prompt = QStringLiteral("外部コマンド%1実行").arg(digit);
        commands.push_back({.id = Cmd::ExtCom1 + n - 1,
                            .text = QStringLiteral("外部コマンド%1実行(&%2)").arg(digit).arg(n),
                            .handler =
                                [this, n] {
                                    if (CCirvoDoc* doc = ActiveDocument())
                                        doc->ExecExtCom(n);
                                },
                            .update =
                                [this, n](CmdUI& ui) {
                                    const CCirvoDoc* doc = ActiveDocument();
                                    ui.Enable(doc && doc->EnableExtCom(n));
                                },
                            .prompt = prompt,
                            .tooltip = prompt + QStringLiteral("(%1)").arg(digit),
                            .icon = ToolbarFace(QString::number(n)),
                            .keyText = QString::number(n)});
    }
    // One row per slot of the window list. Both lambdas call ListedFrames again each time, so a
    // slot always means whichever frame is at that position now, not the frame that was there when
    // the menu was filled.
    for (int slot = 0; slot < Cmd::kListedWindows; ++slot) {
        commands.push_back({.id = Cmd::WindowFirstChild + slot,
                            .handler =
                                [this, slot] {
                                    const std::vector<CChildFrame*> listed = ListedFrames();
                                    if (slot < int(listed.size()))
                                        Activate(listed[size_t(slot)]);
                                },
                            .update =
                                [this, slot](CmdUI& ui) {
                                    const std::vector<CChildFrame*> listed = ListedFrames();
                                    ui.Enable(slot < int(listed.size()));
                                    // The check reads listed[slot] only when the slot is enabled,
                                    // which holds only when that index exists; the && keeps an
                                    // empty slot from being read.
                                    ui.SetCheck(ui.enabled &&
                                                listed[size_t(slot)] == ActiveFrame());
                                }});
    }
    commands.push_back({.id = Cmd::WindowMore,
                        .text = QStringLiteral("その他のウィンドウ(&M)..."),
                        .handler = [this] { OnMoreWindows(); }});
    // The arrange commands use withView as their update rule, so they are enabled only while a
    // view is active.
    for (platform::Command& command : platform::ArrangeCommands(m_pMdi, withView))
        commands.push_back(std::move(command));
    for (platform::Command& command : appCommands)
        commands.push_back(std::move(command));
    // The view's commands get the view through this callback when they run, so they act on
    // whichever view is active then.
    for (platform::Command& command : CCirvoView::Commands([this] { return ActiveView(); }))
        commands.push_back(std::move(command));
    // ToolTipText rebuilds each row's tooltip from the row's own fields before the row goes into
    // the table.
    for (platform::Command& command : commands) {
        command.tooltip = ToolTipText(command);
        m_commands.Add(std::move(command));
    }
}

// Does nothing without an active view. A preview lets the dialog ask for pages; a direct print
// runs only when the print dialog is accepted.
void CMainFrame::OnFilePrint(bool preview) {
    CCirvoView* view = ActiveView();
    if (!view)
        return;
    QPrinter printer;
    if (preview) {
        QPrintPreviewDialog dialog(&printer, this);
        // The view is the connection's context object, so Qt drops the connection if the view is
        // destroyed while the preview is open.
        connect(&dialog, &QPrintPreviewDialog::paintRequested, view,
                [view](QPrinter* p) { view->Print(*p); });
        m_host.ExecDialog(dialog);
        return;
    }
    QPrintDialog dialog(&printer, this);
    if (m_host.ExecDialog(dialog) == QDialog::Accepted)
        view->Print(printer);
}

// Windows.

CChildFrame* CMainFrame::AddView(CCirvoDoc* doc) {
    auto* frame = new CChildFrame(m_host, doc);
    // The offset is computed before the new window is added. With 3 windows open, the new one goes
    // to (72, 72); with 8 open, it starts again at (0, 0).
    const int cascade = int(m_pMdi->subWindowList().size() % 8) * 24;
    m_pMdi->addSubWindow(frame);
    frame->setGeometry(cascade, cascade, 640, 480);
    frame->show();
    // The view is initialised before Activate, because Activate leads to OnActiveFrameChanged,
    // which calls OnActivateView on this view.
    frame->View()->OnInitialUpdate();
    Activate(frame);
    return frame;
}

// Lists the area's windows in the area's list order, leaving out frames the application is
// closing, so those no longer count for lists, window counts or activation.
std::vector<CChildFrame*> CMainFrame::Frames() const {
    std::vector<CChildFrame*> frames;
    for (QMdiSubWindow* w : m_pMdi->subWindowList())
        if (auto* frame = qobject_cast<CChildFrame*>(w); frame && !frame->m_bClosingByApp)
            frames.push_back(frame);
    return frames;
}

std::vector<CChildFrame*> CMainFrame::FramesOf(const CCirvoDoc* doc) const {
    std::vector<CChildFrame*> frames;
    for (CChildFrame* frame : Frames())
        if (frame->Document() == doc)
            frames.push_back(frame);
    return frames;
}

// A frame that is closing counts as no active frame, so commands see no document or view while it
// goes.
CChildFrame* CMainFrame::ActiveFrame() const {
    auto* frame = qobject_cast<CChildFrame*>(m_pMdi->currentSubWindow());
    return frame && !frame->m_bClosingByApp ? frame : nullptr;
}

CCirvoView* CMainFrame::ActiveView() const {
    CChildFrame* frame = ActiveFrame();
    return frame ? frame->View() : nullptr;
}

CCirvoDoc* CMainFrame::ActiveDocument() const {
    CChildFrame* frame = ActiveFrame();
    return frame ? frame->Document() : nullptr;
}

// Keeps at most kListedWindows frames. When the active frame lies beyond them, it takes the last
// slot. With kListedWindows + 3 frames and the last one active, the list holds the first
// kListedWindows - 1 frames followed by the active one.
std::vector<CChildFrame*> CMainFrame::ListedFrames() const {
    std::vector<CChildFrame*> frames = Frames();
    if (frames.size() <= size_t(Cmd::kListedWindows))
        return frames;
    CChildFrame* active = ActiveFrame();
    const bool activeListed = std::find(frames.begin(), frames.begin() + Cmd::kListedWindows,
                                        active) != frames.begin() + Cmd::kListedWindows;
    frames.resize(size_t(Cmd::kListedWindows));
    if (active && !activeListed)
        frames.back() = active;
    return frames;
}

// Removes the entries added the last time, then adds new ones. Their ids WindowFirstChild + i
// match the slot rows, so each entry's check and enabled state come from those rows' update rules.
void CMainFrame::FillWindowList(QMenu* menu) {
    for (QAction* action : m_windowListActions)
        delete action;
    m_windowListActions.clear();
    const std::vector<CChildFrame*> listed = ListedFrames();
    if (listed.empty())
        return;
    m_windowListActions.push_back(menu->addSeparator());
    for (int i = 0; i < int(listed.size()); ++i) {
        m_windowListActions.push_back(m_commands.AddItem(
            menu, Cmd::WindowFirstChild + i,
            QStringLiteral("&%1 %2").arg(i + 1).arg(listed[size_t(i)]->ListTitle())));
    }
    // The "more windows" entry appears only when some open frames did not fit in the list.
    if (Frames().size() > listed.size()) {
        m_windowListActions.push_back(
            m_commands.AddItem(menu, Cmd::WindowMore, m_commands.Find(Cmd::WindowMore)->text));
    }
}

// Works on a snapshot of the frames taken before the dialog opens, and the chosen index is looked
// up in that snapshot.
void CMainFrame::OnMoreWindows() {
    const std::vector<CChildFrame*> frames = Frames();
    CDlgSelectWindow dlg(this);
    for (const CChildFrame* frame : frames)
        dlg.m_aTitles.append(frame->ListTitle());
    // With no active frame, find returns end, so the preselection is frames.size(), which is
    // outside the list; the range check below keeps such an index from being activated.
    dlg.m_nSelected = int(std::find(frames.begin(), frames.end(), ActiveFrame()) - frames.begin());
    if (dlg.DoModal(m_host.DialogRunner()) == platform::ModalDialog::IDOK && dlg.m_nSelected >= 0 &&
        dlg.m_nSelected < int(frames.size()))
        Activate(frames[size_t(dlg.m_nSelected)]);
}

// Runs the activation steps directly as well as through the area's signal. On a repeated run
// m_pLastActiveFrame already equals the frame, so no gesture is ended twice.
void CMainFrame::Activate(CChildFrame* frame) {
    m_pMdi->setActiveSubWindow(frame);
    OnActiveFrameChanged();
}

// False when there is no active frame, and false for the maximized view itself.
bool CMainFrame::IsHiddenBehindMaximized(const CCirvoView* view) const {
    const CChildFrame* frame = ActiveFrame();
    return frame && frame->isMaximized() && frame->View() != view;
}

void CMainFrame::OnActiveFrameChanged() {
    // A gesture ends when its window is left: the view that comes back repaints its cell, and
    // whatever still floated there would stay drawn where it was left.
    CChildFrame* active = ActiveFrame();
    // m_pLastActiveFrame is a QPointer, so a frame that has been destroyed reads as null and is
    // skipped; a frame that is still closing is skipped as well.
    if (m_pLastActiveFrame && m_pLastActiveFrame != active && !m_pLastActiveFrame->m_bClosingByApp)
        m_pLastActiveFrame->View()->EndGesture();
    m_pLastActiveFrame = active;
    const int wanted = active ? Res::DocumentMenu : Res::MainMenu;
    // Rebuilding deletes the current menus, so the menu bar is rebuilt only when the wanted
    // resource differs from the one shown.
    if (wanted != m_nMenuResource)
        BuildMenuBar(wanted);
    UpdateFrameTitle();
    if (CCirvoView* view = ActiveView())
        view->OnActivateView();
    UpdateCommandUI();
}

void CMainFrame::UpdateFrameTitle() {
    // The frame's title carries the active document's, as the framework adds it.
    const CCirvoDoc* doc = ActiveDocument();
    setWindowTitle(doc ? QStringLiteral("Trazel - ") + doc->GetTitle() : QStringLiteral("Trazel"));
}

void CMainFrame::SetCursorPaneText(const QString& text) {
    m_pCursorPane->setText(text);
}

QString CMainFrame::CursorPaneText() const {
    return m_pCursorPane->text();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // When CloseAllDocuments returns false, the close is ignored and the main window stays open.
    if (m_host.CloseAllDocuments())
        event->accept();
    else
        event->ignore();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// Each local file is opened on its own; URLs that are not local files are passed over, but the
// drop is still accepted.
void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            m_host.OpenDocumentFile(url.toLocalFile());
    event->acceptProposedAction();
}

} // namespace editor
