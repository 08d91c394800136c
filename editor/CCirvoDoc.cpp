/*
 * Ties a document to one circuit cell held in the shared cell cache, through EditorHost for the
 * cache, recent files, dialogs and views. Before any open or save, CellSearch::SetPathName on a
 * scratch circuit derives the cell name a path would give, so name clashes are settled before the
 * cache changes. Opening rereads changed cells, settles a clash with a same-named cached cell,
 * checks the file can be read, loads its cell tree, starts the undo ring and places an edit
 * marker. Saving goes DoSave, then OnSaveDocument, then WriteCellFile, and rebinds to a freshly
 * loaded cell when the cell name changes. Closing gives the cell back its file contents so the
 * cache never keeps unsaved edits.
 */
#include "editor/CCirvoDoc.h"

#include "editor/EditorHost.h"
#include "editor/NetlistCommands.h"
#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/CellLoader.h"
#include "model/CellReload.h"
#include "model/CellSearch.h"
#include "model/EditorProfile.h"
#include "model/Keywords.h"
#include "platform/core/ChangedFile.h"
#include "platform/core/CheckedFile.h"
#include "platform/core/Messages.h"
#include "platform/core/SystemInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace editor {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Converts the path to the local file-name encoding, as a std::string, which is the form the
// edit-marker functions take.
std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// One line per program that has path open for editing, naming its user, host and process;
// empty when none has.
QString OtherEditorsText(const QString& path) {
    // Each FileEditor adds one line, so the result is empty exactly when OthersEditing returns
    // none; callers test isEmpty() to skip their warning.
    QString text;
    for (const platform::FileEditor& editor : platform::EditMarker::OthersEditing(LocalPath(path)))
        text += QStringLiteral("  %1@%2（プロセス %3）\n")
                    .arg(QString::fromStdString(editor.user), QString::fromStdString(editor.host))
                    .arg(editor.pid);
    return text;
}

} // namespace

// Only a reference to the host is kept, so the host must outlive every document it creates.
CCirvoDoc::CCirvoDoc(EditorHost& host) : m_host(host) {}

CCirvoDoc::~CCirvoDoc() = default;

void CCirvoDoc::SetPathName(const QString& path) {
    m_strPathName = path;
    // The title is the name the window shows: the file's name without its extension.
    m_strTitle = QFileInfo(path).completeBaseName();
}

// Splits on the last '/' and then on the last dot: "/lib/amp.trz" gives "amp" and "/lib/a.b.trz"
// gives "a.b". "amp.trz" has no slash and "/lib/amp" has no dot, so both give an empty name.
QString CCirvoDoc::ModuleNameOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QChar('/'));
    if (slash < 0)
        return {};
    const QString file = path.mid(slash + 1);
    const qsizetype dot = file.lastIndexOf(QChar('.'));
    return dot < 0 ? QString() : file.left(dot);
}

QString CCirvoDoc::GetModuleName() const {
    return ModuleNameOf(m_strPathName);
}

bool CCirvoDoc::OnNewDocument(const QString& title) {
    m_strTitle = title;
    m_strPathName.clear();
    m_bModified = false;
    // A new document's cell is cached under its title, and m_pDoc links it back so the cache can
    // tell it is being edited.
    m_pCircuit = m_host.RegisterNewCircuit(title);
    m_pCircuit->m_pDoc = this;
    return true;
}

