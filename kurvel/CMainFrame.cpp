#include "kurvel/CMainFrame.h"

#include "graph/core/UnreadData.h"
#include "graph/widgets/ToolbarFaces.h"
#include "graph/widgets/ViewerShell.h"
#include "graph/widgets/XgViewCommands.h"
#include "kurvel/CKurvelView.h"
#include "kurvel/KurvelCommands.h"
#include "platform/core/Messages.h"
#include "platform/widgets/PrintRequest.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace kurvel {

using namespace KurvelCommands;

CMainFrame::CMainFrame(const std::string& iniPath, QWidget* parent)
    : QMainWindow(parent), m_pView(new CKurvelView(this)), m_recent(iniPath, kRecentFiles),
      m_commands(this) {
    setObjectName(QStringLiteral("128"));
    m_pView->SetCurves(&m_doc.m_listCurves);
    setCentralWidget(m_pView);
    AddCommands();
    BuildMenus();
    BuildToolBar();
    connect(m_pView, &graph::CXgView::zoomStateChanged, this, &CMainFrame::UpdateCommands);
    UpdateTitle();
    UpdateCommands();
    resize(800, 600);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::AddCommands() {
    CKurvelView* view = m_pView;
    const auto onView = [view](void (graph::CXgView::*slot)()) {
        return [view, slot] { (view->*slot)(); };
    };
    const auto disabled = [](platform::CmdUI& ui) { ui.Enable(false); };
    using graph::ToolbarFace;
    using graph::ToolbarFaceIcon;
    using platform::Keys;
    QStyle* style = this->style();
    // Save has nothing to do: the RAW file is only read. Edit has nothing to edit.
    std::vector<platform::Command> rows{
        {.id = ID_FILE_NEW, .keys = Keys(Qt::CTRL | Qt::Key_N), .handler = [this] { OnFileNew(); }},
        {.id = ID_FILE_OPEN,
         .text = QStringLiteral("開く(&O)..."),
         .keys = Keys(Qt::CTRL | Qt::Key_O),
         .handler = [this] { OnFileOpen(); },
         .icon = style->standardIcon(QStyle::SP_DialogOpenButton)},
        {.id = ID_FILE_SAVE, .keys = Keys(Qt::CTRL | Qt::Key_S)},
        {.id = ID_FILE_PRINT,
         .text = QStringLiteral("印刷(&P)..."),
         .keys = Keys(Qt::CTRL | Qt::Key_P),
         .handler = onView(&graph::CXgView::OnFilePrint),
         .icon = ToolbarFaceIcon(ToolbarFace::Print)},
        {.id = ID_FILE_PRINT_PREVIEW,
         .text = QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ(&V)"),
         .handler = onView(&graph::CXgView::OnFilePrintPreview)},
        {.id = ID_FILE_PRINT_SETUP,
         .text = QStringLiteral("ﾌﾟﾘﾝﾀの設定(&R)..."),
         .handler = onView(&graph::CXgView::OnFilePrintSetup)},
        {.id = ID_APP_EXIT,
         .text = QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"),
         .handler = [this] { close(); }},
        {.id = ID_EDIT_UNDO,
         .text = QStringLiteral("元に戻す(&U)"),
         .keys = Keys(Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace),
         .update = disabled},
        {.id = ID_EDIT_CUT,
         .text = QStringLiteral("切り取り(&T)"),
         .keys = Keys(Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete),
         .update = disabled,
         .icon = ToolbarFaceIcon(ToolbarFace::Cut)},
        {.id = ID_EDIT_COPY,
         .text = QStringLiteral("ｺﾋﾟｰ(&C)"),
         .keys = Keys(Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert),
         .update = disabled,
         .icon = ToolbarFaceIcon(ToolbarFace::Copy)},
        {.id = ID_EDIT_PASTE,
         .text = QStringLiteral("貼り付け(&P)"),
         .keys = Keys(Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert),
         .update = disabled,
         .icon = ToolbarFaceIcon(ToolbarFace::Paste)},
        {.id = ID_VIEW_TOOLBAR,
         .text = QStringLiteral("ﾂｰﾙ ﾊﾞｰ(&T)"),
         .handler = [this] { m_toolBar->setVisible(m_toolBar->isHidden()); },
         .update = [this](platform::CmdUI& ui) { ui.SetCheck(!m_toolBar->isHidden()); }},
        {.id = ID_EYE_PATTERN,
         .text = QStringLiteral("アイパターン表示設定..."),
         .handler = [view] { view->OnEyePattern(); }},
        {.id = ID_APP_ABOUT,
         .text = QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 (Kurvel)(&A)..."),
         .handler = [this] { OnAppAbout(); },
         .icon = style->standardIcon(QStyle::SP_MessageBoxInformation)},
    };
    for (platform::Command& command : rows)
        m_commands.Add(std::move(command));
    graph::AddXgViewCommands(m_commands, ID_ZOOM_IN, ID_ZOOM_OUT,
                             [view]() -> graph::CXgView* { return view; });
}

void CMainFrame::BuildMenus() {
    m_fileMenu = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    m_commands.AddTo(m_fileMenu, {ID_FILE_OPEN, 0, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
                                  ID_FILE_PRINT_SETUP, 0});
    m_recentAnchor = m_fileMenu->addSeparator();
    m_commands.AddTo(m_fileMenu, {ID_APP_EXIT});
    RebuildRecentMenu();
    m_commands.AddTo(menuBar()->addMenu(QStringLiteral("編集(&E)")),
                     {ID_EDIT_UNDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE});
    m_commands.AddTo(menuBar()->addMenu(QStringLiteral("表示(&V)")), {ID_VIEW_TOOLBAR});
    m_commands.AddTo(menuBar()->addMenu(QStringLiteral("ｳｨﾝﾄﾞｳ(&W)")),
                     {ID_ZOOM_IN, ID_ZOOM_OUT, ID_INITIAL_SIZE});
    m_commands.AddTo(menuBar()->addMenu(QStringLiteral("設定(&S)")),
                     {ID_GRAPH_AREA, ID_GRAPH_COLOR, ID_BACK_COLOR, ID_LINE_TABLE, ID_EYE_PATTERN});
    graph::FillDecorationMenu(m_commands, menuBar()->addMenu(QStringLiteral("修飾(&L)")));
    // The top-level redraw item acts when chosen: it is a command, not a menu.
    menuBar()->addAction(Action(ID_REDRAW));
    m_commands.AddTo(menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)")), {ID_APP_ABOUT});

    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
}

void CMainFrame::BuildToolBar() {
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    m_commands.AddTo(m_toolBar, {ID_FILE_OPEN, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
                                 ID_FILE_PRINT, ID_APP_ABOUT});
    connect(m_toolBar, &QToolBar::visibilityChanged, Action(ID_VIEW_TOOLBAR), &QAction::setChecked);
}

void CMainFrame::RebuildRecentMenu() {
    for (QAction* action : m_recentActions) {
        m_fileMenu->removeAction(action);
        action->deleteLater();
    }
    m_recentActions = platform::recentFileActions(
        m_recent, ID_FILE_MRU_FILE1, this, [this](const QString& path) { OpenDocumentFile(path); });
    m_fileMenu->insertActions(m_recentAnchor, m_recentActions);
}

QAction* CMainFrame::Action(int id) const {
    if (QAction* action = m_commands.Action(id))
        return action;
    const int slot = id - ID_FILE_MRU_FILE1;
    return slot >= 0 && slot < m_recentActions.size() ? m_recentActions[slot] : nullptr;
}

void CMainFrame::UpdateCommands() {
    m_commands.Update();
}

void CMainFrame::UpdateTitle() {
    setWindowTitle(m_doc.Title() + QStringLiteral(" - Kurvel"));
}

bool CMainFrame::OpenDocumentFile(const QString& path) {
    if (!m_doc.OnOpenDocument(path)) {
        platform::messageBox(path + QStringLiteral("\nファイルを開けませんでした。"),
                             QStringLiteral("Kurvel"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Warning);
        m_recent.remove(path);
        RebuildRecentMenu();
        return false;
    }
    m_recent.add(path);
    RebuildRecentMenu();
    UpdateTitle();
    m_pView->OnInitialUpdate();
    graph::ReportUnreadData(path, graph::UnreadDataOf(m_doc.Layout()), QStringLiteral("Kurvel"));
    return true;
}

bool CMainFrame::PrintDocumentFile(const platform::ShellCommand& command) {
    if (!OpenDocumentFile(QFileInfo(command.file).absoluteFilePath()) ||
        !platform::SelectRequestedPrinter(command, m_pView->Printer(), QStringLiteral("Kurvel")))
        return false;
    m_pView->PrintTo(m_pView->Printer());
    return true;
}

void CMainFrame::OnFileNew() {
    m_doc.OnNewDocument();
    UpdateTitle();
    m_pView->OnInitialUpdate();
}

void CMainFrame::OnFileOpen() {
    QString path = QFileDialog::getOpenFileName(this, QStringLiteral("開く"), QString(),
                                                QStringLiteral("すべてのﾌｧｲﾙ (*.*)"));
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

void CMainFrame::OnAppAbout() {
    graph::CViewerAboutDlg dlg(
        {QStringLiteral("Kurvel"), QStringLiteral("Spice3 RAW 波形表示"), QStyle::SP_ComputerIcon},
        this);
    dlg.DoModal();
}

} // namespace kurvel
