/*
 * Runs the editor application: it owns the documents, the main frame and a context holding the
 * cell cache, clipboard and library-path sets, and it wires the menu commands to their handlers.
 * Documents come from NewDocument and OpenDocumentFile, each getting a view in the main frame.
 * Closing ends the windows' gestures, asks to save, hides and deletes the frames, then destroys
 * the document. A cell removed from the cache while undo snapshots, clipboard elements or other
 * cells still point at it is kept as a copy, and SweepCellCache marks, purges and drops whatever
 * is no longer used. File prompts and dialogs go through hooks when these are set.
 */
#include "editor/CCirvoApp.h"

#include "editor/CAboutDlg.h"
#include "editor/CChildFrame.h"
#include "editor/CCirvoDoc.h"
#include "editor/CCirvoView.h"
#include "editor/CDlgEditorReg.h"
#include "editor/CDlgLibPath.h"
#include "editor/CDlgLoadedCircuit.h"
#include "editor/CMainFrame.h"
#include "editor/CommandIds.h"
#include "editor/MenuResources.h"
#include "model/CCircuit.h"
#include "model/CellReload.h"
#include "model/Keywords.h"
#include "netlist/extcom/NetSimTexts.h"
#include "platform/core/Messages.h"
#include "platform/widgets/StandardCommands.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace editor {

namespace {

const char* const kHomePage = "https://trazel.example.org/";

} // namespace

// The context is handed to the model here and taken back with nullptr in the destructor.
CCirvoApp::CCirvoApp(const QString& profilePath)
    : m_profile(profilePath), m_recent(profilePath.toStdString(), kRecentFiles) {
    model::installApp(&m_context);
}

CCirvoApp::~CCirvoApp() {
    // Windows first: their views point at the documents.
    m_pMainFrame.reset();
    m_docs.clear();
    // The cache is emptied before the kept circuits are freed, since cached cells' elements may
    // point at kept ones.
    m_context.cellCache.RemoveAll();
    m_keptCircuits.clear();
    model::installApp(nullptr);
}

ViewFrame* CCirvoApp::Frame() {
    return m_pMainFrame.get();
}

QWidget* CCirvoApp::DialogParent() {
    return m_pMainFrame.get();
}

// Returns false only when the file named by the first argument cannot be opened; with no arguments
// an untitled document is made.
bool CCirvoApp::InitInstance(const QStringList& args, bool show) {
    // The settings file exists from the first start on, so that the recent-file list, which
    // only updates an existing file, is kept too.
    if (const QFileInfo settings(m_profile.Path()); !settings.exists() && m_profile.EnsureFolder())
        QFile(settings.filePath()).open(QIODevice::WriteOnly);
    m_context.LoadFrom(m_profile);
    // The main frame exists before the first document, so that document gets a view.
    m_pMainFrame = std::make_unique<CMainFrame>(*this, Commands());
    if (args.isEmpty()) {
        NewDocument();
    } else if (!OpenDocumentFile(args.first())) {
        return false;
    }
    if (show)
        m_pMainFrame->show();
    return true;
}

// The same teardown as the destructor, plus the library-path sets; always returns 0.
int CCirvoApp::ExitInstance() {
    m_pMainFrame.reset();
    m_docs.clear();
    m_context.cellCache.RemoveAll();
    m_keptCircuits.clear();
    m_context.libPathSets.Clear();
    return 0;
}

// Documents.

CCirvoDoc* CCirvoApp::NewDocument() {
    auto doc = std::make_unique<CCirvoDoc>(*this);
    // The counter only grows: the first untitled document is Trz1, the next Trz2, even after Trz1
    // is closed.
    doc->OnNewDocument(QStringLiteral("Trz%1").arg(++m_nUntitled));
    CCirvoDoc* raw = doc.get();
    m_docs.push_back(std::move(doc));
    if (m_pMainFrame)
        m_pMainFrame->AddView(raw);
    return raw;
}

// Untitled documents have an empty path and never match; the path is compared as given, so callers
// pass it absolute.
CCirvoDoc* CCirvoApp::FindDocument(const QString& path) const {
    for (const auto& doc : m_docs)
        if (!doc->GetPathName().isEmpty() && doc->GetPathName() == path)
            return doc.get();
    return nullptr;
}