// Every refusal clears m_pCircuit and returns false, so a failed open never leaves the document
// bound to a cell.
bool CCirvoDoc::OnOpenDocument(const QString& path) {
    // A cached cell whose file another program saved since is shown as the file is now.
    m_host.ReadChangedCellsAgain();
    // The scratch circuit only yields the cell name for path; the cache is not touched.
    model::CCircuit scratch;
    model::CellSearch::SetPathName(scratch, path);
    const QString name = scratch.m_strCellName;

    // The clash case: the cache already holds a cell of this name, read from a different file.
    if (model::CCircuit* cached = m_host.Context().cellCache.Lookup(name);
        cached && cached->m_strPathName != path) {
        const QString cachedPath = cached->m_strPathName;
        // That cell is open in a document, so the open is refused. Opening the cached path brings
        // that document's window forward instead.
        if (cached->m_pDoc) {
            platform::messageBox(
                QStringLiteral("警告：\n\nTrazelでは、ネットリスト出力の一貫性確保のために、異なる"
                               "フォルダから、同一の回路名をもつモジュールを読み出し、同時に編集"
                               "することはできません。\n\n回路モジュール:%1としては、現在、%2が"
                               "編集中です。\n\nこれを、別パスにある%3と置き換えるためには、%4の"
                               "編集ウィンドウを、一度クローズしてください")
                    .arg(name, cachedPath, path, name),
                {}, MsgButtons::Ok, MsgIcon::Warning);
            if (!cachedPath.isEmpty())
                m_host.OpenDocumentFile(cachedPath);
            m_pCircuit = nullptr;
            return false;
        }
        // The cell is only referenced, not edited. Yes removes it from the cache so the load below
        // registers this file under the name; No opens the cached file instead.
        const MsgAnswer answer = platform::messageBox(
            QStringLiteral("注意：\n\nライブラリパスの設定により、回路モジュール:%1としては、現在、"
                           "%2が階層ネットリスト出力時に参照されます。\n\nこれを%3に置き換えて"
                           "よろしいですか？\n\nこの操作は、階層ネットリスト出力結果に影響を与える"
                           "ことがあります。")
                .arg(name, cachedPath, path),
            {}, MsgButtons::YesNo, MsgIcon::Question);
        if (answer == MsgAnswer::Yes) {
            m_host.RemoveCircuit(name);
        } else {
            if (!cachedPath.isEmpty())
                m_host.OpenDocumentFile(cachedPath);
            m_pCircuit = nullptr;
            return false;
        }
    }

    // Directories, missing files and unreadable files are turned away with a warning before the
    // loader sees them.
    QFile probe(path);
    if (!QFileInfo(path).isFile() || !probe.open(QIODevice::ReadOnly)) {
        platform::messageBox(QStringLiteral("Unable To Read :") + path, {}, MsgButtons::Ok,
                             MsgIcon::Warning);
        m_pCircuit = nullptr;
        return false;
    }
    probe.close();

    {
        // The listing scope lives only while the cell tree is loaded.
        const model::CellSearch::ListingScope listings;
        m_pCircuit = model::CellLoader::LoadCellFileTree(path, 1);
    }
    // Linking, path, wire normalization and only then Start, so the first undo snapshot already
    // holds the normalized wires.
    m_pCircuit->m_pDoc = this;
    model::CellSearch::SetPathName(*m_pCircuit, path);
    m_pCircuit->NormalizeWires(false);
    m_undo.Start(*m_pCircuit);
    m_host.AddCurrentDir(m_pCircuit->m_strFolder);
    AnnounceEditing(path);
    return true;
}

void CCirvoDoc::AnnounceEditing(const QString& path) {
    // Placed first: the others learn of this program even while the user reads the box.
    m_marker.Place(LocalPath(path));
    if (const QString others = OtherEditorsText(path); !others.isEmpty())
        platform::messageBox(
            QStringLiteral("注意：\n\n%1 は、ほかのプログラムでも編集のために開かれています：\n\n"
                           "%2\nどちらかが保存した後に、もう一方が保存しようとすると、上書きして"
                           "よいか確認します。")
                .arg(path, others),
            {}, MsgButtons::Ok, MsgIcon::Warning);
}

// Runs after the cell has been reread from its file. The undo ring starts again from the reread
// cell, as on open, and every view redraws.
void CCirvoDoc::CellReadAgain() {
    m_pCircuit->NormalizeWires(false);
    m_undo.Start(*m_pCircuit);
    m_host.UpdateAllViews(this);
}

bool CCirvoDoc::MayOverwrite(const QString& path) const {
    // Same file: allowed when it is unchanged since the last stamp, otherwise only if the user
    // confirms saving over the changed file.
    if (path == m_pCircuit->m_strPathName)
        return !model::CellReload::IsFileChanged(*m_pCircuit) ||
               platform::confirmSaveOverChangedFile(path, {});
    // Another file: the program that has it open would lose its work at its next save.
    const QString others = OtherEditorsText(path);
    // Another file: allowed at once when no other program has it open, otherwise only on a Yes
    // answer.
    return others.isEmpty() ||
           platform::messageBox(
               path + QStringLiteral("\nこのファイルは、ほかのプログラムで編集のために"
                                     "開かれています：\n\n%1\n上書きして保存します"
                                     "か？")
                          .arg(others),
               {}, MsgButtons::YesNo, MsgIcon::Question, 1) == MsgAnswer::Yes;
}

