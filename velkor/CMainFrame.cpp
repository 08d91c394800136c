/*
 * Hosts the multi-window main frame of the text and waveform program. It owns every open document
 * along with the text and graph child windows that show it. It builds three command tables
 * (common, text-only and graph-only) and swaps in one of three prepared menu bars whenever the
 * active child changes kind. Documents come from AddDocument and get their windows through
 * AddFrame, which records each frame in the document's DocEntry. Closing the text window or the
 * document destroys the entry and all of its frames, while a graph window closes alone. Saving
 * goes through DoSave, which guards the file on disk and keeps the recent-file list of every File
 * menu current.
 */
#include "velkor/CMainFrame.h"

#include "graph/core/UnreadData.h"
#include "graph/widgets/ToolbarFaces.h"
#include "graph/widgets/ViewerShell.h"
#include "graph/widgets/XgViewCommands.h"
#include "platform/core/ChangedFile.h"
#include "platform/core/Messages.h"
#include "platform/widgets/PrintRequest.h"
#include "platform/widgets/StandardCommands.h"
#include "velkor/CChildFrame.h"
#include "velkor/CVelkorDoc.h"
#include "velkor/CVelkorGraphView.h"
#include "velkor/CVelkorView.h"
#include "velkor/VelkorCommands.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace velkor {

// Ties one document to the child windows that show it, and owns the document.
struct CMainFrame::DocEntry {
    std::unique_ptr<CVelkorDoc> doc;
    QList<CChildFrame*> frames; // text window first, then graph windows in creation order
    // Set once the text window has agreed to close and destruction is queued. Until that queued
    // DestroyDocument runs the entry stays in m_docs, but OpenDocumentFile, OtherDocumentOf,
    // OnChildClose and closeEvent treat it as gone.
    bool closing = false;
};

namespace {
// Used as the main window title, as the caption of the message boxes, and with a counter as the
// title of new untitled documents.
const QString kAppName = QStringLiteral("Velkor");
const QString kAllFiles = QStringLiteral("すべてのﾌｧｲﾙ (*.*)");
} // namespace

// The order of the calls matters: the actions must exist before the menus and toolbar take them,
// and the status panes must exist before any text view connects to m_panes[2]. The main-frame menu
// and title are set while no document exists yet.
CMainFrame::CMainFrame(const std::string& iniPath, QWidget* parent)
    : QMainWindow(parent), m_mdiArea(new QMdiArea(this)), m_recent(iniPath, kRecentFiles),
      m_common(this), m_textOnly(this), m_graphOnly(this) {
    setObjectName(QStringLiteral("128"));
    setCentralWidget(m_mdiArea);
    setAcceptDrops(true);
    CreateActions();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    // Each activation change in the area switches the menu bar kind and refreshes every command
    // state.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnChildActivated);
    ShowMenu(MenuKind::MainFrame);
    UpdateTitle();
    UpdateCommands();
    resize(900, 680);
}

CMainFrame::~CMainFrame() {
    // The windows go before the documents they show.
    for (auto& entry : m_docs)
        DeleteFrames(*entry);
}

// ---- commands and menus ----