CCirvoDoc* CCirvoApp::OpenDocumentFile(const QString& fileName) {
    // Made absolute, so one file reached by different relative names finds the document already
    // open.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    // An open document is brought forward through its first window instead of being read a second
    // time.
    if (CCirvoDoc* open = FindDocument(path)) {
        if (m_pMainFrame) {
            const auto frames = m_pMainFrame->FramesOf(open);
            if (!frames.empty())
                m_pMainFrame->Activate(frames.front());
        }
        return open;
    }
    auto doc = std::make_unique<CCirvoDoc>(*this);
    // On a failed read the new document is destroyed with its unique_ptr, and nothing joins the
    // list or the recent files.
    if (!doc->OnOpenDocument(path))
        return nullptr;
    doc->SetPathName(path);
    doc->SetModifiedFlag(false);
    CCirvoDoc* raw = doc.get();
    m_docs.push_back(std::move(doc));
    AddToRecentFileList(path);
    if (m_pMainFrame)
        m_pMainFrame->AddView(raw);
    return raw;
}

// Returns true when closing may go on: unmodified, answered No, or saved after Yes; false on
// Cancel or a failed save.
bool CCirvoApp::SaveModified(CCirvoDoc* doc) {
    if (!doc->IsModified())
        return true;
    const QString name = doc->GetPathName().isEmpty() ? doc->GetTitle() : doc->GetPathName();
    const auto answer = platform::messageBox(
        QStringLiteral("%1 への変更を保存しますか?").arg(name), QStringLiteral("Trazel"),
        platform::MsgButtons::YesNoCancel, platform::MsgIcon::Warning);
    if (answer == platform::MsgAnswer::Cancel)
        return false;
    if (answer == platform::MsgAnswer::Yes)
        return doc->DoSave(doc->GetPathName(), true);
    return true;
}

void CCirvoApp::EndGestures(CCirvoDoc* doc) {
    if (!m_pMainFrame)
        return;
    for (CChildFrame* frame : m_pMainFrame->FramesOf(doc))
        frame->View()->EndGesture();
}

// With askToSave false the question is skipped, as CloseAllDocuments has asked already. Frames are
// flagged so their closeEvent accepts without closing the document again, and their deletion is
// left to the event loop.
bool CCirvoApp::CloseDocument(CCirvoDoc* doc, bool askToSave) {
    // What a window still holds in a gesture belongs to the cell that is about to be saved.
    EndGestures(doc);
    if (askToSave && !SaveModified(doc))
        return false;
    doc->OnCloseDocument();
    if (m_pMainFrame) {
        for (CChildFrame* frame : m_pMainFrame->FramesOf(doc)) {
            frame->m_bClosingByApp = true;
            frame->hide();
            frame->deleteLater();
        }
    }
    // The remembered view belongs to a frame that is about to go, so it is cleared.
    if (m_pLastDrawnView && m_pLastDrawnView->GetDocument() == doc)
        m_pLastDrawnView = nullptr;
    // The document itself is destroyed here, with its unique_ptr.
    std::erase_if(m_docs, [doc](const auto& d) { return d.get() == doc; });
    if (m_pMainFrame)
        m_pMainFrame->RebuildMenus();
    return true;
}

// Three passes: every gesture ends, then every modified document is asked about, and only when
// none was cancelled are all closed without asking again. One Cancel leaves every document open.
bool CCirvoApp::CloseAllDocuments() {
    for (CCirvoDoc* doc : Documents())
        EndGestures(doc);
    for (CCirvoDoc* doc : Documents())
        if (!SaveModified(doc))
            return false;
    // Documents returns a copy of the pointers, so CloseDocument erasing from m_docs does not
    // upset this loop.
    for (CCirvoDoc* doc : Documents())
        CloseDocument(doc, false);
    return true;
}

std::vector<CCirvoDoc*> CCirvoApp::Documents() const {
    std::vector<CCirvoDoc*> docs;
    for (const auto& doc : m_docs)
        docs.push_back(doc.get());
    return docs;
}

// Each window of the document gets its title and view refreshed, then the main frame its own
// title.
void CCirvoApp::UpdateAllViews(CCirvoDoc* doc) {
    if (!m_pMainFrame)
        return;
    for (CChildFrame* frame : m_pMainFrame->FramesOf(doc)) {
        frame->UpdateTitle();
        frame->View()->OnUpdate();
    }
    m_pMainFrame->UpdateFrameTitle();
}