bool CCirvoDoc::WriteCellFile(const QString& path) {
    // A failed write never destroys the cell saved before. A cell is read again from its file
    // (on a change of name, on closing): a device or a pipe would give nothing back, or wait
    // for a writer forever.
    const QFileInfo target(path);
    platform::CheckedFile file(path);
    // The checks short-circuit in order, so a target that exists but is not a regular file is
    // refused before anything is opened. On any failure m_bModified stays set and the document
    // stays dirty.
    if ((target.exists() && !target.isFile()) || !file.open() || !m_pCircuit->Serialize(file) ||
        !file.commit()) {
        platform::messageBox(
            platform::CheckedFile::withLastFailure(QStringLiteral("Unable To Write :") + path), {},
            MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    m_bModified = false;
    return true;
}

// A non-empty path is saved as given, with no prompt, no name check and no change to the
// document's path or title.
bool CCirvoDoc::DoSave(const QString& path, bool replace) {
    if (!path.isEmpty())
        return OnSaveDocument(path);

    QString proposed = m_strPathName;
    // A never-saved document proposes its title cut at the first ':', '/' or '\', plus ".trz": the
    // title "amp:2" proposes "amp.trz".
    if (proposed.isEmpty() && replace) {
        QString title = m_strTitle;
        const qsizetype cut = title.indexOf(QRegularExpression(QStringLiteral("[:/\\\\]")));
        if (cut >= 0)
            title.truncate(cut);
        proposed = title + QStringLiteral(".trz");
    }
    const QString chosen = m_host.PromptSaveFileName(proposed);
    if (chosen.isEmpty())
        return false;

    model::CCircuit scratch;
    model::CellSearch::SetPathName(scratch, chosen);
    const QString newName = scratch.m_strCellName;
    // A never-saved document has no module name, but its cell is cached under its title:
    // any other cached cell of the new name would take its place on rebinding.
    const QString module = GetModuleName();
    const model::CCircuit* cached = m_host.Context().cellCache.Lookup(newName);
    // Unsaved document: any cached cell of newName other than its own blocks the save. Saved
    // document: the save is blocked only when the name changes to one already cached. Saving "amp"
    // as another folder's amp.trz passes; saving it as buf.trz while "buf" is cached is refused.
    const bool taken =
        module.isEmpty() ? cached && cached != m_pCircuit : newName != module && cached;
    if (taken) {
        platform::messageBox(
            QStringLiteral(
                "指定したモジュール名「%1」は、現在編集中、\nまたは参照中の別モジュールと"
                "同一です。\n名前を変えて、再度保存してください。（データは未保存です）")
                .arg(newName));
        return false;
    }
    const bool saved = OnSaveDocument(chosen);
    // Only with replace does the document take the chosen path, its title and a recent-file entry.
    if (saved && replace) {
        SetPathName(chosen);
        m_host.AddToRecentFileList(chosen);
        m_host.UpdateAllViews(this);
    }
    return saved;
}

bool CCirvoDoc::OnSaveDocument(const QString& path) {
    const QString lower = path.toLower();
    // The extension test is case-insensitive, because path is lowered first: "X.SUE" is refused
    // too.
    if (lower.endsWith(QStringLiteral(".sue"))) {
        platform::messageBox(QStringLiteral("ファイル拡張子が ") + lower +
                             QStringLiteral(" では、書き込みできません。\n名前を変えて保存して"
                                            "ください。"));
        return false;
    }
    if (!MayOverwrite(path))
        return false;
    // Ports are checked and wires normalized before writing, so the file holds the normalized
    // cell.
    m_pCircuit->CheckSymbolPorts();
    m_pCircuit->NormalizeWires(false);
    // A file that could not be written keeps the document on its cell with its edits;
    // rebinding to the unwritten name would drop them.
    if (!WriteCellFile(path))
        return false;

    model::CCircuit scratch;
    model::CellSearch::SetPathName(scratch, path);
    const QString name = scratch.m_strCellName;
    // A changed cell name reverts the old cell to its own file, sweeps the cache, then loads the
    // file just written as this document's cell. The same name only moves the cell's path.
    if (name != m_strTitle) {
        RevertCircuit();
        m_host.SweepCellCache();
        m_pCircuit = model::CellLoader::LoadCellFileTree(path, 1);
        m_pCircuit->m_pDoc = this;
        model::CellSearch::SetPathName(*m_pCircuit, path);
        m_pCircuit->NormalizeWires(false);
    } else {
        model::CellSearch::SetPathName(*m_pCircuit, path);
    }
    // Stamped after the write, so the next MayOverwrite sees this program's own save as no change.
    model::CellReload::StampFile(*m_pCircuit);
    // The marker is placed again only when the marker path for the saved file differs from the
    // current one, as after saving to another file.
    if (m_marker.MarkerPath() != platform::EditMarker::MarkerPathOf(LocalPath(path)))
        m_marker.Place(LocalPath(path));
    m_host.AddCurrentDir(m_pCircuit->m_strFolder);
    m_host.UpdateAllViews(this);
    return true;
}

// Marker first, then the cell is reset to its file so the cache keeps saved contents, then the
// sweep may drop cells nothing uses.
void CCirvoDoc::OnCloseDocument() {
    m_marker.Remove();
    RevertCircuit();
    m_host.SweepCellCache();
}

// A null cell does nothing. A never-named cell has no file, so it is only unlinked from this
// document.
void CCirvoDoc::RevertCircuit() {
    if (!m_pCircuit)
        return;
    if (m_pCircuit->m_strCellName.isEmpty()) {
        m_pCircuit->m_pDoc = nullptr;
        return;
    }
    // Taken before the reading: a write that comes between is seen at the next save.
    model::CellReload::StampFile(*m_pCircuit);
    // When the file cannot be opened, the cell keeps its edited contents, is unlinked, and its
    // folder is not added.
    QFile file(m_pCircuit->m_strPathName);
    if (file.open(QIODevice::ReadOnly)) {
        m_pCircuit->m_pDoc = nullptr;
        m_pCircuit->ReadCellFile(file);
        // Instances read again are bound to their cells, as the circuit may be drawn or
        // written before it is opened again.
        if (m_host.Context().cellCache.Lookup(m_pCircuit->m_strCellName) == m_pCircuit)
            model::CellLoader::LoadCellTree(*m_pCircuit, m_pCircuit->m_strCellName, 1);
        m_pCircuit->BuildNodes();
    } else {
        platform::messageBox(QStringLiteral("ファイル:") + m_pCircuit->m_strPathName +
                                 QStringLiteral("が見つかりません。\nライブラリパスの設定は、"
                                                "問題ありませんか？"),
                             {}, MsgButtons::RetryCancel);
        m_pCircuit->m_pDoc = nullptr;
        return;
    }
    m_host.AddCurrentDir(m_pCircuit->m_strFolder);
}

// Undo ring.

void CCirvoDoc::PushUndo() {
    // Snapshots the current circuit into the undo ring.
    m_undo.Push(*m_pCircuit);
}

// The order is modified flag, undo snapshot, then the info stamps ($MDATE as yyyy/MM/dd, $MTIME as
// HH:mm:ss, $EDITOR as user@host). An invalid local time throws after the flag and snapshot are
// set but before any stamp is written.
void CCirvoDoc::CommitEdit() {
    m_bModified = true;
    PushUndo();
    platform::SystemInfo& sys = platform::systemInfo();
    const QDateTime now = sys.now().toLocalTime();
    if (!now.isValid())
        throw std::invalid_argument("local time");
    m_pCircuit->m_mapInfo.SetAt(QStringLiteral("$MDATE"),
                                now.toString(QStringLiteral("yyyy/MM/dd")));
    m_pCircuit->m_mapInfo.SetAt(QStringLiteral("$MTIME"), now.toString(QStringLiteral("HH:mm:ss")));
    m_pCircuit->m_mapInfo.SetAt(QStringLiteral("$EDITOR"),
                                sys.userName() + QChar('@') + sys.hostName());
}

void CCirvoDoc::OnEditUndo() {
    // The restored elements get their nodes rebuilt before views redraw.
    m_undo.Undo(*m_pCircuit);
    m_pCircuit->BuildNodes();
    m_host.UpdateAllViews(this);
}

// CCirvoApp asks this, and RebindSnapshots below, when a cached circuit leaves the cache, so
// snapshots can be moved to its kept copy.
bool CCirvoDoc::SnapshotsReference(const model::CCircuit* cell) const {
    return m_undo.References(cell);
}

void CCirvoDoc::RebindSnapshots(const model::CCircuit* from, model::CCircuit* to) {
    m_undo.Rebind(from, to);
}

// Document commands.

bool CCirvoDoc::CanEnterChild() const {
    // True when any selected element is an icon or terminal. A document with no cell offers no
    // descent.
    if (!m_pCircuit)
        return false;
    for (const auto& e : m_pCircuit->m_listElements)
        if (e->m_nSelect != 0 &&
            (e->m_nKind == model::EditMode::Icon || e->m_nKind == model::EditMode::Terminal))
            return true;
    return false;
}

void CCirvoDoc::OnEnterChild() {
    // The first selected icon or terminal in list order is the one entered.
    model::CCirvoElement* element = nullptr;
    for (const auto& e : m_pCircuit->m_listElements)
        if (e->m_nSelect != 0 &&
            (e->m_nKind == model::EditMode::Icon || e->m_nKind == model::EditMode::Terminal)) {
            element = e.get();
            break;
        }
    // An element with no bound cell gives nothing to descend into.
    if (!element || !element->m_pCell)
        return;
    // Only a warning; the descent goes on, but the child's parent path will be empty, so returning
    // up won't work.
    if (m_strPathName.isEmpty())
        platform::messageBox(QStringLiteral(
            "注意：　この回路図は、新規に作成後、未保存の状態にあります。\n\nこの回路図から、"
            "下位レベルの回路図へ降りた後、再び上位レベルの回路図へ戻りたい場合は、\nメニュー"
            "項目の　ウインドウ(W)　等により、回路図ウインドウを切り替えてください"));
    const QString childPath = element->m_pCell->m_strPathName;
    // A cell that was never found has no file to open.
    if (childPath.isEmpty())
        return;
    // Taken before the open, which may put childPath first in the recent list. If it was not there
    // before and is first now, it is removed, so descending does not fill the recent files.
    const bool wasRecent = m_host.IsRecentFile(childPath);
    CCirvoDoc* child = m_host.OpenDocumentFile(childPath);
    // The open may have been refused (unreadable file, a same-named cell edited elsewhere).
    if (!child)
        return;
    // Lets OnReturnToParent in the child reopen this file.
    child->m_strParentPath = m_pCircuit->m_strPathName;
    // Builds instance lines and names for the configured netlist type so the element's first net
    // line starts with its instance name. "X1 a b amp" gives "X1", and the child's hierarchy text
    // becomes this text plus " -> X1". A line with no blank gives an empty name.
    const int type = m_host.Context().settings.NetlistType;
    m_pCircuit->BuildInstanceLines(type, model::app().settings);
    m_pCircuit->AssignInstanceNames(type);
    QString instanceName;
    if (element->GetNetLineCount() > 0) {
        const QString line = element->GetNetLine(0);
        const qsizetype blank = line.indexOf(QChar(' '));
        instanceName = blank < 0 ? QString() : line.left(blank);
    }
    child->m_strHierarchyText = m_strHierarchyText + QStringLiteral(" -> ") + instanceName;
    if (!wasRecent && m_host.GetFirstRecentFile() == childPath)
        m_host.RemoveFirstRecentFile();
}

// A document not entered from a parent has no parent path and does nothing.
void CCirvoDoc::OnReturnToParent() {
    if (!m_strParentPath.isEmpty())
        m_host.OpenDocumentFile(m_strParentPath);
}

// An empty choice, or a cached cell with no file, opens nothing.
void CCirvoDoc::OnLoadedCircuit() {
    const QString cell = m_host.ChooseLoadedCircuit();
    if (cell.isEmpty())
        return;
    if (model::CCircuit* c = m_host.Context().cellCache.Lookup(cell);
        c && !c->m_strPathName.isEmpty())
        m_host.OpenDocumentFile(c->m_strPathName);
}

// An empty file name means the cell was never saved, so netlisting is refused with a request to
// save under a name.
bool CCirvoDoc::CheckSavedForNetlist() const {
    if (!m_pCircuit->m_strFileName.isEmpty())
        return true;
    platform::messageBox(QStringLiteral("ネットリスト作成＆シミュレーション実行のためには、"
                                        "回路図データを名前を付けて保存してください。"));
    return false;
}

void CCirvoDoc::OnNetSim() {
    // Cells changed on disk are reread first, so the netlist uses the files as they are now.
    m_host.ReadChangedCellsAgain();
    if (CheckSavedForNetlist())
        NetlistCommands::OpenNetlistDialog(m_host, *m_pCircuit);
}

void CCirvoDoc::ExecExtCom(int n) {
    // As in OnNetSim: reread changed cells, then require a saved cell before running external
    // command n.
    m_host.ReadChangedCellsAgain();
    if (CheckSavedForNetlist())
        NetlistCommands::RunExternalCommand(m_host, *m_pCircuit, n);
}

// Command n is enabled when section "ExtCom" of the profile has a non-empty "ExtCom<n>" entry: n =
// 3 reads "ExtCom3".
bool CCirvoDoc::EnableExtCom(int n) const {
    return !m_host.Profile()
                .ReadString(QStringLiteral("ExtCom"), QStringLiteral("ExtCom%1").arg(n), {})
                .isEmpty();
}

// Imports are handed to NetlistCommands with the host only; this document's cell is not passed.
void CCirvoDoc::OnImportSpice() {
    NetlistCommands::ImportSpice(m_host);
}

void CCirvoDoc::OnImportVerilog() {
    NetlistCommands::ImportVerilog(m_host);
}

} // namespace editor
