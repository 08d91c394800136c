#include "model/CellReload.h"

#include "model/CCircuit.h"
#include "model/CellCache.h"
#include "model/CellLoader.h"
#include "model/CellSearch.h"
#include "model/ViewedDocument.h"
#include "platform/core/ChangedFile.h"

#include <algorithm>

namespace model {

namespace CellReload {

namespace {

bool HasUnsavedEdits(const CCircuit& cell) {
    return cell.m_pDoc && cell.m_pDoc->IsModified();
}

// The file's records in place of the cell's elements; false, leaving the cell as it was, when
// the file cannot be read whole.
bool ReadAgain(CCircuit& cell) {
    CCircuit file;
    CellSearch::SetFileIdentity(file, cell.m_strPathName, cell.m_strFileName);
    const std::unique_ptr<CCircuit> read = CellLoader::ReadCellFromFile(file);
    if (!read)
        return false;
    cell.m_listElements = std::move(read->m_listElements);
    cell.m_mapInfo = read->m_mapInfo;
    cell.m_diskStamp = read->m_diskStamp;
    // At once: the node map pointed at the elements that went, and binding the new ones may
    // ask the user, while windows repaint. Built again once they are bound.
    cell.BuildNodes();
    return true;
}

bool Contains(const std::vector<CCircuit*>& cells, const CCircuit* cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

} // namespace

void StampFile(CCircuit& cell) {
    cell.m_diskStamp = platform::fileStampOf(cell.m_strPathName);
}

bool IsFileChanged(const CCircuit& cell) {
    return platform::isChangedSince(cell.m_strPathName, cell.m_diskStamp);
}

std::vector<CCircuit*> ReadChangedCellsAgain(CellCache& cache) {
    std::vector<CCircuit*> again;
    for (const QString& name : cache.Names()) {
        CCircuit* cell = cache.Lookup(name);
        if (!HasUnsavedEdits(*cell) && IsFileChanged(*cell) && ReadAgain(*cell)) {
            // Bound as a loaded cell is: its cells searched from its own folder.
            CellLoader::LoadCellTree(*cell, name, 1);
            again.push_back(cell);
        }
    }
    if (again.empty())
        return again;
    for (const QString& name : cache.Names()) {
        CCircuit* cell = cache.Lookup(name);
        bool places = Contains(again, cell);
        for (const auto& e : cell->m_listElements)
            if (Contains(again, e->m_pCell)) {
                e->BindProperties();
                places = true;
            }
        if (places)
            cell->BuildNodes();
    }
    for (CCircuit* cell : again)
        if (cell->m_pDoc)
            cell->m_pDoc->CellReadAgain();
    return again;
}

} // namespace CellReload

} // namespace model
