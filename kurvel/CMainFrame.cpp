/*
 * Builds kurvel's main window around one document and its view. The constructor registers every
 * command in m_commands and only then builds the menus and toolbar from those ids.
 * OpenDocumentFile reads a file into the document, then updates the recent-file list and its menu,
 * the title and the view. A failed read shows a message and drops the path from the list. Enable
 * and check states are refreshed from the table whenever a menu opens or the view reports a zoom
 * change.
 */
#include "kurvel/CMainFrame.h"

#include "graph/core/UnreadData.h"
#include "graph/widgets/ToolbarFaces.h"
#include "graph/widgets/ViewerShell.h"
#include "graph/widgets/XgViewCommands.h"
#include "kurvel/CKurvelView.h"
#include "kurvel/KurvelCommands.h"
#include "platform/core/Messages.h"
#include "platform/widgets/PrintRequest.h"
#include "platform/widgets/StandardCommands.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace kurvel {

CMainFrame::CMainFrame(const std::string& iniPath, QWidget* parent)
    : QMainWindow(parent), m_pView(new CKurvelView(this)), m_recent(iniPath, kRecentFiles),
      m_commands(this) {
    setObjectName(QStringLiteral("128"));
    // The view reads the curves of m_doc through this pointer, so later opens need only
    // OnInitialUpdate, not a new list.
    m_pView->SetCurves(&m_doc.m_listCurves);
    setCentralWidget(m_pView);
    // BuildMenus and BuildToolBar look commands up by id, so AddCommands must run before them.
    AddCommands();
    BuildMenus();
    BuildToolBar();
    // A zoom change alters which zoom commands are enabled, so the table is refreshed when the
    // view signals it.
    connect(m_pView, &graph::CXgView::zoomStateChanged, this, &CMainFrame::UpdateCommands);
    UpdateTitle();
    UpdateCommands();
    resize(800, 600);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::AddCommands() {
    CKurvelView* view = m_pView;
    // Binds the one view directly, without the null check AddXgViewCommands makes; m_pView is
    // created in the initializer list, so it is set here.
    const auto onView = [view](void (graph::CXgView::*slot)()) {
        return [view, slot] { (view->*slot)(); };
    };
    const auto disabled = [](platform::CmdUI& ui) { ui.Enable(false); };
    using graph::ToolbarFace;
    using graph::ToolbarFaceIcon;
    QStyle* style = this->style();
    // Save has nothing to do: the RAW file is only read. Edit has nothing to edit.
    std::vector<platform::Command> rows{
        platform::Standard({.id = Cmd::FileNew, .handler = [this] { OnFileNew(); }}),
        platform::Standard({.id = Cmd::FileOpen,
                            .handler = [this] { OnFileOpen(); },
                            .icon = style->standardIcon(QStyle::SP_DialogOpenButton)}),
        platform::Standard({.id = Cmd::FileSave}),
        platform::Standard({.id = Cmd::FilePrint,
                            .handler = onView(&graph::CXgView::OnFilePrint),
                            .icon = ToolbarFaceIcon(ToolbarFace::Print)}),
        platform::Standard(
            {.id = Cmd::FilePrintPreview, .handler = onView(&graph::CXgView::OnFilePrintPreview)}),
        platform::Standard(
            {.id = Cmd::FilePrintSetup, .handler = onView(&graph::CXgView::OnFilePrintSetup)}),
        platform::Standard({.id = Cmd::AppExit, .handler = [this] { close(); }}),
        platform::Standard({.id = Cmd::EditUndo, .update = disabled}),
        platform::Standard(
            {.id = Cmd::EditCut, .update = disabled, .icon = ToolbarFaceIcon(ToolbarFace::Cut)}),
        platform::Standard(
            {.id = Cmd::EditCopy, .update = disabled, .icon = ToolbarFaceIcon(ToolbarFace::Copy)}),
        platform::Standard({.id = Cmd::EditPaste,
                            .update = disabled,
                            .icon = ToolbarFaceIcon(ToolbarFace::Paste)}),
        platform::Standard(
            {.id = Cmd::ViewToolbar,
             .handler = [this] { m_toolBar->setVisible(m_toolBar->isHidden()); },
             .update = [this](platform::CmdUI& ui) { ui.SetCheck(!m_toolBar->isHidden()); }}),
        {.id = Cmd::EyePattern,
         .text = QStringLiteral("アイパターン表示設定..."),
         .handler = [view] { view->OnEyePattern(); }},
        {.id = Cmd::AppAbout,
         .text = QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 (Kurvel)(&A)..."),
         .handler = [this] { OnAppAbout(); },
         .icon = style->standardIcon(QStyle::SP_MessageBoxInformation)},
    };
    for (platform::Command& command : rows)
        m_commands.Add(std::move(command));
    // Kurvel has one view, so the active-view function always returns it; the zoom ids are
    // kurvel's own numbers.
    graph::AddXgViewCommands(m_commands, Cmd::ZoomIn, Cmd::ZoomOut,
                             [view]() -> graph::CXgView* { return view; });
}

void CMainFrame::BuildMenus() {
    m_fileMenu = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    m_commands.AddTo(m_fileMenu, {Cmd::FileOpen, 0, Cmd::FilePrint, Cmd::FilePrintPreview,
                                  Cmd::FilePrintSetup, 0});
    // The recent files are inserted before this separator, so they sit between the print group and
    // Exit.
    m_recentAnchor = m_fileMenu->addSeparator();
    m_commands.AddTo(m_fileMenu, {Cmd::AppExit});
    // Needs m_fileMenu and m_recentAnchor, both set just above.
    RebuildRecentMenu();
    m_commands.AddTo(menuBar()->addMenu(QStringLiteral("編集(&E)")),
                     {Cmd::EditUndo, 0, Cmd::EditCut, Cmd::EditCopy, Cmd::EditPaste});
    m_commands.AddTo(menuBar()->addMenu(QStringLiteral("表示(&V)")), {Cmd::ViewToolbar});
    m_commands.AddTo(menuBar()->addMenu(QStringLiteral("ｳｨﾝﾄﾞｳ(&W)")),
                     {Cmd::ZoomIn, Cmd::ZoomOut, Cmd::InitialSize});
    m_commands.AddTo(
        menuBar()->addMenu(QStringLiteral("設定(&S)")),
        {Cmd::GraphArea, Cmd::GraphColor, Cmd::BackColor, Cmd::LineTable, Cmd::EyePattern});
    graph::FillDecorationMenu(m_commands, menuBar()->addMenu(QStringLiteral("修飾(&L)")));
    // The top-level redraw item acts when chosen: it is a command, not a menu.
    menuBar()->addAction(Action(Cmd::Redraw));
    m_commands.AddTo(menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)")), {Cmd::AppAbout});

    // findChildren searches recursively, so the title and scale submenus also refresh the table
    // before they show.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
}

void CMainFrame::BuildToolBar() {
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    m_commands.AddTo(m_toolBar, {Cmd::FileOpen, 0, Cmd::EditCut, Cmd::EditCopy, Cmd::EditPaste, 0,
                                 Cmd::FilePrint, Cmd::AppAbout});
    // Keeps the View item's check mark in step however the toolbar gets hidden or shown.
    connect(m_toolBar, &QToolBar::visibilityChanged, Action(Cmd::ViewToolbar),
            &QAction::setChecked);
}

void CMainFrame::RecentFilesChanged(bool stored) {
    if (!stored)
        graph::ReportUnsavedSettings(m_unsavedSettings, QString::fromStdString(m_recent.iniPath()),
                                     QStringLiteral("Kurvel"));
    RebuildRecentMenu();
}

void CMainFrame::RebuildRecentMenu() {
    // Old entries are deleted later, not at once, because this can run from inside the triggered
    // handler of one of them: choosing a recent file opens it and rebuilds this menu.
    for (QAction* action : m_recentActions) {
        m_fileMenu->removeAction(action);
        action->deleteLater();
    }
    m_recentActions = platform::recentFileActions(
        m_recent, Cmd::FileMruFirst, this, [this](const QString& path) { OpenDocumentFile(path); });
    m_fileMenu->insertActions(m_recentAnchor, m_recentActions);
}

QAction* CMainFrame::Action(int id) const {
    if (QAction* action = m_commands.Action(id))
        return action;
    // Ids not found in the table may be recent-file entries. With two files listed, FileMruFirst+1
    // gives the second action and FileMruFirst+2 gives null.
    const int slot = id - Cmd::FileMruFirst;
    return slot >= 0 && slot < m_recentActions.size() ? m_recentActions[slot] : nullptr;
}

void CMainFrame::UpdateCommands() {
    m_commands.Update();
}

void CMainFrame::UpdateTitle() {
    setWindowTitle(m_doc.Title() + QStringLiteral(" - Kurvel"));
}

bool CMainFrame::OpenDocumentFile(const QString& path) {
    platform::ReadFault fault = platform::ReadFault::None;
    // On failure the message is built from the fault the read reported, and the path is dropped
    // from the recent list. The title and the view are left untouched.
    if (!m_doc.OnOpenDocument(path, &fault)) {
        platform::messageBox(graph::OpenFailedMessage(path, fault), QStringLiteral("Kurvel"),
                             platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        RecentFilesChanged(m_recent.remove(path));
        return false;
    }
    // Success moves the path to the top of the recent list and re-initialises the view over the
    // new curves. A last notice reports what the file's layout left unread.
    RecentFilesChanged(m_recent.add(path));
    UpdateTitle();
    m_pView->OnInitialUpdate();
    graph::ReportUnreadData(path, graph::UnreadDataOf(m_doc.Layout()), QStringLiteral("Kurvel"));
    return true;
}

bool CMainFrame::PrintDocumentFile(const platform::ShellCommand& command) {
    // The file is opened before the printer is chosen, so a failed open never asks for the
    // printer. Printing happens only when both succeed.
    if (!OpenDocumentFile(QFileInfo(command.file).absoluteFilePath()) ||
        !platform::SelectRequestedPrinter(command, m_pView->Printer(), QStringLiteral("Kurvel")))
        return false;
    m_pView->PrintTo(m_pView->Printer());
    return true;
}

void CMainFrame::OnFileNew() {
    // The document keeps its curves, so only the title changes and the view is re-initialised over
    // the same list.
    m_doc.OnNewDocument();
    UpdateTitle();
    m_pView->OnInitialUpdate();
}

void CMainFrame::OnFileOpen() {
    QString path = QFileDialog::getOpenFileName(this, QStringLiteral("開く"), QString(),
                                                QStringLiteral("すべてのﾌｧｲﾙ (*.*)"));
    // An empty path means the file dialog was cancelled.
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

void CMainFrame::OnAppAbout() {
    // Shows the shared viewer about dialog, not CAboutDlg.
    graph::CDlgViewerAbout dlg(
        {QStringLiteral("Kurvel"), QStringLiteral("Spice3 RAW 波形表示"), QStyle::SP_ComputerIcon},
        this);
    dlg.DoModal();
}

} // namespace kurvel
