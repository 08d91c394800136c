#include "model/CCircuit.h"

#include "model/AppContext.h"
#include "model/CellFileReader.h"
#include "model/CellFileWriter.h"
#include "model/Keywords.h"
#include "model/WireCleanup.h"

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
    const qsizetype previous = m_mapNodes.size();
    m_mapNodes.RemoveAll();
    m_mapNodes.Reserve(previous);
    for (const auto& e : m_listElements) {
        e->ClearNodes();
        if (e->m_nKind == EditMode::Wire) {
            CCirvoNode(e->m_pt1).AddToNodeMap(m_mapNodes, e.get());
            CCirvoNode(e->m_pt2).AddToNodeMap(m_mapNodes, e.get());
        } else if (e->m_nKind == EditMode::Icon && e->m_nView == ViewKind::Schema && e->m_pCell) {
            e->m_pCell->AddTerminalNodes(m_mapNodes, e.get());
        }
    }
}

void CCircuit::AddTerminalNodes(NodeMap& map, CCirvoElement* instance) const {
    for (const auto& e : m_listElements)
        if (e->m_nView == ViewKind::Symbol && e->m_nKind == EditMode::Terminal)
            CCirvoNode(instance->ToSheet(e->m_ptOrigin)).AddToNodeMap(map, instance);
}

void CCircuit::NormalizeWires(bool bSelectedOnly) {
    SplitDiagonalWires();
    RemoveZeroWires();
    BuildNodes();
    // Merging keeps the node map valid but not in the order a fresh build gives, so the map
    // is built once more at the end unless no step changed a wire since the last build.
    bool rebuild = MergeCollinearWires();
    if (RemoveCoveredWires(bSelectedOnly)) {
        BuildNodes();
        rebuild = false;
    }
    if (SplitWiresAtNodes(bSelectedOnly)) {
        BuildNodes();
        rebuild = false;
    }
    rebuild = MergeCollinearWires() || rebuild;
    if (RemoveCoveredWires(bSelectedOnly)) {
        BuildNodes();
        rebuild = false;
    }
    rebuild = SplitWiresAtNodes(bSelectedOnly) || rebuild;
    if (rebuild)
        BuildNodes();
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
