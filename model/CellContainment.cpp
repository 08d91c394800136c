/*
 * Walks the cells reachable from a placed cell through its Icon instances, using an explicit
 * stack, and stops as soon as it meets the host. ReferencedCell resolves each instance from its
 * own pointer first, then from the cache, and last by loading the file found from the referring
 * cell's folder.
 */
#include "model/CellContainment.h"

#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/CellLoader.h"
#include "model/CellSearch.h"
#include "model/Keywords.h"

#include <QSet>

#include <vector>

namespace model {

namespace {

// One cell may sit in the cache under two names ("inv" and "inv.trz"); a netlist calls both
// by the cell name.
bool SameCell(const CCircuit& a, const CCircuit& b) {
    return &a == &b || a.m_strCellName == b.m_strCellName;
}

CCircuit* ReferencedCell(const CCircuit& cell, const CCirvoElement& instance) {
    if (instance.m_pCell)
        return instance.m_pCell;
    if (CCircuit* cached = app().cellCache.Lookup(instance.m_strName))
        return cached;
    // found serves only to test that a file exists for the name; the loading itself goes through
    // CellLoader.
    CCircuit found;
    if (!CellSearch::IsSafeName(instance.m_strName) ||
        !CellSearch::ResolveCellFile(found, cell.m_strFolder, instance.m_strName))
        return nullptr;
    return CellLoader::LoadCell(cell, instance.m_strName);
}

} // namespace

bool WouldContainItself(CCircuit& placed, const CCircuit& host) {
    // seen holds every cell already queued, so a loop below placed (a calls b, b calls a) ends the
    // walk instead of repeating forever.
    QSet<const CCircuit*> seen{&placed};
    std::vector<CCircuit*> pending{&placed};
    while (!pending.empty()) {
        CCircuit* cell = pending.back();
        pending.pop_back();
        if (SameCell(*cell, host))
            return true;
        for (const auto& e : cell->m_listElements) {
            // Only Icon elements are followed; no other kind calls a cell.
            if (e->m_nKind != EditMode::Icon)
                continue;
            CCircuit* child = ReferencedCell(*cell, *e);
            // A null child is a reference that could not be resolved, and it adds nothing to the
            // walk.
            if (child && !seen.contains(child)) {
                seen.insert(child);
                pending.push_back(child);
            }
        }
    }
    return false;
}

QString SelfContainmentText(const CCircuit& placed, const CCircuit& host) {
    return QStringLiteral(
               "セル %1 は回路図 %2 に配置できません。\n%2 が自分自身を含むことになります。")
        .arg(placed.m_strCellName, host.m_strCellName);
}

} // namespace model
