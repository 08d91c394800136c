/*
 * Loads cells into the application's cell cache and binds placed instances and terminals to their
 * cells. LoadCell returns a cached cell by name, otherwise it resolves the file through CellSearch
 * and hands it to ReadIntoCache. ReadIntoCache loops on ReadCellFromFile, asking Retry or Cancel
 * after each failure and caching an empty cell when the answer is not Retry. ReadCellFromFile
 * copies the found identity into a new cell, seeds the preset Info entries and then applies the
 * file's records. LoadCellTree and LoadCellFileTree bind placements one level deep after loading.
 */
#include "model/CellLoader.h"

#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/CellSearch.h"
#include "model/Keywords.h"
#include "platform/core/ChangedFile.h"
#include "platform/core/Messages.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

namespace model {

std::unique_ptr<CCircuit> CellLoader::ReadCellFromFile(const CCircuit& found) {
    const QString path = found.m_strPathName;
    // A path that is not a regular file fails before any stamp is taken.
    if (!QFileInfo(path).isFile())
        return nullptr;
    // Taken before the reading: a write that comes between makes the next save ask.
    const std::optional<platform::FileStamp> stamp = platform::fileStampOf(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto cell = std::make_unique<CCircuit>();
    cell->CopyCircuit(found);
    // The presets go in first, and the file's records are applied on top of them.
    CellLoader::SetInfoPresets(*cell, file.fileTime(QFileDevice::FileModificationTime));
    // On a failed read the unique_ptr frees the partly filled cell.
    if (!cell->ReadCellFile(file))
        return nullptr;
    cell->m_diskStamp = stamp;
    return cell;
}

namespace {

bool IsPlacement(const CCirvoElement& e) {
    return e.m_nKind == EditMode::Icon || e.m_nKind == EditMode::Terminal;
}

// Reads the file that found describes into a new cell cached under name; a file that cannot
// be read asks Retry (the same path again) or Cancel (an empty cell is cached).
CCircuit* ReadIntoCache(const CCircuit& caller, const CCircuit& found, const QString& name,
                        bool readable) {
    for (;;) {
        // When readable is false (an unsafe name), no read is tried at all and the box appears at
        // once; Retry then repeats the same outcome.
        if (auto cell = readable ? CellLoader::ReadCellFromFile(found) : nullptr)
            return app().cellCache.Add(name, std::move(cell));
        const auto answer = platform::messageBox(CellLoader::MissingCellText(caller, found, name),
                                                 {}, platform::MsgButtons::RetryCancel);
        // Any answer other than Retry, including closing the box, caches an empty cell that keeps
        // found's identity, so the name is not searched again.
        if (answer != platform::MsgAnswer::Retry) {
            auto empty = std::make_unique<CCircuit>();
            empty->CopyCircuit(found);
            return app().cellCache.Add(name, std::move(empty));
        }
    }
}

void BindPlacements(CCircuit& cell) {
    for (const auto& e : cell.m_listElements) {
        if (!IsPlacement(*e))
            continue;
        // Only unbound placements are looked up, with this cell as caller, so the search starts in
        // this cell's folder.
        if (!e->m_pCell)
            e->m_pCell = CellLoader::LoadCell(cell, e->m_strName);
        if (e->m_pCell)
            e->BindProperties();
    }
}

} // namespace

CCircuit* CellLoader::LoadCell(const CCircuit& caller, const QString& name) {
    if (CCircuit* cached = app().cellCache.Lookup(name))
        return cached;
    CCircuit found;
    CellSearch::ResolveCellFile(found, caller.m_strFolder, name);
    // A name that could leave its folder is never read; it goes straight to the Retry/Cancel box.
    return ReadIntoCache(caller, found, name, CellSearch::IsSafeName(name));
}

CCircuit* CellLoader::LoadCellTree(const CCircuit& caller, const QString& name, int depth) {
    CCircuit* cell = LoadCell(caller, name);
    if (depth > 0)
        BindPlacements(*cell);
    return cell;
}

CCircuit* CellLoader::LoadCellFileTree(const QString& path, int depth) {
    CCircuit file;
    // The cache name is the file name up to its last dot; for "/lib/nch.trz" it is "nch".
    CellSearch::SetPathName(file, path);
    const QString name = file.m_strCellName;
    CCircuit* cell = app().cellCache.Lookup(name);
    if (!cell)
        cell = ReadIntoCache(file, file, name, true);
    if (depth > 0)
        BindPlacements(*cell);
    return cell;
}

void CellLoader::SetInfoPresets(CCircuit& cell, const QDateTime& modified) {
    const QDateTime local = modified.toLocalTime();
    const bool known = modified.isValid();
    // Any Info the cell already holds is dropped before the three presets are set.
    cell.m_mapInfo.RemoveAll();
    cell.m_mapInfo.SetAt(QStringLiteral("$MDATE"),
                         known ? local.toString(QStringLiteral("yyyy/MM/dd"))
                               : QStringLiteral("--/--/--"));
    cell.m_mapInfo.SetAt(QStringLiteral("$MTIME"), known
                                                       ? local.toString(QStringLiteral("HH:mm:ss"))
                                                       : QStringLiteral("--:--:--"));
    cell.m_mapInfo.SetAt(QStringLiteral("$EDITOR"), QStringLiteral("by Trazel Old Version"));
}

QString CellLoader::MissingCellText(const CCircuit& caller, const CCircuit& cell,
                                    const QString& name) {
    // The message names the calling file, the missing file name and the Schema Icon line the user
    // may delete.
    return caller.m_strPathName + QStringLiteral("で呼び出しているセル'") + cell.m_strFileName +
           QStringLiteral("' がライブラリパス内で見つかりませんでした。\n\n"
                          "1) ライブラリパスの設定は、問題ありませんか？\n"
                          "2) 既に実体のないセルなら、テキストエディタで") +
           caller.m_strFileName + QStringLiteral("を開き、このセルを呼び出している'Schema Icon ") +
           name + QStringLiteral(" ....'の行を探し、その行を削除してください。");
}

} // namespace model