// Recent files.

void CCirvoApp::AddToRecentFileList(const QString& path) {
    // A recent-file list that cannot be stored is told of, but no reason to stop. It lives in
    // the settings file, whose folder is made first as for every setting.
    m_profile.EnsureFolder();
    if (!m_recent.add(path))
        netlist::ReportUnwrittenProfile(m_profile);
    if (m_pMainFrame)
        m_pMainFrame->RebuildMenus();
}

// Removes the list's first entry, if there is one; the menus are rebuilt even when the list was
// empty.
void CCirvoApp::RemoveFirstRecentFile() {
    if (!m_recent.files().isEmpty()) {
        m_profile.EnsureFolder();
        if (!m_recent.remove(m_recent.files().first()))
            netlist::ReportUnwrittenProfile(m_profile);
    }
    if (m_pMainFrame)
        m_pMainFrame->RebuildMenus();
}

// Cell cache.

model::CCircuit* CCirvoApp::RegisterNewCircuit(const QString& key) {
    // An existing cell under the key goes through ReleaseCachedCircuit first, so anything still
    // pointing at it is moved to a kept copy before the new empty circuit takes its name.
    if (HasCircuit(key))
        ReleaseCachedCircuit(key);
    return m_context.cellCache.Add(key, std::make_unique<model::CCircuit>());
}

bool CCirvoApp::HasCircuit(const QString& name) const {
    return m_context.cellCache.Lookup(name) != nullptr;
}

// Returns false only when no cached cell has that name.
bool CCirvoApp::RemoveCircuit(const QString& name) {
    if (!HasCircuit(name))
        return false;
    ReleaseCachedCircuit(name);
    return true;
}

// Looks at undo snapshots of every document, the clipboard and the kept circuits; cached cells are
// searched by the callers themselves.
bool CCirvoApp::IsReferencedOutsideCache(const model::CCircuit* cell) const {
    for (const auto& doc : m_docs)
        if (doc->SnapshotsReference(cell))
            return true;
    for (const auto& e : m_context.clipboard.Elements())
        if (e->m_pCell == cell)
            return true;
    for (const auto& kept : m_keptCircuits)
        for (const auto& e : kept->m_listElements)
            if (e->m_pCell == cell)
                return true;
    return false;
}

// When anything still points at the cell, a copy takes its place everywhere: snapshots, clipboard,
// kept circuits and cached cells are all rebound to it, and the copy joins m_keptCircuits. Either
// way the name then leaves the cache.
void CCirvoApp::ReleaseCachedCircuit(const QString& name) {
    model::CCircuit* cell = m_context.cellCache.Lookup(name);
    if (!cell)
        return;
    bool referencedInCache = false;
    for (const QString& other : m_context.cellCache.Names())
        for (const auto& e : m_context.cellCache.Lookup(other)->m_listElements)
            if (e->m_pCell == cell)
                referencedInCache = true;
    if (referencedInCache || IsReferencedOutsideCache(cell)) {
        // Undo snapshots, clipboard copies and other cells keep drawing the cell as it was.
        auto kept = std::make_unique<model::CCircuit>();
        kept->CopyCircuit(*cell);
        kept->m_mapInfo = cell->m_mapInfo;
        // Elements of the copy that pointed at the cell itself are rebound too, so nothing is left
        // pointing at the cell once it is removed.
        for (const auto& e : kept->m_listElements)
            if (e->m_pCell == cell)
                e->m_pCell = kept.get();
        model::CCircuit* to = kept.get();
        for (const auto& doc : m_docs)
            doc->RebindSnapshots(cell, to);
        for (const auto& e : m_context.clipboard.Elements())
            if (e->m_pCell == cell)
                e->m_pCell = to;
        for (const auto& k : m_keptCircuits)
            for (const auto& e : k->m_listElements)
                if (e->m_pCell == cell)
                    e->m_pCell = to;
        for (const QString& other : m_context.cellCache.Names())
            for (const auto& e : m_context.cellCache.Lookup(other)->m_listElements)
                if (e->m_pCell == cell)
                    e->m_pCell = to;
        m_keptCircuits.push_back(std::move(kept));
    }
    m_context.cellCache.Remove(name);
}

