#pragma once

#include "model/CCirvoElement.h"
#include "model/CCirvoNode.h"
#include "model/HashOrderMap.h"
#include "model/NodeMapChanges.h"
#include "platform/files/FileStamp.h"

#include <QSet>
#include <QString>
#include <QVarLengthArray>

#include <optional>

class QIODevice;
namespace platform {
class Canvas;
}
namespace netlist {
class NetLabelClashes;
}

namespace model {

struct EditorSettings;
class ClipboardList;
class DrawingView;
class ViewedDocument;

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
    void CopyToClipboard(ClipboardList& clipboard) const;
    void PasteClipboard(const ClipboardList& clipboard);
    int CountInView(int nView) const;
    int CountInstances() const;

    // Node map.
    void BuildNodes();
    // Registers instance at the sheet position of each of this cell's terminals.
    void AddTerminalNodes(NodeMap& map, CCirvoElement* instance) const;
    // The points at which a build registers element, in its order: a wire's two points, the
    // terminals of a schematic instance with a cell; none for other elements.
    static QVarLengthArray<QPoint, 4> NodePoints(const CCirvoElement& element);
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

    // Netlist preparation, defined by the netlister, with the options of the run (the net
    // header of settings' NetlistType, the Verilog instance header). A netlist run hands over
    // what it shows once over all its cells: the collection the net-label clashes join (else
    // the naming shows its own), and the malformed bus ranges it has shown.
    int NameNets(const EditorSettings& settings, netlist::NetLabelClashes* clashes = nullptr);
    int BuildInstanceLines(int nFormat, const EditorSettings& settings);
    int AssignInstanceNames(int nFormat);
    int CheckSymbolPorts(QSet<QString>* shownBusRanges = nullptr);
    // Frees what a netlist run built for this cell once its subcircuit is written: the node
    // map with its net names and the instances' working netlist lines. Only a cell that no
    // window shows lets them go, as the editor reads them on the cell in hand; the next run
    // or the opening of the cell builds them again. True when they went.
    bool ReleaseNetlistWork();

    // Drawing: the elements tail first (the head on top), then the node markers or the
    // terminal numbers. Arguments as CCirvoElement::Draw.
    void DrawCircuit(platform::Canvas& dc, const DrawingView* pView, const CCirvoElement* pParent,
                     int nView, int nDrawMode, int nOutput);
    // The small squares at this cell's terminals, placed by pInstance.
    void DrawTerminalMarks(platform::Canvas& dc, const CCirvoElement* pInstance) const;
    // Union of the element rectangles of a view (IconDraw: the symbol as an instance shows
    // it), widened by nMargin.
    LogicalRect GetElementsRect(int nView, bool bSelectedOnly, const CCirvoElement* pParent,
                                int nMargin) const;

    // Editing. Operations that change the picture return the logical rectangle to repaint;
    // the caller runs NormalizeWires after moving, duplicating and turning.
    LogicalRect SelectAllInView(int nView);
    LogicalRect DeselectAll(int nView);
    int CountSelected(int nView) const;
    CCirvoElement* FindElementAt(int nView, int x, int y) const;
    CCirvoElement* FindSelectedElementAt(int nView, int x, int y) const;
    LogicalRect SelectInRect(int nView, int x1, int y1, int x2, int y2, bool bSelect);
    LogicalRect ToggleSelectAt(int nView, bool bSelect, int x, int y);
    void MoveSelected(int dx, int dy);
    LogicalRect DuplicateSelected(int nView, int dx, int dy);
    LogicalRect DeleteSelected(int nView);
    LogicalRect SendSelectedToBack(int nView);
    LogicalRect BringSelectedToFront(int nView);
    // strOp "R" turns, "X" and "Y" mirror every selected instance and terminal; true when
    // one is selected.
    bool RotateMirrorSelected(const QString& strOp);

    // Selection information (defined by the netlister, which it runs first, with the names a
    // netlist of settings' NetlistType would use) and selecting by name: nMatch 0 exact, 1
    // anywhere inside; the selection grows.
    QString GetSelectionInfo(const EditorSettings& settings);
    LogicalRect SelectWiresByNet(int nView, const QString& name, int nMatch, bool bIgnoreCase);
    LogicalRect SelectInstancesByName(int nView, const QString& name, int nMatch, bool bIgnoreCase);
    LogicalRect SelectInstancesByCell(int nView, const QString& name, int nMatch, bool bIgnoreCase);
    // Symbol generation: one terminal per port instance of the schematic, at a third of the
    // ports' spread, and the instance-name property below the symbol.
    void GenerateSymbol();
    int CountPorts() const;
    // An instance of a "primitive" cell whose first terminal is an input, output or inout.
    static bool IsPortInstance(const CCirvoElement& element);

    ElementList m_listElements;
    NodeMap m_mapNodes;
    QString m_strFileName;
    QString m_strCellName;
    QString m_strPathName;
    QString m_strFolder;
    int m_nState = 0;
    InfoMap m_mapInfo;
    // The open document that edits this cell, if any.
    ViewedDocument* m_pDoc = nullptr;
    // The cell's file as this program last read or wrote it; none for a cell never read. It
    // belongs to the file, not to the content: copies do not take it.
    std::optional<platform::FileStamp> m_diskStamp;

    // Edits of the wire clean-up that keep the node map up to date in place: each records
    // what it changed, so that the next update works on the nodes those wires meet only.
    // The wire's points were moved.
    void WirePointsMoved(CCirvoElement& wire) { m_nodeChanges.Changed(wire); }
    // Appends a copy of wire at the list tail and returns it.
    CCirvoElement* AppendWireCopy(const CCirvoElement& wire);
    // Erases the element at it; returns the iterator after it.
    ElementList::iterator EraseElement(ElementList::iterator it);
    // Erases every element for which remove(element) is true.
    template <class Pred> void EraseElementsIf(Pred remove) {
        m_listElements.remove_if([&](const std::unique_ptr<CCirvoElement>& e) {
            if (!remove(*e))
                return false;
            m_nodeChanges.Removing(*e);
            return true;
        });
    }

private:
    void DeleteElements();
    // What the wire clean-up changed since the last build of the node map.
    NodeMapChanges m_nodeChanges;
    bool CleanUpWiresOnce(bool bSelectedOnly);
    // Brings the node map up to date with what the clean-up changed.
    void ApplyNodeChanges();
    QVarLengthArray<QPoint, 4> TerminalPoints(const CCirvoElement& instance) const;
};

} // namespace model