void CMainFrame::CreateActions() {
    using platform::CmdUI;
    // The update rule for commands that need an open child window; it is also handed to
    // ArrangeCommands for the window arrangement items.
    const auto withDocument = [this](CmdUI& ui) { ui.Enable(GetActiveDocument() != nullptr); };
    // Printing goes to the active window, text or graph.
    const auto onPrintView = [this](void (CVelkorView::*onText)(),
                                    void (graph::CXgView::*onGraph)()) {
        // The text view takes precedence; with no child open the command does nothing.
        return [this, onText, onGraph] {
            if (CVelkorView* text = ActiveTextView())
                (text->*onText)();
            else if (CVelkorGraphView* graph = ActiveGraphView())
                (graph->*onGraph)();
        };
    };
    // Editing goes to the text window; the graph window has nothing to edit.
    const auto onText = [this](auto slot) {
        // Generic over the member pointer, so slots of the TextEdit base (Undo, Cut) and of
        // CVelkorView fit alike; in a graph window the command does nothing.
        return [this, slot] {
            if (CVelkorView* view = ActiveTextView())
                (view->*slot)();
        };
    };
    // True only when the active child is a text view with a selection, so a caller that gets true
    // may use ActiveTextView() without checking it.
    const auto selection = [this] {
        CVelkorView* text = ActiveTextView();
        return text && text->HasSelection();
    };
    // Builds an update rule that checks its item when the active document's m_nLineEnd equals the
    // given value, so the DOS and UNIX items behave as a pair; with no document both stay
    // unchecked.
    const auto lineEndIs = [this](int lineEnd) {
        return [this, lineEnd](CmdUI& ui) {
            CVelkorDoc* doc = GetActiveDocument();
            ui.SetCheck(doc && doc->m_nLineEnd == lineEnd);
        };
    };
    QStyle* style = this->style();
    // Commands offered whatever the active window kind; Action() falls back to this table for any
    // id that a kind's own table lacks.
    std::vector<platform::Command> common{
        platform::Standard({.id = Cmd::FileNew,
                            .handler = [this] { OnFileNew(); },
                            .icon = style->standardIcon(QStyle::SP_FileIcon)}),
        platform::Standard({.id = Cmd::FileOpen,
                            .handler = [this] { OnFileOpen(); },
                            .icon = style->standardIcon(QStyle::SP_DialogOpenButton)}),
        platform::Standard(
            {.id = Cmd::FileClose, .handler = [this] { OnFileClose(); }, .update = withDocument}),
        platform::Standard({.id = Cmd::FileSave,
                            .handler = [this] { OnFileSave(); },
                            .update = withDocument,
                            .icon = style->standardIcon(QStyle::SP_DialogSaveButton)}),
        platform::Standard(
            {.id = Cmd::FileSaveAs, .handler = [this] { OnFileSaveAs(); }, .update = withDocument}),
        platform::Standard(
            {.id = Cmd::FilePrint,
             .handler = onPrintView(&CVelkorView::OnFilePrint, &graph::CXgView::OnFilePrint),
             .update = withDocument,
             .icon = graph::ToolbarFaceIcon(graph::ToolbarFace::Print)}),
        platform::Standard({.id = Cmd::FilePrintPreview,
                            .handler = onPrintView(&CVelkorView::OnFilePrintPreview,
                                                   &graph::CXgView::OnFilePrintPreview),
                            .update = withDocument}),
        platform::Standard({.id = Cmd::FilePrintSetup, .handler = [this] { OnFilePrintSetup(); }}),
        platform::Standard({.id = Cmd::AppExit, .handler = [this] { close(); }}),
        platform::Standard({.id = Cmd::EditUndo,
                            .handler = onText(&platform::TextEdit::Undo),
                            .update =
                                [this](CmdUI& ui) {
                                    // Enabled only for a text view whose buffer has something to
                                    // undo, so the item stays disabled in graph windows.
                                    CVelkorView* text = ActiveTextView();
                                    ui.Enable(text && text->Buffer()->CanUndo());
                                }}),
        platform::Standard({.id = Cmd::EditCut,
                            .handler = onText(&platform::TextEdit::Cut),
                            .update =
                                [this, selection](CmdUI& ui) {
                                    // Cut also needs a writable view; selection() being true
                                    // guarantees ActiveTextView() is not null here.
                                    ui.Enable(selection() && !ActiveTextView()->IsReadOnly());
                                },
                            .icon = graph::ToolbarFaceIcon(graph::ToolbarFace::Cut)}),
        platform::Standard({.id = Cmd::EditCopy,
                            .handler = onText(&platform::TextEdit::Copy),
                            .update = [selection](CmdUI& ui) { ui.Enable(selection()); },
                            .icon = graph::ToolbarFaceIcon(graph::ToolbarFace::Copy)}),
        platform::Standard({.id = Cmd::EditPaste,
                            .handler = onText(&platform::TextEdit::Paste),
                            .update =
                                [this](CmdUI& ui) {
                                    CVelkorView* text = ActiveTextView();
                                    // Paste depends on the view's own answer, so it stays disabled
                                    // with no text view active.
                                    ui.Enable(text && text->CanPaste());
                                },
                            .icon = graph::ToolbarFaceIcon(graph::ToolbarFace::Paste)}),
        platform::Standard({.id = Cmd::ViewToolbar,
                            .handler = [this] { m_toolBar->setVisible(m_toolBar->isHidden()); },
                            .update = [this](CmdUI& ui) { ui.SetCheck(!m_toolBar->isHidden()); }}),
        platform::Standard(
            {.id = Cmd::ViewStatusBar,
             .handler = [this] { statusBar()->setVisible(statusBar()->isHidden()); },
             .update = [this](CmdUI& ui) { ui.SetCheck(!statusBar()->isHidden()); }}),
        // A second text window would edit the same text beside the first; graph windows
        // may be opened as many as wanted.
        platform::Standard(
            {.id = Cmd::WindowNew,
             .handler = [this] { OnWindowNew(); },
             .update = [this](CmdUI& ui) { ui.Enable(ActiveGraphView() != nullptr); }}),
        {.id = Cmd::AppAbout,
         .text = QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 (Velkor)(&A)..."),
         .handler = [this] { OnAppAbout(); },
         .icon = style->standardIcon(QStyle::SP_MessageBoxInformation)},
    };
    // Adds the window arrangement commands used by the window menus (cascade, tile, arrange), each
    // enabled only while a document is open.
    for (platform::Command& command : platform::ArrangeCommands(m_mdiArea, withDocument))
        common.push_back(std::move(command));
    for (platform::Command& command : common)
        m_common.Add(std::move(command));

    // Runs a document slot and then refreshes every command state at once, so the line-end checks
    // follow the change without waiting for a menu to open.
    const auto onDocument = [this](void (CVelkorDoc::*slot)()) {
        return [this, slot] {
            if (CVelkorDoc* doc = GetActiveDocument())
                (doc->*slot)();
            UpdateCommands();
        };
    };
    // Commands found only in the text window's menus; every handler does nothing when no text view
    // is active.
    std::vector<platform::Command> textOnly{
        {.id = Cmd::EditFind,
         .text = QStringLiteral("検索(&F)..."),
         .handler = onText(&CVelkorView::OnEditFind)},
        {.id = Cmd::EditReplace,
         .text = QStringLiteral("置換(&R)..."),
         .handler = onText(&CVelkorView::OnEditReplace)},
        {.id = Cmd::ScreenFont,
         .text = QStringLiteral("画面フォント選択..."),
         .handler = onText(&CVelkorView::OnScreenFont)},
        {.id = Cmd::PrintFont,
         .text = QStringLiteral("印刷フォント選択..."),
         .handler = onText(&CVelkorView::OnPrintFont)},
        {.id = Cmd::PrintFormat,
         .text = QStringLiteral("印刷書式..."),
         .handler = onText(&CVelkorView::OnPrintFormat)},
        {.id = Cmd::LineEndDos,
         .text = QStringLiteral("DOS改行 (CR+LF)"),
         .handler = onDocument(&CVelkorDoc::OnLineEndDos),
         .update = lineEndIs(platform::LineEndDos)},
        {.id = Cmd::LineEndUnix,
         .text = QStringLiteral("UNIX改行 (LF)"),
         .handler = onDocument(&CVelkorDoc::OnLineEndUnix),
         .update = lineEndIs(platform::LineEndUnix)},
        {.id = Cmd::GraphWindow,
         .text = QStringLiteral("波形描画ウインドウ(&V)"),
         .handler = [this] { OnGraphWindow(); },
         .prompt = QStringLiteral("波形を描画します。")},
    };
    for (platform::Command& command : textOnly)
        m_textOnly.Add(std::move(command));

    // Graph window: every command goes to the active graph view, and the states follow it.
    graph::AddXgViewCommands(m_graphOnly, Cmd::ZoomIn, Cmd::ZoomOut,
                             [this]() -> graph::CXgView* { return ActiveGraphView(); });
    // After any graph command runs, all tables are refreshed so that enabling and checks follow
    // the graph view's new state.
    m_graphOnly.SetAfterRun([this] { UpdateCommands(); });
    // Zoom in has no update rule of its own: its item shows the line-end check of the text
    // window's command with the same number.
    m_graphOnly.SetUpdate(Cmd::ZoomIn, lineEndIs(platform::LineEndUnix));
}