// The passes must run in this order: every cell starts as Cached, any cell an element of a cached
// cell points at becomes Ref, and a cell with a document becomes Edit or EditModified, overriding
// Ref. Always returns 1.
int CCirvoApp::MarkCircuitStates() {
    model::CellCache& cache = m_context.cellCache;
    const QStringList names = cache.Names();
    for (const QString& name : names)
        cache.Lookup(name)->m_nState = model::CellState::Cached;
    for (const QString& name : names)
        for (const auto& e : cache.Lookup(name)->m_listElements)
            if (e->m_pCell)
                e->m_pCell->m_nState = model::CellState::Ref;
    for (const QString& name : names) {
        model::CCircuit* cell = cache.Lookup(name);
        if (cell->m_pDoc)
            cell->m_nState = cell->m_pDoc->IsModified() ? model::CellState::EditModified
                                                        : model::CellState::Edit;
    }
    return 1;
}

// Only cells still Cached, neither pointed at by a cached cell nor open in a document, are
// released; the lookup is checked because the names were taken before any release. Returns 1.
int CCirvoApp::PurgeCachedCircuits() {
    model::CellCache& cache = m_context.cellCache;
    for (const QString& name : cache.Names())
        if (model::CCircuit* cell = cache.Lookup(name);
            cell && cell->m_nState == model::CellState::Cached)
            ReleaseCachedCircuit(name);
    return 1;
}

// States are marked before purging, and kept circuits are judged only after the purge has removed
// cells that pointed at them.
void CCirvoApp::SweepCellCache() {
    MarkCircuitStates();
    PurgeCachedCircuits();
    DropUnreferencedKeptCircuits();
}

void CCirvoApp::DropUnreferencedKeptCircuits() {
    // Erasing invalidates the iterator, so each removal restarts the scan until a pass drops
    // nothing. A kept circuit pointed at only by another kept one is dropped on the pass after
    // that one goes.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (auto it = m_keptCircuits.begin(); it != m_keptCircuits.end(); ++it) {
            const model::CCircuit* kept = it->get();
            bool used = IsReferencedOutsideCache(kept);
            for (const QString& name : m_context.cellCache.Names())
                for (const auto& e : m_context.cellCache.Lookup(name)->m_listElements)
                    used = used || e->m_pCell == kept;
            if (!used) {
                m_keptCircuits.erase(it);
                dropped = true;
                break;
            }
        }
    }
}

void CCirvoApp::ReadChangedCellsAgain() {
    // A window's gesture holds elements of its cell; it ends before they are replaced.
    for (CCirvoDoc* doc : Documents())
        if (!doc->IsModified() && doc->m_pCircuit &&
            model::CellReload::IsFileChanged(*doc->m_pCircuit))
            EndGestures(doc);
    // Views are refreshed only when some cell was read again.
    if (model::CellReload::ReadChangedCellsAgain(m_context.cellCache).empty())
        return;
    // Instances in every window may show a cell read again.
    for (CCirvoDoc* doc : Documents())
        UpdateAllViews(doc);
}

bool CCirvoApp::AddCurrentDir(const QString& folder) {
    return m_context.currentDirs.Add(folder, m_context.libPathSets);
}

// Commands.

std::vector<platform::Command> CCirvoApp::Commands() {
    using MenuResources::ToolbarFace;
    std::vector<platform::Command> commands{
        platform::Standard({.id = Cmd::FileNew,
                            .handler = [this] { OnFileNew(); },
                            .icon = ToolbarFace(QStringLiteral("New"))}),
        platform::Standard({.id = Cmd::FileOpen,
                            .handler = [this] { OnFileOpen(); },
                            .icon = ToolbarFace(QStringLiteral("Open"))}),
        {.id = Cmd::LibPath,
         .text = QStringLiteral("ライブラリパス(&L)..."),
         .handler = [this] { OnLibPath(); }},
        {.id = Cmd::EditorReg,
         .text = QStringLiteral("テキストエディタの指定...(&E)"),
         .handler = [this] { OnEditorReg(); },
         .prompt =
             QStringLiteral("ネットリストの確認等に使用する外部テキストエディタを指定します")},
        {.id = Cmd::HomePage,
         .text = QStringLiteral("Trazelホームページ(&W)"),
         .handler = [this] { OnHomePage(); }},
        {.id = Cmd::AppAbout,
         .text = QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(cirvo) (&A)..."),
         .handler = [this] { OnAppAbout(); }},
    };
    // One command per recent-file slot, each reading its slot when run, so it opens whatever file
    // sits there now. A slot is enabled only while the list is longer than its index: with two
    // recent files, slots 0 and 1 are enabled and slot 2 is not.
    for (int slot = 0; slot < kRecentFiles; ++slot) {
        commands.push_back(
            {.id = Cmd::FileMruFirst + slot,
             .handler =
                 [this, slot] {
                     const QString file = RecentFiles().value(slot);
                     if (!file.isEmpty())
                         OpenDocumentFile(file);
                 },
             .update = [this, slot](CmdUI& ui) { ui.Enable(slot < RecentFiles().size()); }});
    }
    return commands;
}

