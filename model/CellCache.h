#pragma once

#include "model/HashOrderMap.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace model {

class CCircuit;

// Every loaded cell, by cell name; owns the circuits.
class CellCache {
public:
    CellCache();
    ~CellCache();
    CellCache(const CellCache&) = delete;
    CellCache& operator=(const CellCache&) = delete;

    CCircuit* Lookup(const QString& name) const;
    // Takes ownership; a cell already cached under the name is deleted.
    CCircuit* Add(const QString& name, std::unique_ptr<CCircuit> circuit);
    bool Remove(const QString& name);
    void RemoveAll();
    qsizetype size() const { return m_cells.size(); }
    QStringList Names() const { return m_cells.Keys(); }

private:
    HashOrderMap<std::unique_ptr<CCircuit>> m_cells;
};

} // namespace model
