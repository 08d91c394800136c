#include "CMainFrame.h"

#include "CAboutDlg.h"
#include "CKurvelView.h"
#include "KurvelCommands.h"
#include "ToolbarFaces.h"
#include "UnreadData.h"
#include "platform/Messages.h"
#include "platform/PrintRequest.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

using namespace KurvelCommands;

CMainFrame::CMainFrame(const std::string& iniPath, QWidget* parent)
    : QMainWindow(parent), m_pView(new CKurvelView(this)), m_recent(iniPath, kRecentFiles) {
    setObjectName(QStringLiteral("128"));
    m_pView->SetCurves(&m_doc.m_listCurves);
    setCentralWidget(m_pView);
    BuildMenus();
    BuildToolBar();
    connect(m_pView, &CXgView::zoomStateChanged, this, &CMainFrame::UpdateCommands);
    UpdateTitle();
    UpdateCommands();
    resize(800, 600);
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::AddCommand(QMenu* menu, int id, const QString& text, const QKeySequence& key) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::number(id));
    if (!key.isEmpty())
        action->setShortcut(key);
    if (menu)
        menu->addAction(action);
    else
        addAction(action); // reachable by its accelerator only
    m_actions.insert(id, action);
    return action;
}

void CMainFrame::BuildMenus() {
    CKurvelView* view = m_pView;
    m_fileMenu = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    connect(AddCommand(m_fileMenu, ID_FILE_OPEN, QStringLiteral("開く(&O)..."),
                       QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, &CMainFrame::OnFileOpen);
    m_fileMenu->addSeparator();
    connect(AddCommand(m_fileMenu, ID_FILE_PRINT, QStringLiteral("印刷(&P)..."),
                       QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, view, &CXgView::OnFilePrint);
    connect(AddCommand(m_fileMenu, ID_FILE_PRINT_PREVIEW, QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ(&V)")),
            &QAction::triggered, view, &CXgView::OnFilePrintPreview);
    connect(AddCommand(m_fileMenu, ID_FILE_PRINT_SETUP, QStringLiteral("ﾌﾟﾘﾝﾀの設定(&R)...")),
            &QAction::triggered, view, &CXgView::OnFilePrintSetup);
    m_fileMenu->addSeparator();
    m_recentAnchor = m_fileMenu->addSeparator();
    connect(AddCommand(m_fileMenu, ID_APP_EXIT, QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)")),
            &QAction::triggered, this, &QWidget::close);
    RebuildRecentMenu();

    // Accelerators without a menu item. Save has nothing to do: the RAW file is only read.
    connect(AddCommand(nullptr, ID_FILE_NEW, {}, QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, &CMainFrame::OnFileNew);
    AddCommand(nullptr, ID_FILE_SAVE, {}, QKeySequence(Qt::CTRL | Qt::Key_S));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    const struct {
        int id;
        const char* text;
        QKeySequence first, second;
    } editCommands[] = {
        {ID_EDIT_UNDO, "元に戻す(&U)", QKeySequence(Qt::CTRL | Qt::Key_Z),
         QKeySequence(Qt::ALT | Qt::Key_Backspace)},
        {ID_EDIT_CUT, "切り取り(&T)", QKeySequence(Qt::CTRL | Qt::Key_X),
         QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {ID_EDIT_COPY, "ｺﾋﾟｰ(&C)", QKeySequence(Qt::CTRL | Qt::Key_C),
         QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {ID_EDIT_PASTE, "貼り付け(&P)", QKeySequence(Qt::CTRL | Qt::Key_V),
         QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
    };
    for (const auto& c : editCommands) {
        if (c.id == ID_EDIT_CUT)
            edit->addSeparator();
        QAction* action = AddCommand(edit, c.id, QString::fromUtf8(c.text));
        action->setShortcuts({c.first, c.second});
    }

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    QAction* toolbar = AddCommand(viewMenu, ID_VIEW_TOOLBAR, QStringLiteral("ﾂｰﾙ ﾊﾞｰ(&T)"));
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    connect(toolbar, &QAction::toggled, this, [this](bool on) { m_toolBar->setVisible(on); });

    QMenu* window = menuBar()->addMenu(QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"));
    connect(AddCommand(window, ID_ZOOM_IN, QStringLiteral("ズームイン(&Z)")), &QAction::triggered,
            view, &CXgView::OnZoomIn);
    connect(AddCommand(window, ID_ZOOM_OUT, QStringLiteral("ズームアウト")), &QAction::triggered,
            view, &CXgView::OnZoomOut);
    connect(AddCommand(window, ID_INITIAL_SIZE, QStringLiteral("初期サイズ")), &QAction::triggered,
            view, &CXgView::OnInitialSize);

    QMenu* settings = menuBar()->addMenu(QStringLiteral("設定(&S)"));
    connect(AddCommand(settings, ID_GRAPH_AREA, QStringLiteral("グラフ領域(&X)")),
            &QAction::triggered, view, &CXgView::OnGraphArea);
    connect(AddCommand(settings, ID_GRAPH_COLOR, QStringLiteral("グラフ部の色")),
            &QAction::triggered, view, &CXgView::OnGraphColor);
    connect(AddCommand(settings, ID_BACK_COLOR, QStringLiteral("バックグランドの色")),
            &QAction::triggered, view, &CXgView::OnBackColor);
    connect(AddCommand(settings, ID_LINE_TABLE, QStringLiteral("線設定")), &QAction::triggered,
            view, &CXgView::OnLineTable);
    connect(AddCommand(settings, ID_EYE_PATTERN, QStringLiteral("アイパターン表示設定...")),
            &QAction::triggered, view, &CKurvelView::OnEyePattern);

    QMenu* decoration = menuBar()->addMenu(QStringLiteral("修飾(&L)"));
    const struct {
        const char* title;
        int textId, fontId;
        void (CXgView::*onText)();
        void (CXgView::*onFont)();
    } texts[] = {
        {"タイトル１", ID_TITLE1_TEXT, ID_TITLE1_FONT, &CXgView::OnTitle1Text,
         &CXgView::OnTitle1Font},
        {"タイトル2", ID_TITLE2_TEXT, ID_TITLE2_FONT, &CXgView::OnTitle2Text,
         &CXgView::OnTitle2Font},
        {"Ｘ軸タイトル", ID_XTITLE_TEXT, ID_XTITLE_FONT, &CXgView::OnXTitleText,
         &CXgView::OnXTitleFont},
        {"Ｙ軸タイトル", ID_YTITLE_TEXT, ID_YTITLE_FONT, &CXgView::OnYTitleText,
         &CXgView::OnYTitleFont},
    };
    for (const auto& t : texts) {
        QMenu* sub = decoration->addMenu(QString::fromUtf8(t.title));
        connect(AddCommand(sub, t.textId, QStringLiteral("文字列変更")), &QAction::triggered, view,
                t.onText);
        connect(AddCommand(sub, t.fontId, QStringLiteral("フォント設定")), &QAction::triggered,
                view, t.onFont);
    }
    QMenu* scale = decoration->addMenu(QStringLiteral("スケール"));
    QAction* scaleFont = AddCommand(scale, ID_SCALE_FONT, QStringLiteral("フォント設定"));
    scaleFont->setStatusTip(QStringLiteral("Ｘ，Ｙ軸スケール用"));
    connect(scaleFont, &QAction::triggered, view, &CXgView::OnScaleFont);

    connect(AddCommand(nullptr, ID_REDRAW, QStringLiteral("再描画(&D)")), &QAction::triggered, view,
            &CXgView::OnRedraw);
    menuBar()->addAction(Action(ID_REDRAW));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    connect(AddCommand(help, ID_APP_ABOUT, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 (Kurvel)(&A)...")),
            &QAction::triggered, this, &CMainFrame::OnAppAbout);

    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
}

void CMainFrame::BuildToolBar() {
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    QStyle* s = style();
    Action(ID_FILE_OPEN)->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    Action(ID_EDIT_CUT)->setIcon(ToolbarFaceIcon(ToolbarFace::Cut));
    Action(ID_EDIT_COPY)->setIcon(ToolbarFaceIcon(ToolbarFace::Copy));
    Action(ID_EDIT_PASTE)->setIcon(ToolbarFaceIcon(ToolbarFace::Paste));
    Action(ID_FILE_PRINT)->setIcon(ToolbarFaceIcon(ToolbarFace::Print));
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
        m_actions.remove(action->objectName().toInt());
        action->deleteLater();
    }
    m_recentActions = platform::recentFileActions(
        m_recent, ID_FILE_MRU_FILE1, this, [this](const QString& path) { OpenDocumentFile(path); });
    m_fileMenu->insertActions(m_recentAnchor, m_recentActions);
    for (int i = 0; i < m_recent.files().size(); ++i)
        m_actions.insert(ID_FILE_MRU_FILE1 + i, m_recentActions[i]);
}

void CMainFrame::UpdateCommands() {
    const bool canStepBack = m_pView->Graph().CanZoomOut();
    Action(ID_ZOOM_OUT)->setEnabled(canStepBack);
    Action(ID_INITIAL_SIZE)->setEnabled(canStepBack);
    for (int id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        Action(id)->setEnabled(false);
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
    CAboutDlg dlg(this);
    dlg.exec();
}
