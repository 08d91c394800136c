#pragma once

#include "model/CCirvoElement.h"
#include "model/CCirvoNode.h"
#include "model/HashOrderMap.h"

#include <QString>

class CCirvoDoc;
class QIODevice;

// The Info entries of a cell ("$EDITOR", "$MDATE", "$MTIME", ...), in the node map's order.
using InfoMap = HashOrderMap<QString>;

// One cell: a circuit module with its schematic and its symbol. Owns its elements and its
// node map; referenced cells belong to the cell cache.
class CCircuit {
public:
    CCircuit() = default;
    CCircuit(const CCircuit&) = delete;
    CCircuit& operator=(const CCircuit&) = delete;
    ~CCircuit();

    // Makes this cell a copy of source for undo: elements copied (sharing referenced cells),
    // identity copied, node map left empty; Info, state and document stay.
    void CopyCircuit(const CCircuit& source);
    void CopyToClipboard() const;
    void PasteClipboard();
    int CountInView(int nView) const;
    int CountInstances() const;

    // Node map.
    void BuildNodes();
    // Registers instance at the sheet position of each of this cell's terminals.
    void AddTerminalNodes(NodeMap& map, CCirvoElement* instance) const;
    NodeMap& GetNodeMap() { return m_mapNodes; }
    const NodeMap& GetNodeMap() const { return m_mapNodes; }

    // Wire clean-up.
    void NormalizeWires(bool bSelectedOnly);
    void SplitDiagonalWires();
    void RemoveZeroWires();
    bool MergeCollinearWires();
    bool RemoveCoveredWires(bool bSelectedOnly);
    bool SplitWiresAtNodes(bool bSelectedOnly);

    // Cell file: writes the Info and element records; false on a write error, with the
    // records written up to then left in the file.
    bool Serialize(QIODevice& file) const;
    // Replaces the elements by those of the open file; Info entries are added or replaced.
    // False on a read error, with the elements read up to then kept.
    bool ReadCellFile(QIODevice& file);

    // Netlist preparation, defined by the netlister.
    int NameNets();
    int BuildInstanceLines(int nFormat);
    int AssignInstanceNames(int nFormat);
    int CheckSymbolPorts();

    ElementList m_listElements;
    NodeMap m_mapNodes;
    QString m_strFileName;
    QString m_strCellName;
    QString m_strPathName;
    QString m_strFolder;
    int m_nState = 0;
    InfoMap m_mapInfo;
    CCirvoDoc* m_pDoc = nullptr;

private:
    void DeleteElements();
};
