#include "kurvel/CMainFrame.h"

#include "graph/core/UnreadData.h"
#include "graph/widgets/ToolbarFaces.h"
#include "graph/widgets/ViewerShell.h"
#include "graph/widgets/XgViewCommands.h"
#include "kurvel/CKurvelView.h"
#include "kurvel/KurvelCommands.h"
#include "platform/Messages.h"
#include "platform/PrintRequest.h"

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
    BuildMenus();
    BuildToolBar();
    connect(m_pView, &graph::CXgView::zoomStateChanged, this, &CMainFrame::UpdateCommands);
    UpdateTitle();
    UpdateCommands();
    resize(800, 600);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::BuildMenus() {
    CKurvelView* view = m_pView;
    const auto onView = [view](void (graph::CXgView::*slot)()) {
        return [view, slot] { (view->*slot)(); };
    };
    const auto disabled = [](platform::CmdUI& ui) { ui.Enable(false); };
    using platform::Keys;
    // Save has nothing to do: the RAW file is only read. Edit has nothing to edit.
    for (platform::Command& command : std::vector<platform::Command>{
             {ID_FILE_NEW, {}, Keys(Qt::CTRL | Qt::Key_N), [this] { OnFileNew(); }},
             {ID_FILE_OPEN, QStringLiteral("開く(&O)..."), Keys(Qt::CTRL | Qt::Key_O),
              [this] { OnFileOpen(); }},
             {ID_FILE_SAVE, {}, Keys(Qt::CTRL | Qt::Key_S), {}},
             {ID_FILE_PRINT, QStringLiteral("印刷(&P)..."), Keys(Qt::CTRL | Qt::Key_P),
              onView(&graph::CXgView::OnFilePrint)},
             {ID_FILE_PRINT_PREVIEW,
              QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ(&V)"),
              {},
              onView(&graph::CXgView::OnFilePrintPreview)},
             {ID_FILE_PRINT_SETUP,
              QStringLiteral("ﾌﾟﾘﾝﾀの設定(&R)..."),
              {},
              onView(&graph::CXgView::OnFilePrintSetup)},
             {ID_APP_EXIT, QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"), {}, [this] { close(); }},
             {ID_EDIT_UNDO,
              QStringLiteral("元に戻す(&U)"),
              Keys(Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace),
              {},
              disabled},
             {ID_EDIT_CUT,
              QStringLiteral("切り取り(&T)"),
              Keys(Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete),
              {},
              disabled},
             {ID_EDIT_COPY,
              QStringLiteral("ｺﾋﾟｰ(&C)"),
              Keys(Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert),
              {},
              disabled},
             {ID_EDIT_PASTE,
              QStringLiteral("貼り付け(&P)"),
              Keys(Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert),
              {},
              disabled},
             {ID_VIEW_TOOLBAR,
              QStringLiteral("ﾂｰﾙ ﾊﾞｰ(&T)"),
              {},
              [this] { m_toolBar->setVisible(m_toolBar->isHidden()); },
              [this](platform::CmdUI& ui) { ui.SetCheck(!m_toolBar->isHidden()); }},
             {ID_EYE_PATTERN,
              QStringLiteral("アイパターン表示設定..."),
              {},
              [view] { view->OnEyePattern(); }},
             {ID_APP_ABOUT,
              QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 (Kurvel)(&A)..."),
              {},
              [this] { OnAppAbout(); }},
         })
        m_commands.Add(std::move(command));
    graph::AddXgViewCommands(m_commands, ID_ZOOM_IN, ID_ZOOM_OUT,
                             [view]() -> graph::CXgView* { return view; });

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
    QStyle* s = style();
    Action(ID_FILE_OPEN)->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    Action(ID_EDIT_CUT)->setIcon(graph::ToolbarFaceIcon(graph::ToolbarFace::Cut));
    Action(ID_EDIT_COPY)->setIcon(graph::ToolbarFaceIcon(graph::ToolbarFace::Copy));
    Action(ID_EDIT_PASTE)->setIcon(graph::ToolbarFaceIcon(graph::ToolbarFace::Paste));
    Action(ID_FILE_PRINT)->setIcon(graph::ToolbarFaceIcon(graph::ToolbarFace::Print));
    Action(ID_APP_ABOUT)->setIcon(s->standardIcon(QStyle::SP_MessageBoxInformation));
    m_toolBar->addAction(Action(ID_FILE_OPEN));
    m_toolBar->addSeparator();
    m_toolBar->addAction(Action(ID_EDIT_CUT));
    m_toolBar->addAction(Action(ID_EDIT_COPY));
    m_toolBar->addAction(Action(ID_EDIT_PASTE));
    m_toolBar->addSeparator();
    m_toolBar->addAction(Action(ID_FILE_PRINT));
    m_toolBar->addAction(Action(ID_APP_ABOUT));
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
