/*
 * Keeps the loaded circuits in a HashOrderMap keyed by cell name. The map's unique_ptrs own the
 * circuits, and callers only get raw pointers to them.
 */
#include "model/CellCache.h"

#include "model/CCircuit.h"

namespace model {

// These are defined here, where CCircuit is complete, so that the unique_ptr<CCircuit> members can
// be destroyed.
CellCache::CellCache() = default;
CellCache::~CellCache() = default;

CCircuit* CellCache::Lookup(const QString& name) const {
    const auto* cell = m_cells.Lookup(name);
    return cell ? cell->get() : nullptr;
}

CCircuit* CellCache::Add(const QString& name, std::unique_ptr<CCircuit> circuit) {
    return m_cells.SetAt(name, std::move(circuit)).get();
}

bool CellCache::Remove(const QString& name) {
    return m_cells.RemoveKey(name);
}

void CellCache::RemoveAll() {
    m_cells.RemoveAll();
}

} // namespace model