// Each call builds a separate File menu for one menu kind. The main-frame kind gets no close, save
// or print items, and the graph kind gets close but no save.
QMenu* CMainFrame::BuildFileMenu(MenuKind kind) {
    auto* menu = new QMenu(QStringLiteral("ファイル(&F)"), this);
    m_common.AddTo(menu, {Cmd::FileNew, Cmd::FileOpen});
    if (kind == MenuKind::Text)
        m_common.AddTo(menu, {Cmd::FileClose, Cmd::FileSave, Cmd::FileSaveAs});
    else if (kind == MenuKind::Graph)
        m_common.AddTo(menu, {Cmd::FileClose});
    if (kind != MenuKind::MainFrame)
        m_common.AddTo(menu, {0, Cmd::FilePrint, Cmd::FilePrintPreview});
    m_common.AddTo(menu, {Cmd::FilePrintSetup, 0});
    // The separator before Exit is remembered as the point where RebuildRecentMenu inserts the
    // recent files. The menu itself is appended to m_fileMenus just below, so index m in
    // m_recentAnchors always matches index m in m_fileMenus.
    m_recentAnchors.append(menu->addSeparator());
    m_common.AddTo(menu, {Cmd::AppExit});
    m_fileMenus.append(menu);
    return menu;
}

// Makes a new menu owned by this window and fills it from the given table in the order of ids.
QMenu* CMainFrame::BuildMenu(const QString& title, const platform::CommandTable& commands,
                             std::initializer_list<int> ids) {
    auto* menu = new QMenu(title, this);
    commands.AddTo(menu, ids);
    return menu;
}

