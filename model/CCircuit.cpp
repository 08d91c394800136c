#include "model/CCircuit.h"

#include "model/ClipboardList.h"
#include "model/Keywords.h"

#include <algorithm>

namespace model {

namespace {

// Registers one end of element at p: the node there, made when missing, counts it and lists
// it, and the element lists the node.
void RegisterAtNode(NodeMap& map, const QPoint& p, CCirvoElement* element) {
    CCirvoNode& node = map.FindOrInsert(p, [&p] { return CCirvoNode(p); });
    ++node.m_nCount;
    if (element->m_nKind == EditMode::Wire)
        ++node.m_nWires;
    if (element->m_nSelect != 0)
        ++node.m_nSelected;
    node.m_aElements.push_back(element);
    element->AddNode(&node);
}

} // namespace

const ElementList& ElementsOf(const CCircuit& cell) {
    return cell.m_listElements;
}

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

void CCircuit::CopyToClipboard(ClipboardList& clipboard) const {
    clipboard.RemoveAll();
    for (const auto& e : m_listElements)
        if (e->m_nSelect != 0)
            e->AddCopyTo(clipboard.Elements());
}

void CCircuit::PasteClipboard(const ClipboardList& clipboard) {
    for (const auto& e : clipboard.Elements())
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
            RegisterAtNode(m_mapNodes, p, e.get());
    }
    m_nodeChanges.Reset(order);
}

bool CCircuit::ReleaseNetlistWork() {
    if (m_pDoc)
        return false;
    for (const auto& e : m_listElements) {
        e->ClearNodes();
        e->ClearNetLines();
    }
    m_mapNodes.RemoveAll();
    m_nodeChanges.Reset(qint64(m_listElements.size()));
    return true;
}

void CCircuit::ApplyNodeChanges() {
    if (!m_nodeChanges.Apply(m_mapNodes, &CCircuit::NodePoints))
        BuildNodes();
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
        RegisterAtNode(map, p, instance);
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
        ApplyNodeChanges();
    }
    if (SplitWiresAtNodes(bSelectedOnly)) {
        changed = true;
        ApplyNodeChanges();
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
    ApplyNodeChanges();
}

} // namespace model
