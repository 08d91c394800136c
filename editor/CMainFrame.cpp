#include "editor/CMainFrame.h"

#include "editor/CChildFrame.h"
#include "editor/CCirvoApp.h"
#include "editor/CCirvoDoc.h"
#include "editor/CCirvoView.h"
#include "editor/CommandIds.h"
#include "editor/MenuResources.h"

#include <QAction>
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
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

namespace editor {

using namespace MenuResources;

CMainFrame::CMainFrame(CCirvoApp& app) : m_app(app), m_commands(this) {
    setWindowTitle(QStringLiteral("Trazel"));
    m_pMdi = new QMdiArea(this);
    setCentralWidget(m_pMdi);
    setAcceptDrops(true);
    connect(m_pMdi, &QMdiArea::subWindowActivated, this, [this] { OnActiveFrameChanged(); });

    m_pToolBar = addToolBar(QStringLiteral("Toolbar"));
    m_pToolBar->setObjectName(QStringLiteral("128"));
    BuildToolbar();

    m_pCursorPane = new QLabel(this);
    m_pCursorPane->setMinimumWidth(
        QFontMetrics(m_pCursorPane->font())
            .horizontalAdvance(StringResource(Res::StatusPaneWidthText)));
    statusBar()->addPermanentWidget(m_pCursorPane);
    // The message pane shows the idle text whenever no command prompt is shown.
    statusBar()->showMessage(StringResource(Res::IdleStatusText));
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
        if (message.isEmpty())
            statusBar()->showMessage(StringResource(Res::IdleStatusText));
    });

    AddCommands();
    BuildAccelerators();
    BuildMenuBar(Res::MainMenu);
    UpdateCommandUI();
}

CMainFrame::~CMainFrame() {
    // The windows go with the frame; nothing may react to their deactivation any more.
    disconnect(m_pMdi, nullptr, this, nullptr);
    m_actions.clear();
}

QAction* CMainFrame::MakeAction(int id, const QString& text) {
    // The text after a tab is the key hint a menu shows at the right.
    auto* action = new QAction(text, this);
    action->setObjectName(QString::number(id));
    action->setStatusTip(CommandPrompt(id));
    if (const QString tip = CommandTooltip(id); !tip.isEmpty())
        action->setToolTip(tip);
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    m_actions.insert(id, action);
    return action;
}

void CMainFrame::BuildMenuBar(int resource) {
    // Actions of the previous menu bar go with it.
    for (auto it = m_actions.begin(); it != m_actions.end();) {
        if (it.value()->parent() == this && !m_pToolBar->actions().contains(it.value())) {
            it.value()->deleteLater();
            it = m_actions.erase(it);
        } else {
            ++it;
        }
    }
    menuBar()->clear();
    m_nMenuResource = resource;
    for (const MenuPopup& popup : MenuBar(resource)) {
        QMenu* menu = menuBar()->addMenu(popup.title);
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        for (const MenuItem& item : popup.items) {
            if (item.id == 0) {
                menu->addSeparator();
            } else if (item.id == Cmd::FileMruFirst) {
                const QStringList files = m_app.RecentFiles();
                if (files.isEmpty()) {
                    QAction* empty = MakeAction(item.id, item.text);
                    menu->addAction(empty);
                }
                for (int i = 0; i < files.size(); ++i)
                    menu->addAction(MakeAction(Cmd::FileMruFirst + i,
                                               QStringLiteral("&%1 %2").arg(i + 1).arg(files[i])));
            } else {
                menu->addAction(MakeAction(item.id, item.text));
            }
        }
    }
}

void CMainFrame::RebuildMenus() {
    BuildMenuBar(ActiveFrame() ? Res::DocumentMenu : Res::MainMenu);
    UpdateCommandUI();
}