// Each lambda builds a new menu on every call, so each menu kind gets its own edit, view and help
// menus. m_menus then holds the ready top-level actions of the three kinds.
void CMainFrame::BuildMenus() {
    const auto edit = [this] {
        return BuildMenu(QStringLiteral("編集(&E)"), m_common,
                         {Cmd::EditUndo, 0, Cmd::EditCut, Cmd::EditCopy, Cmd::EditPaste});
    };
    const auto view = [this] {
        return BuildMenu(QStringLiteral("表示(&V)"), m_common,
                         {Cmd::ViewToolbar, Cmd::ViewStatusBar});
    };
    const auto help = [this] {
        return BuildMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"), m_common, {Cmd::AppAbout});
    };
    // Appends the common window arrangement items after the items a kind's window menu already
    // has.
    const auto window = [this](QMenu* menu) {
        m_common.AddTo(
            menu, {0, Cmd::WindowNew, Cmd::WindowCascade, Cmd::WindowTileHorz, Cmd::WindowArrange});
        return menu;
    };
    // The main-frame kind, shown with no child open, has only the file, view and help menus.
    m_menus[MenuKind::MainFrame] = {BuildFileMenu(MenuKind::MainFrame)->menuAction(),
                                    view()->menuAction(), help()->menuAction()};

    m_menus[MenuKind::Text] = {
        BuildFileMenu(MenuKind::Text)->menuAction(),
        edit()->menuAction(),
        BuildMenu(QStringLiteral("検索(&S)"), m_textOnly, {Cmd::EditFind, Cmd::EditReplace})
            ->menuAction(),
        BuildMenu(QStringLiteral("設定(&O)"), m_textOnly,
                  {Cmd::ScreenFont, Cmd::PrintFont, Cmd::PrintFormat, 0, Cmd::LineEndDos,
                   Cmd::LineEndUnix})
            ->menuAction(),
        view()->menuAction(),
        window(BuildMenu(QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"), m_textOnly, {Cmd::GraphWindow}))
            ->menuAction(),
        help()->menuAction()};

    auto* decoration = new QMenu(QStringLiteral("修飾(&L)"), this);
    graph::FillDecorationMenu(m_graphOnly, decoration);
    // The top-level redraw item acts when chosen: it is a command, not a menu.
    m_menus[MenuKind::Graph] = {
        BuildFileMenu(MenuKind::Graph)->menuAction(),
        edit()->menuAction(),
        window(BuildMenu(QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"), m_graphOnly,
                         {Cmd::ZoomIn, Cmd::ZoomOut, Cmd::InitialSize}))
            ->menuAction(),
        BuildMenu(QStringLiteral("設定(&S)"), m_graphOnly,
                  {Cmd::GraphArea, Cmd::GraphColor, Cmd::BackColor, Cmd::LineTable})
            ->menuAction(),
        decoration->menuAction(),
        m_graphOnly.Action(Cmd::Redraw),
        help()->menuAction()};

    // All menus made above are children of this window, so this one pass makes every command state
    // refresh just before any of these menus opens.
    for (QMenu* menu : findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
    // Runs last, once every File menu and its anchor exist.
    RebuildRecentMenu();
}

// The menus are children of this window and outlive the clear, so switching kinds only swaps the
// actions shown in the bar.
void CMainFrame::ShowMenu(MenuKind kind) {
    m_menuKind = kind;
    menuBar()->clear();
    menuBar()->addActions(m_menus[kind]);
}

// Looks in the current kind's own table first, then in the common one; for the main-frame kind
// both lookups use m_common.
QAction* CMainFrame::Action(int id) const {
    const platform::CommandTable& own = m_menuKind == MenuKind::Text    ? m_textOnly
                                        : m_menuKind == MenuKind::Graph ? m_graphOnly
                                                                        : m_common;
    if (QAction* action = own.Action(id))
        return action;
    return m_common.Action(id);
}

// The top-level titles of the menu bar now shown, from left to right.
QStringList CMainFrame::MenuTitles() const {
    QStringList titles;
    for (QAction* action : menuBar()->actions())
        titles.append(action->text());
    return titles;
}

void CMainFrame::BuildToolBar() {
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    // Sets the 16 by 15 pixel size used for the toolbar icons.
    m_toolBar->setIconSize(QSize(16, 15));
    m_common.AddTo(m_toolBar, {Cmd::FileNew, Cmd::FileOpen, Cmd::FileSave, 0, Cmd::EditCut,
                               Cmd::EditCopy, Cmd::EditPaste, 0, Cmd::FilePrint, Cmd::AppAbout});
    // Keeps the View toolbar check in step when the toolbar's visibility changes outside the
    // command as well.
    connect(m_toolBar, &QToolBar::visibilityChanged, m_common.Action(Cmd::ViewToolbar),
            &QAction::setChecked);
}

// Pane n is stored at m_panes[n - 1]; each label is added as a permanent widget at the right of
// the status bar.
void CMainFrame::BuildStatusBar() {
    // Panes 1 to 5: the kana, caps and overwrite indicators, num lock and an empty pane.
    const char* const texts[] = {"ｶﾅ", "CAP", "上書", "NUM", ""};
    for (int i = 0; i < 5; ++i) {
        m_panes[i] = new QLabel(this);
        m_panes[i]->setObjectName(QStringLiteral("pane%1").arg(i + 1));
        m_panes[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The last pane has a fixed 70 pixels; each of the others is as wide as its indicator text
        // in the window font plus 8 pixels.
        m_panes[i]->setMinimumWidth(
            i == 4 ? 70 : QFontMetrics(font()).horizontalAdvance(QString::fromUtf8(texts[i])) + 8);
        statusBar()->addPermanentWidget(m_panes[i]);
    }
}

// Pane 0 is the message area, and 1 to 5 map to m_panes[0] to m_panes[4]; any other number gives
// an empty string.
QString CMainFrame::StatusPaneText(int pane) const {
    if (pane == 0)
        return statusBar()->currentMessage();
    return pane >= 1 && pane <= 5 ? m_panes[pane - 1]->text() : QString();
}

// Old recent actions are removed from every File menu before deletion. deleteLater is used because
// the rebuild can run inside a recent action's own handler, when opening that entry adds or
// removes it from the list.
void CMainFrame::RebuildRecentMenu() {
    for (QAction* action : m_recentActions) {
        for (QMenu* menu : m_fileMenus)
            menu->removeAction(action);
        action->deleteLater();
    }
    // Recent actions get ids counted from FileMruFirst, and choosing one opens its path.
    m_recentActions = platform::recentFileActions(
        m_recent, Cmd::FileMruFirst, this, [this](const QString& path) { OpenDocumentFile(path); });
    // The same action list goes into each File menu, before that menu's remembered separator.
    for (int m = 0; m < m_fileMenus.size(); ++m)
        m_fileMenus[m]->insertActions(m_recentAnchors[m], m_recentActions);
}

// Recomputes enabling and checks in all three tables, whichever kind is shown.
void CMainFrame::UpdateCommands() {
    for (platform::CommandTable* commands : {&m_common, &m_textOnly, &m_graphOnly})
        commands->Update();
}

// Shows the document title followed by " - Velkor", or "Velkor" alone with no child open.
void CMainFrame::UpdateTitle() {
    CVelkorDoc* doc = GetActiveDocument();
    setWindowTitle(doc ? doc->GetTitle() + QStringLiteral(" - ") + kAppName : kAppName);
}

// ---- documents and windows ----

CVelkorDoc& CMainFrame::AddDocument(const QString& title) {
    auto entry = std::make_unique<DocEntry>();
    entry->doc = std::make_unique<CVelkorDoc>();
    CVelkorDoc& doc = *entry->doc;
    doc.SetTitle(title);
    // The lambda holds the document by reference; Qt drops the connection when the document object
    // is destroyed, so it never runs for a freed document.
    connect(&doc, &CVelkorDoc::titleChanged, this, [this, &doc] {
        UpdateFrameTitles(doc);
        UpdateTitle();
    });
    // The new entry is always last, which lets OpenDocumentFile drop it with pop_back when reading
    // fails.
    m_docs.push_back(std::move(entry));
    return doc;
}

// Linear search by address; a document that is not listed gives null.
CMainFrame::DocEntry* CMainFrame::EntryOf(const CVelkorDoc& doc) const {
    for (const auto& entry : m_docs) {
        if (entry->doc.get() == &doc)
            return entry.get();
    }
    return nullptr;
}

std::vector<CVelkorDoc*> CMainFrame::Documents() const {
    std::vector<CVelkorDoc*> docs;
    for (const auto& entry : m_docs)
        docs.push_back(entry->doc.get());
    return docs;
}

// Returns a copy of the frame list, empty for a document that is not listed.
QList<CChildFrame*> CMainFrame::FramesOf(const CVelkorDoc& doc) const {
    DocEntry* entry = EntryOf(doc);
    return entry ? entry->frames : QList<CChildFrame*>();
}

void CMainFrame::AddFrame(CChildFrame* frame) {
    // The frame's document must already be listed, since EntryOf is used here without a null
    // check.
    EntryOf(frame->GetDocument())->frames.append(frame);
    // Before the main frame is first shown its layout has not yet given the area its size
    // (a file named on the command line opens then); settle it, or the window would open
    // shrunk to its title bar.
    layout()->activate();
    // An area whose contents are 800 by 600 pixels gives a 600 by 450 child.
    frame->resize(m_mdiArea->contentsRect().size() * 3 / 4);
    m_mdiArea->addSubWindow(frame);
    // Renumbers every window of the document once the new frame is counted.
    UpdateFrameTitles(frame->GetDocument());
    frame->show();
    m_mdiArea->setActiveSubWindow(frame);
    // The area reports no activation while the main window itself is inactive.
    OnChildActivated(frame);
}

// Each frame asks through this handler before closing, and a false answer keeps the frame open.
std::function<bool(CChildFrame&)> CMainFrame::ChildCloseHandler() {
    return [this](CChildFrame& frame) { return OnChildClose(frame); };
}

CChildFrame* CMainFrame::CreateTextFrame(CVelkorDoc& doc) {
    auto* view = new CVelkorView(doc);
    auto* frame = new CChildFrame(ChildCloseHandler(), doc, CChildFrame::TextWindow, view);
    // The overwrite indicator pane, m_panes[2], shows whatever text the view reports.
    connect(view, &CVelkorView::insertPaneTextChanged, m_panes[2], &QLabel::setText);
    // Changes in selection and undo refresh the Cut, Copy and Undo states at once, not only when a
    // menu opens.
    connect(view, &platform::TextEdit::copyAvailable, this, &CMainFrame::UpdateCommands);
    connect(view, &platform::TextEdit::undoAvailable, this, &CMainFrame::UpdateCommands);
    // The view is initialised before AddFrame shows and activates it, so OnActivateView runs on a
    // ready view.
    view->OnInitialUpdate();
    AddFrame(frame);
    return frame;
}

CChildFrame* CMainFrame::CreateGraphFrame(CVelkorDoc& doc) {
    auto* view = new CVelkorGraphView(doc);
    auto* frame = new CChildFrame(ChildCloseHandler(), doc, CChildFrame::GraphWindow, view);
    connect(view, &graph::CXgView::zoomStateChanged, this, &CMainFrame::UpdateCommands);
    view->OnInitialUpdate();
    AddFrame(frame);
    return frame;
}

// With a text window and one graph window, a document titled a.txt gives a.txt:1 and a.txt:2; once
// the graph window closes, the text window shows a.txt again.
void CMainFrame::UpdateFrameTitles(CVelkorDoc& doc) {
    const QList<CChildFrame*> frames = FramesOf(doc);
    // Several windows of one document are told apart by their number.
    for (int i = 0; i < frames.size(); ++i) {
        frames[i]->setWindowTitle(frames.size() > 1
                                      ? QStringLiteral("%1:%2").arg(doc.GetTitle()).arg(i + 1)
                                      : doc.GetTitle());
    }
}

// Null when no child is open or the current sub-window is not a CChildFrame.
CChildFrame* CMainFrame::MDIGetActive() const {
    return qobject_cast<CChildFrame*>(m_mdiArea->currentSubWindow());
}

CVelkorDoc* CMainFrame::GetActiveDocument() const {
    CChildFrame* frame = MDIGetActive();
    return frame ? &frame->GetDocument() : nullptr;
}

// The cast tells the text view from the graph view, and each of these two getters returns null for
// the other kind.
CVelkorView* CMainFrame::ActiveTextView() const {
    CChildFrame* frame = MDIGetActive();
    return frame ? qobject_cast<CVelkorView*>(frame->GetActiveView()) : nullptr;
}

CVelkorGraphView* CMainFrame::ActiveGraphView() const {
    CChildFrame* frame = MDIGetActive();
    return frame ? qobject_cast<CVelkorGraphView*>(frame->GetActiveView()) : nullptr;
}

// The area calls this with null when the last child goes, and the code also calls it directly. A
// null or foreign window falls back to the area's current child before the menu kind is chosen
// from the frame kind.
void CMainFrame::OnChildActivated(QMdiSubWindow* window) {
    auto* frame = qobject_cast<CChildFrame*>(window);
    if (!frame)
        frame = MDIGetActive();
    if (!frame)
        ShowMenu(MenuKind::MainFrame);
    else if (frame->GetKind() == CChildFrame::TextWindow)
        ShowMenu(MenuKind::Text);
    else
        ShowMenu(MenuKind::Graph);
    if (CVelkorView* text = ActiveTextView())
        text->OnActivateView();
    UpdateTitle();
    UpdateCommands();
}

CVelkorDoc* CMainFrame::OnFileNew() {
    // The counter only grows, so untitled titles do not repeat while the program runs: Velkor1,
    // then Velkor2, even after Velkor1 has closed.
    CVelkorDoc& doc = AddDocument(kAppName + QString::number(++m_nUntitledCount));
    CreateTextFrame(doc);
    return &doc;
}

CVelkorDoc* CMainFrame::OpenDocumentFile(const QString& path) {
    // Making the path absolute lets two spellings of one path compare equal. An open document with
    // this path that is not closing and has a window is only brought to the front.
    const QString full = QFileInfo(path).absoluteFilePath();
    for (const auto& entry : m_docs) {
        if (!entry->closing && entry->doc->m_strFilePath == full && !entry->frames.isEmpty()) {
            m_mdiArea->setActiveSubWindow(entry->frames.front());
            OnChildActivated(entry->frames.front());
            return entry->doc.get();
        }
    }
    // The title is the bare file name, so /data/run.txt gives run.txt.
    CVelkorDoc& doc = AddDocument(QFileInfo(full).fileName());
    platform::ReadFault fault = platform::ReadFault::None;
    if (!doc.OnOpenDocument(full, &fault)) {
        // AddDocument appended the entry, so pop_back destroys exactly this document, before any
        // window was made for it.
        m_docs.pop_back();
        platform::messageBox(graph::OpenFailedMessage(full, fault), kAppName,
                             platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        // A file that cannot be read is removed from the recent list.
        RecentFilesChanged(m_recent.remove(full));
        return nullptr;
    }
    CreateTextFrame(doc);
    RecentFilesChanged(m_recent.add(full));
    return &doc;
}

// A false stored means the recent list could not be written to its settings file, and that is
// reported; the menus are rebuilt either way.
void CMainFrame::RecentFilesChanged(bool stored) {
    if (!stored)
        graph::ReportUnsavedSettings(m_unsavedSettings, QString::fromStdString(m_recent.iniPath()),
                                     kAppName);
    RebuildRecentMenu();
}

// Opens the file, or reuses it when already open, and prints from the first frame, which is the
// text window. It gives false when the file cannot be opened, that frame holds no text view, or
// SelectRequestedPrinter refuses.
bool CMainFrame::PrintDocumentFile(const platform::ShellCommand& command) {
    CVelkorDoc* doc = OpenDocumentFile(command.file);
    if (!doc)
        return false;
    auto* view = qobject_cast<CVelkorView*>(EntryOf(*doc)->frames.front()->GetActiveView());
    if (!view || !platform::SelectRequestedPrinter(command, view->Printer(), kAppName))
        return false;
    view->PrintTo(view->Printer());
    return true;
}

void CMainFrame::OnFileOpen() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("開く"), QString(), kAllFiles);
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

// Asks only when the target is the document's own file and that file has changed on disk; a
// different path or an unchanged file passes without a question.
bool CMainFrame::MayReplaceFile(const CVelkorDoc& doc, const QString& path) {
    // Another window, program or user may have written the file since this document read or
    // saved it; their text is not replaced unasked.
    return QFileInfo(path).absoluteFilePath() != doc.m_strFilePath || !doc.IsFileChangedOnDisk() ||
           platform::confirmSaveOverChangedFile(path, kAppName);
}

// Checks the file on disk, then whether the encoding can hold the text, then writes. A refusal or
// failure at any step returns false, leaving the recent list and the title as they were.
bool CMainFrame::DoSave(CVelkorDoc& doc, const QString& path) {
    if (!MayReplaceFile(doc, path))
        return false;
    // A file in another encoding is not rewritten as UTF-8 behind the user's back.
    if (!doc.EncodingHoldsText() &&
        platform::messageBox(path +
                                 QStringLiteral("\nこの文書には %1 で保存できない文字があります。\n"
                                                "UTF-8 で保存しますか？")
                                     .arg(doc.EncodingName()),
                             kAppName, platform::MsgButtons::YesNo,
                             platform::MsgIcon::Question) != platform::MsgAnswer::Yes)
        return false;
    if (!doc.OnSaveDocument(path)) {
        graph::ReportUnsavedFile(path, kAppName);
        return false;
    }
    // The recent list receives the document's path as it stands after the save.
    RecentFilesChanged(m_recent.add(doc.m_strFilePath));
    UpdateTitle();
    return true;
}

// A document that has never been saved has no path, so it goes through Save As.
bool CMainFrame::OnFileSave() {
    CVelkorDoc* doc = GetActiveDocument();
    if (!doc)
        return false;
    if (doc->m_strFilePath.isEmpty())
        return OnFileSaveAs();
    return DoSave(*doc, doc->m_strFilePath);
}

bool CMainFrame::OnFileSaveAs() {
    CVelkorDoc* doc = GetActiveDocument();
    if (!doc)
        return false;
    return SaveUnderNewName(*doc);
}

// When saveFileNameHook is set it replaces the file dialog; an empty result means cancelled in
// both cases.
QString CMainFrame::PromptSaveFileName(const QString& proposed) {
    if (saveFileNameHook)
        return saveFileNameHook(proposed);
    return QFileDialog::getSaveFileName(this, QStringLiteral("名前を付けて保存"), proposed,
                                        kAllFiles);
}

// Finds another listed document, not closing and with a path, that is the same file as path. It
// compares absolute paths first, then the stamps from fileStampOf; if either stamp is missing, as
// for a target that does not yet exist, only the path test applies.
CVelkorDoc* CMainFrame::OtherDocumentOf(const QString& path, const CVelkorDoc& doc) const {
    const QString full = QFileInfo(path).absoluteFilePath();
    const std::optional<platform::FileStamp> target = platform::fileStampOf(full);
    for (const auto& entry : m_docs) {
        const CVelkorDoc& other = *entry->doc;
        if (&other == &doc || entry->closing || other.m_strFilePath.isEmpty())
            continue;
        if (other.m_strFilePath == full)
            return entry->doc.get();
        // The same file through another name: a link, or a folder reached another way.
        const std::optional<platform::FileStamp> open = platform::fileStampOf(other.m_strFilePath);
        if (target && open && target->SameFileAs(*open))
            return entry->doc.get();
    }
    return nullptr;
}

bool CMainFrame::SaveUnderNewName(CVelkorDoc& doc) {
    // Proposes the current path, or the title for an untitled document such as Velkor2.
    const QString start = doc.m_strFilePath.isEmpty() ? doc.GetTitle() : doc.m_strFilePath;
    const QString path = PromptSaveFileName(start);
    if (path.isEmpty())
        return false;
    // Two windows saving one file in turn would each replace the other's text.
    if (OtherDocumentOf(path, doc)) {
        platform::messageBox(path + QStringLiteral("\nこのファイルは、別のウィンドウで編集中"
                                                   "です。\n名前を変えて、再度保存してください。"
                                                   "（データは未保存です）"),
                             kAppName, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return false;
    }
    return DoSave(doc, path);
}

// True means the caller may go on, the text having been saved or discarded; false means the user
// cancelled or the save failed.
bool CMainFrame::SaveModified(CVelkorDoc& doc) {
    if (!doc.IsTextModified())
        return true;
    const platform::MsgAnswer answer = platform::messageBox(
        QStringLiteral("%1 への変更を保存しますか?").arg(doc.GetTitle()), kAppName,
        platform::MsgButtons::YesNoCancel, platform::MsgIcon::Warning);
    if (answer == platform::MsgAnswer::Cancel)
        return false;
    if (answer == platform::MsgAnswer::No)
        return true;
    if (doc.m_strFilePath.isEmpty())
        return SaveUnderNewName(doc);
    return DoSave(doc, doc.m_strFilePath);
}

// A document that is no longer listed is ignored, as when its queued destruction runs after
// closeEvent has already destroyed it.
void CMainFrame::DestroyDocument(CVelkorDoc& doc) {
    auto it = std::find_if(m_docs.begin(), m_docs.end(),
                           [&doc](const auto& entry) { return entry->doc.get() == &doc; });
    if (it == m_docs.end())
        return;
    // Taken out of the list first, so the activations that removing windows causes no longer
    // see the document.
    std::unique_ptr<DocEntry> entry = std::move(*it);
    m_docs.erase(it);
    DeleteFrames(*entry);
    // The document is freed only after all of its windows.
    entry.reset();
    // Refreshes the menu kind for the child that is now current, or shows the main-frame menu when
    // none is left.
    OnChildActivated(m_mdiArea->currentSubWindow());
}

void CMainFrame::DeleteFrames(DocEntry& entry) {
    // Removes each frame from the area and deletes it, then empties the list, so the entry holds
    // no stale frame pointers.
    for (CChildFrame* frame : entry.frames) {
        // A view going away reports no more states to a frame that may be going away too.
        frame->GetActiveView()->disconnect(this);
        m_mdiArea->removeSubWindow(frame);
        delete frame;
    }
    entry.frames.clear();
}

// Closes the active document with all its windows, unless the save question is cancelled or the
// save fails.
void CMainFrame::OnFileClose() {
    CVelkorDoc* doc = GetActiveDocument();
    if (doc && SaveModified(*doc))
        DestroyDocument(*doc);
}

// Returns whether the frame may close. A document that is not listed or is already closing lets
// the frame close without asking.
bool CMainFrame::OnChildClose(CChildFrame& frame) {
    DocEntry* entry = EntryOf(frame.GetDocument());
    if (!entry || entry->closing)
        return true;
    if (frame.GetKind() == CChildFrame::GraphWindow) {
        entry->frames.removeAll(&frame);
        // Deleted later because the frame is still in the middle of its own close handling.
        frame.deleteLater();
        UpdateFrameTitles(*entry->doc);
        // Activation is re-evaluated on a later event loop pass, after the closing frame has left
        // the area.
        QTimer::singleShot(0, this, [this] { OnChildActivated(m_mdiArea->currentSubWindow()); });
        return true;
    }
    // The text window holds the document's text: closing it closes the document and with it
    // every graph window drawn from that text.
    if (!SaveModified(*entry->doc))
        return false;
    // Marked first so that another close request on this document during the wait passes straight
    // through, and so that lookups skip it.
    entry->closing = true;
    CVelkorDoc* doc = entry->doc.get();
    // Destruction is deferred because the frame that asked is still inside its close handling and
    // is among the frames DestroyDocument deletes.
    QTimer::singleShot(0, this, [this, doc] { DestroyDocument(*doc); });
    return true;
}

// Adds a graph window for the active document and then passes its Unread() data to
// ReportUnreadData, naming the file path or, for an untitled document, its title.
CChildFrame* CMainFrame::OnGraphWindow() {
    CChildFrame* active = MDIGetActive();
    CVelkorDoc* doc = GetActiveDocument();
    if (!active || !doc) {
        platform::ReportCommandFailure(kAppName);
        return nullptr;
    }
    CChildFrame* frame = CreateGraphFrame(*doc);
    graph::ReportUnreadData(doc->m_strFilePath.isEmpty() ? doc->GetTitle() : doc->m_strFilePath,
                            doc->Unread(), kAppName);
    return frame;
}

// Acts only from a graph window, so the new window is always another graph of the same document.
void CMainFrame::OnWindowNew() {
    if (ActiveGraphView())
        CreateGraphFrame(*GetActiveDocument());
}

// Page setup goes to the active view's own printer. With no child open, a main-frame printer made
// on first use keeps its setup between calls.
void CMainFrame::OnFilePrintSetup() {
    if (CVelkorView* text = ActiveTextView())
        return text->OnFilePrintSetup();
    if (CVelkorGraphView* graph = ActiveGraphView())
        return graph->OnFilePrintSetup();
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.exec();
}

void CMainFrame::OnAppAbout() {
    graph::CDlgViewerAbout dialog(
        {QStringLiteral("Velkor"), QStringLiteral("テキスト編集と波形表示"), QStyle::SP_FileIcon},
        this);
    dialog.DoModal();
}

// Asks about each unsaved document in turn; one cancel stops the whole close and leaves every
// document open, including ones already saved by then.
void CMainFrame::closeEvent(QCloseEvent* event) {
    for (const auto& entry : m_docs) {
        if (!entry->closing && !SaveModified(*entry->doc)) {
            event->ignore();
            return;
        }
    }
    // Only after every document has agreed are they destroyed, the last-listed first.
    while (!m_docs.empty())
        DestroyDocument(*m_docs.back()->doc);
    event->accept();
}

// ---- dropped files ----

void CMainFrame::OnDropFiles(const QStringList& paths) {
    // Each path is opened in turn; an already open file is only brought to the front.
    for (const QString& path : paths)
        OpenDocumentFile(path);
}

// Any drag carrying URLs is accepted here; those that are not local files are filtered out at the
// drop.
void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    // A drop with no local file is left unaccepted and opens nothing.
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    OnDropFiles(paths);
}

} // namespace velkor
