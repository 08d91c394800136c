#include "model/CCircuit.h"

#include "model/AppContext.h"
#include "model/CellFileReader.h"
#include "model/CellFileWriter.h"
#include "model/Keywords.h"
#include "model/WireCleanup.h"

#include <algorithm>

namespace model {

CCircuit::~CCircuit() {
    DeleteElements();
    m_mapNodes.RemoveAll();
}

void CCircuit::DeleteElements() {
    // Head to tail, as the list owns them.
    while (!m_listElements.empty())
        m_listElements.pop_front();
}

void CCircuit::CopyCircuit(const CCircuit& source) {
    if (&source == this)
        return;
    DeleteElements();
    m_mapNodes.RemoveAll();
    m_strFileName = source.m_strFileName;
    m_strCellName = source.m_strCellName;
    m_strPathName = source.m_strPathName;
    m_strFolder = source.m_strFolder;
    for (const auto& e : source.m_listElements)
        e->AddCopyTo(m_listElements);
}

void CCircuit::CopyToClipboard() const {
    ClipboardList& clipboard = app().clipboard;
    clipboard.RemoveAll();
    for (const auto& e : m_listElements)
        if (e->m_nSelect != 0)
            e->AddCopyTo(clipboard.Elements());
}

void CCircuit::PasteClipboard() {
    for (const auto& e : app().clipboard.Elements())
        e->AddCopyTo(m_listElements);
}

int CCircuit::CountInView(int nView) const {
    int count = 0;
    for (const auto& e : m_listElements)
        if (e->m_nView == nView)
            ++count;
    return count;
}

int CCircuit::CountInstances() const {
    int count = 0;
    for (const auto& e : m_listElements)
        if (e->m_nKind == EditMode::Icon)
            ++count;
    return count;
}

void CCircuit::BuildNodes() {
    // A schematic has about as many nodes as elements; reserving spares the index its growth.
    const qsizetype expected = std::max(m_mapNodes.size(), qsizetype(m_listElements.size()));
    m_mapNodes.RemoveAll();
    m_mapNodes.Reserve(expected);
    qint64 order = 0;
    for (const auto& e : m_listElements) {
        e->ClearNodes();
        e->m_nNodeOrder = order++;
        const QVarLengthArray<QPoint, 4> points = NodePoints(*e);
        e->m_aNodes.reserve(points.size());
        for (const QPoint& p : points)
            CCirvoNode(p).AddToNodeMap(m_mapNodes, e.get());
    }
    m_nodeChanges.Reset(order);
}

CCirvoElement* CCircuit::AppendWireCopy(const CCirvoElement& wire) {
    CCirvoElement* copy = wire.AddCopyTo(m_listElements);
    m_nodeChanges.Appended(*copy);
    return copy;
}

ElementList::iterator CCircuit::EraseElement(ElementList::iterator it) {
    m_nodeChanges.Removing(**it);
    return m_listElements.erase(it);
}

void CCircuit::AddTerminalNodes(NodeMap& map, CCirvoElement* instance) const {
    for (const QPoint& p : TerminalPoints(*instance))
        CCirvoNode(p).AddToNodeMap(map, instance);
}

QVarLengthArray<QPoint, 4> CCircuit::NodePoints(const CCirvoElement& element) {
    if (element.m_nKind == EditMode::Wire)
        return {element.m_pt1, element.m_pt2};
    if (element.m_nKind == EditMode::Icon && element.m_nView == ViewKind::Schema && element.m_pCell)
        return element.m_pCell->TerminalPoints(element);
    return {};
}

QVarLengthArray<QPoint, 4> CCircuit::TerminalPoints(const CCirvoElement& instance) const {
    QVarLengthArray<QPoint, 4> points;
    for (const auto& e : m_listElements)
        if (e->m_nView == ViewKind::Symbol && e->m_nKind == EditMode::Terminal)
            points.append(instance.ToSheet(e->m_ptOrigin));
    return points;
}

// One round of the wire clean-up; false when it changed nothing. Where a step changed wires
// the map is brought up to date in place, as a new build would leave it. Merging keeps the
// map valid but not up to date; the next update mends that.
bool CCircuit::CleanUpWiresOnce(bool bSelectedOnly) {
    bool changed = MergeCollinearWires();
    if (RemoveCoveredWires(bSelectedOnly)) {
        changed = true;
        m_nodeChanges.Apply(*this);
    }
    if (SplitWiresAtNodes(bSelectedOnly)) {
        changed = true;
        m_nodeChanges.Apply(*this);
    }
    return changed;
}

void CCircuit::NormalizeWires(bool bSelectedOnly) {
    SplitDiagonalWires();
    RemoveZeroWires();
    BuildNodes();
    // A round that changed nothing would change nothing again: a clean cell, as one saved
    // from the editor is, is looked at once.
    if (CleanUpWiresOnce(bSelectedOnly))
        CleanUpWiresOnce(bSelectedOnly);
    m_nodeChanges.Apply(*this);
}

void CCircuit::SplitDiagonalWires() {
    WireCleanup::SplitDiagonalWires(*this);
}

void CCircuit::RemoveZeroWires() {
    WireCleanup::RemoveZeroWires(*this);
}

bool CCircuit::MergeCollinearWires() {
    return WireCleanup::MergeCollinearWires(*this);
}

bool CCircuit::RemoveCoveredWires(bool bSelectedOnly) {
    return WireCleanup::RemoveCoveredWires(*this, bSelectedOnly);
}

bool CCircuit::SplitWiresAtNodes(bool bSelectedOnly) {
    return WireCleanup::SplitWiresAtNodes(*this, bSelectedOnly);
}

bool CCircuit::Serialize(QIODevice& file) const {
    return CellFileWriter::Write(*this, file);
}

bool CCircuit::ReadCellFile(QIODevice& file) {
    return CellFileReader::Read(*this, file);
}

} // namespace model