namespace {

// A small button face with a short label, in place of the toolbar bitmap.
QIcon ToolbarIcon(const QString& label) {
    QPixmap face(32, 30);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    QFont font = painter.font();
    font.setPixelSize(label.size() > 2 ? 11 : 15);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(face.rect(), Qt::AlignCenter, label);
    return QIcon(face);
}

QString ToolbarLabel(int id) {
    static const QHash<int, const char*> labels{
        {Cmd::FileNew, "New"},      {Cmd::FileOpen, "Open"},
        {Cmd::FileSave, "Save"},    {Cmd::FilePrintPreview, "Prv"},
        {Cmd::NetSim, "Net"},       {Cmd::ExtCom1, "1"},
        {Cmd::ExtCom2, "2"},        {Cmd::ExtCom3, "3"},
        {Cmd::ExtCom4, "4"},        {Cmd::ExtCom5, "5"},
        {Cmd::Reconnect, "H"},      {Cmd::EditCut, "Cut"},
        {Cmd::EditCopy, "Cpy"},     {Cmd::EditPaste, "Pst"},
        {Cmd::ViewSchema, "Sch"},   {Cmd::ViewSymbol, "Sym"},
        {Cmd::DrawWire, "W"},       {Cmd::InsertIcon, "I"},
        {Cmd::InsertTerminal, "T"}, {Cmd::DrawLine, "/"},
        {Cmd::DrawRect, "[]"},      {Cmd::DrawElli, "O"},
        {Cmd::InsertText, "A"},     {Cmd::InsertProperty, "P"},
        {Cmd::InsertNetlist, "F"},  {Cmd::ReturnToParent, "Up"},
        {Cmd::EnterChild, "Dn"},    {Cmd::ToBack, "Bk"},
        {Cmd::ToFront, "Fr"},       {Cmd::ZoomArea, "ZA"},
        {Cmd::ZoomFit, "Fit"},      {Cmd::ZoomIn, "Z+"},
        {Cmd::ZoomOut, "Z-"},       {Cmd::SelectionInfo, "Q"},
        {Cmd::ContextHelp, "?"}};
    return QString::fromLatin1(labels.value(id, "?"));
}

} // namespace