void CCirvoApp::OnFileNew() {
    NewDocument();
}

// The hook, when set, answers in place of the file dialog; an empty answer opens nothing.
void CCirvoApp::OnFileOpen() {
    QString path;
    if (openFileNameHook)
        path = openFileNameHook();
    else
        path = QFileDialog::getOpenFileName(m_pMainFrame.get(), {}, {},
                                            QStringLiteral("Trazel Files (*.trz)"));
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

// The hook gets the proposed name and answers directly; otherwise an empty string means the dialog
// was cancelled or nothing was chosen.
QString CCirvoApp::PromptSaveFileName(const QString& proposed) {
    if (saveFileNameHook)
        return saveFileNameHook(proposed);
    QFileDialog dialog(m_pMainFrame.get());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Trazel Files (*.trz)"));
    dialog.setDefaultSuffix(QStringLiteral("trz"));
    dialog.selectFile(proposed);
    if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// The hook, when set, returns the dialog's result without showing it.
int CCirvoApp::ExecDialog(QDialog& dialog) {
    if (execDialogHook)
        return execDialogHook(dialog);
    return dialog.exec();
}

// kVersion is counted in hundredths, so 123 would show as 1.23; the date and time are those of the
// build.
QString CCirvoApp::AboutVersionLine() {
    return QStringLiteral("Version : %1  ( %2 %3 )")
        .arg(QString::number(kVersion / 100.0, 'f', 2), QStringLiteral(__DATE__),
             QStringLiteral(__TIME__));
}

void CCirvoApp::OnAppAbout() {
    // The dialog's home-page button runs the same handler as the menu command.
    CAboutDlg dlg(
        AboutVersionLine(), [this] { OnHomePage(); }, m_pMainFrame.get());
    dlg.DoModal(DialogRunner());
}

void CCirvoApp::OnEditorReg() {
    CDlgEditorReg dlg(m_context.settings, m_profile, DialogRunner(), m_pMainFrame.get());
    dlg.DoModal(DialogRunner());
}

void CCirvoApp::OnHomePage() {
    // A message is shown when the page cannot be handed to a browser.
    if (!QDesktopServices::openUrl(QUrl(QString::fromLatin1(kHomePage))))
        platform::messageBox(QStringLiteral("標準のWWWブラウザが設定されていません。\n\n"));
}

// The dialog edits a copy of the sets; only after OK are they stored in the context and written to
// the profile, a failed write being reported.
void CCirvoApp::OnLibPath() {
    CDlgLibPath dlg(m_context.cellCache, DialogRunner(), m_pMainFrame.get());
    dlg.m_aSets = m_context.libPathSets;
    if (dlg.DoModal(DialogRunner()) != platform::ModalDialog::IDOK)
        return;
    m_context.libPathSets = dlg.m_aSets;
    if (!dlg.m_aSets.Write(m_profile))
        netlist::ReportUnwrittenProfile(m_profile);
}

QString CCirvoApp::ChooseLoadedCircuit() {
    // States are marked first, so the dialog sees current ones; a cancelled dialog returns an
    // empty name.
    MarkCircuitStates();
    CDlgLoadedCircuit dlg(m_context.cellCache, m_pMainFrame.get());
    if (dlg.DoModal(DialogRunner()) != platform::ModalDialog::IDOK)
        return {};
    return dlg.m_strCell;
}

} // namespace editor