void CMainFrame::BuildToolbar() {
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pToolBar->setIconSize(QSize(32, 30));
    for (int id : ToolbarButtons()) {
        if (id == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        QString label = CommandTooltip(id);
        if (label.isEmpty())
            label = CommandText(id).section(QChar('\t'), 0, 0);
        QAction* action = MakeAction(id, label);
        action->setIcon(ToolbarIcon(ToolbarLabel(id)));
        m_pToolBar->addAction(action);
    }
}

void CMainFrame::BuildAccelerators() {
    for (const Accelerator& acc : Accelerators()) {
        auto* shortcut = new QShortcut(acc.key, this);
        shortcut->setContext(Qt::WindowShortcut);
        const int id = acc.id;
        connect(shortcut, &QShortcut::activated, this, [this, id] { RunCommand(id); });
    }
}

QMenu* CMainFrame::BuildContextMenu(int resource, QWidget* parent) {
    auto* menu = new QMenu(parent);
    for (const MenuItem& item : ContextMenu(resource)) {
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        auto* action = menu->addAction(item.text.section(QChar('\t'), 0, 0));
        const int id = item.id;
        const CmdUI ui = QueryCommand(id);
        action->setEnabled(ui.enabled);
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
    return menu;
}

// Routing.

namespace {

bool KeepsGesture(int id) {
    switch (id) {
    case Cmd::ZoomIn:
    case Cmd::ZoomOut:
    case Cmd::ZoomFit:
    case Cmd::ScrollLeft:
    case Cmd::ScrollRight:
    case Cmd::ScrollUp:
    case Cmd::ScrollDown:
    case Cmd::Grid:
    case Cmd::Shadow3D:
    case Cmd::TerminalOrder:
    case Cmd::Rotate:
    case Cmd::MirrorX:
    case Cmd::MirrorY:
        return true;
    default:
        return false;
    }
}

} // namespace

CmdUI CMainFrame::QueryCommand(int id) const {
    CmdUI ui;
    if (CCirvoView* view = ActiveView(); view && view->OnUpdateCommand(id, ui))
        return ui;
    // A command nobody handles is unavailable.
    return m_commands.Query(id);
}

bool CMainFrame::RunCommand(int id) {
    if (!QueryCommand(id).enabled)
        return false;
    // Only what changes neither the mode nor the cell may run while a gesture goes on; any
    // other command first ends it, so that nothing floats or stays reshaped uncommitted.
    if (CCirvoView* view = ActiveView(); view && !KeepsGesture(id))
        view->EndGesture();
    bool handled = false;
    if (CCirvoView* view = ActiveView(); view && view->OnCommand(id))
        handled = true;
    else
        handled = m_commands.Run(id);
    UpdateCommandUI();
    return handled;
}

void CMainFrame::UpdateCommandUI() {
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const CmdUI ui = QueryCommand(it.key());
        QAction* action = it.value();
        action->setEnabled(ui.enabled);
        action->setCheckable(ui.checkable);
        if (ui.checkable)
            action->setChecked(ui.checked);
    }
}

void CMainFrame::AddCommands() {
    // The document's commands need an active document; the frame's and the application's
    // are there without one. Texts and keys come from the menu resources.
    const auto onDocument = [this](void (CCirvoDoc::*command)()) {
        return [this, command] {
            if (CCirvoDoc* doc = ActiveDocument())
                (doc->*command)();
        };
    };
    const auto withDocument = [this](bool (CCirvoDoc::*allowed)() const) {
        return [this, allowed](CmdUI& ui) {
            const CCirvoDoc* doc = ActiveDocument();
            ui.Enable(doc && (!allowed || (doc->*allowed)()));
        };
    };
    const auto withView = [this](CmdUI& ui) { ui.Enable(ActiveView() != nullptr); };
    std::vector<platform::Command> commands{
        {Cmd::EditUndo,
         {},
         {},
         onDocument(&CCirvoDoc::OnEditUndo),
         withDocument(&CCirvoDoc::CanUndo)},
        {Cmd::EnterChild,
         {},
         {},
         onDocument(&CCirvoDoc::OnEnterChild),
         withDocument(&CCirvoDoc::CanEnterChild)},
        {Cmd::ReturnToParent,
         {},
         {},
         onDocument(&CCirvoDoc::OnReturnToParent),
         withDocument(&CCirvoDoc::CanReturnToParent)},
        {Cmd::LoadedCircuit, {}, {}, onDocument(&CCirvoDoc::OnLoadedCircuit), withDocument({})},
        {Cmd::NetSim, {}, {}, onDocument(&CCirvoDoc::OnNetSim), withDocument({})},
        {Cmd::ImportSpice, {}, {}, onDocument(&CCirvoDoc::OnImportSpice), withDocument({})},
        {Cmd::ImportVerilog, {}, {}, onDocument(&CCirvoDoc::OnImportVerilog), withDocument({})},
        {Cmd::FileClose,
         {},
         {},
         [this] { m_app.CloseDocument(ActiveDocument()); },
         withDocument({})},
        {Cmd::FileSave,
         {},
         {},
         [this] { ActiveDocument()->DoSave(ActiveDocument()->GetPathName(), true); },
         withDocument({})},
        {Cmd::FileSaveAs, {}, {}, [this] { ActiveDocument()->DoSave({}, true); }, withDocument({})},
        {Cmd::ViewToolbar,
         {},
         {},
         [this] { m_pToolBar->setVisible(!m_pToolBar->isVisible()); },
         [this](CmdUI& ui) { ui.SetCheck(m_pToolBar->isVisible()); }},
        {Cmd::ViewStatusBar,
         {},
         {},
         [this] { statusBar()->setVisible(!statusBar()->isVisible()); },
         [this](CmdUI& ui) { ui.SetCheck(statusBar()->isVisible()); }},
        {Cmd::WindowNew,
         {},
         {},
         [this] {
             if (CCirvoDoc* doc = ActiveDocument())
                 AddView(doc);
         },
         withView},
        {Cmd::WindowCascade, {}, {}, [this] { m_pMdi->cascadeSubWindows(); }, withView},
        {Cmd::WindowTileHorz, {}, {}, [this] { m_pMdi->tileSubWindows(); }, withView},
        {Cmd::WindowArrange, {}, {}, {}, withView},
        {Cmd::FilePrint, {}, {}, [this] { OnFilePrint(false); }, withView},
        {Cmd::FilePrintDirect, {}, {}, [this] { OnFilePrint(false); }, withView},
        {Cmd::FilePrintPreview, {}, {}, [this] { OnFilePrint(true); }, withView},
        {Cmd::AppExit, {}, {}, [this] { close(); }},
        {Cmd::FileNew, {}, {}, [this] { m_app.OnFileNew(); }},
        {Cmd::FileOpen, {}, {}, [this] { m_app.OnFileOpen(); }},
        {Cmd::FilePrintSetup,
         {},
         {},
         [this] {
             QPrinter printer;
             QPrintDialog dialog(&printer, this);
             m_app.ExecDialog(dialog);
         }},
        {Cmd::AppAbout, {}, {}, [this] { m_app.OnAppAbout(); }},
        {Cmd::LibPath, {}, {}, [this] { m_app.OnLibPath(); }},
        {Cmd::EditorReg, {}, {}, [this] { m_app.OnEditorReg(); }},
        {Cmd::HomePage, {}, {}, [this] { m_app.OnHomePage(); }},
    };
    for (int n = 1; n <= 5; ++n) {
        const int id = Cmd::ExtCom1 + n - 1;
        commands.push_back({id,
                            {},
                            {},
                            [this, n] {
                                if (CCirvoDoc* doc = ActiveDocument())
                                    doc->ExecExtCom(n);
                            },
                            [this, n](CmdUI& ui) {
                                const CCirvoDoc* doc = ActiveDocument();
                                ui.Enable(doc && doc->EnableExtCom(n));
                            }});
    }
    for (int slot = 0; slot < CCirvoApp::kRecentFiles; ++slot) {
        commands.push_back(
            {Cmd::FileMruFirst + slot,
             {},
             {},
             [this, slot] {
                 const QString file = m_app.RecentFiles().value(slot);
                 if (!file.isEmpty())
                     m_app.OpenDocumentFile(file);
             },
             [this, slot](CmdUI& ui) { ui.Enable(slot < m_app.RecentFiles().size()); }});
    }
    for (platform::Command& command : commands)
        m_commands.Add(std::move(command));
}

void CMainFrame::OnFilePrint(bool preview) {
    CCirvoView* view = ActiveView();
    if (!view)
        return;
    QPrinter printer;
    if (preview) {
        QPrintPreviewDialog dialog(&printer, this);
        connect(&dialog, &QPrintPreviewDialog::paintRequested, view,
                [view](QPrinter* p) { view->Print(*p); });
        m_app.ExecDialog(dialog);
        return;
    }
    QPrintDialog dialog(&printer, this);
    if (m_app.ExecDialog(dialog) == QDialog::Accepted)
        view->Print(printer);
}

// Windows.

CChildFrame* CMainFrame::AddView(CCirvoDoc* doc) {
    auto* frame = new CChildFrame(m_app, doc);
    const int cascade = int(m_pMdi->subWindowList().size() % 8) * 24;
    m_pMdi->addSubWindow(frame);
    frame->setGeometry(cascade, cascade, 640, 480);
    frame->show();
    frame->View()->OnInitialUpdate();
    Activate(frame);
    return frame;
}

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

void CMainFrame::Activate(CChildFrame* frame) {
    m_pMdi->setActiveSubWindow(frame);
    OnActiveFrameChanged();
}

bool CMainFrame::IsHiddenBehindMaximized(const CCirvoView* view) const {
    const CChildFrame* frame = ActiveFrame();
    return frame && frame->isMaximized() && frame->View() != view;
}

void CMainFrame::OnActiveFrameChanged() {
    // A gesture ends when its window is left: the view that comes back repaints its cell, and
    // whatever still floated there would stay drawn where it was left.
    CChildFrame* active = ActiveFrame();
    if (m_pLastActiveFrame && m_pLastActiveFrame != active && !m_pLastActiveFrame->m_bClosingByApp)
        m_pLastActiveFrame->View()->EndGesture();
    m_pLastActiveFrame = active;
    const int wanted = active ? Res::DocumentMenu : Res::MainMenu;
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
    if (m_app.CloseAllDocuments())
        event->accept();
    else
        event->ignore();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            m_app.OpenDocumentFile(url.toLocalFile());
    event->acceptProposedAction();
}

} // namespace editor
