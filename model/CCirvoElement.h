#pragma once

#include "model/ElementNodes.h"
#include "model/LogicalRect.h"
#include "model/OptionMap.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace platform {
class Canvas;
}

namespace model {

class CCircuit;
class CCirvoElement;
class CCirvoNode;
class DrawingView;
class ViewedDocument;

// An owning element list: the head is written first to the file and drawn last.
using ElementList = std::list<std::unique_ptr<CCirvoElement>>;

// The elements of a cell: what an instance looks into in the cell it places.
const ElementList& ElementsOf(const CCircuit& cell);

// One element of a cell: line, rectangle, ellipse or arc, wire, text, placed instance (Icon),
// terminal, property declaration or netlist specifier.
class CCirvoElement {
public:
    CCirvoElement() = default;
    // Copies everything but the nodes and the netlist lines; the referenced cell is shared.
    CCirvoElement(const CCirvoElement& other);
    CCirvoElement& operator=(const CCirvoElement&) = delete;
    ~CCirvoElement() = default;

    // True when this element equals a copy of other: every member the copy takes is equal.
    bool SameAsCopyOf(const CCirvoElement& other) const;

    // Appends a copy at the tail of list; the list's owner owns it.
    CCirvoElement* AddCopyTo(ElementList& list) const;

    void SetView(int view) { m_nView = view; }
    int GetView() const { return m_nView; }
    void SetKind(int kind) { m_nKind = kind; }
    int GetKind() const { return m_nKind; }
    void SetPoint1(const QPoint& p) { m_pt1 = p; }
    QPoint GetPoint1() const { return m_pt1; }
    void SetPoint2(const QPoint& p) { m_pt2 = p; }
    QPoint GetPoint2() const { return m_pt2; }
    void SetStartAngle(int a) { m_nStartAngle = a; }
    int GetStartAngle() const { return m_nStartAngle; }
    void SetExtent(int a) { m_nExtent = a; }
    int GetExtent() const { return m_nExtent; }
    void SetAnchor(int anchor) { m_nAnchor = anchor; }
    int GetAnchor() const { return m_nAnchor; }
    void SetText(const QString& s) { m_strText = s; }
    QString GetText() const { return m_strText; }
    void SetName(const QString& s) { m_strName = s; }
    QString GetName() const { return m_strName; }
    // The default of a property, the priority of a terminal, the format of a netlist
    // specifier; other elements have none.
    void SetValue(const QString& s);
    QString GetValue() const { return m_pValue ? *m_pValue : QString(); }
    void Select(bool on) { m_nSelect = on ? 1 : 0; }
    bool IsSelected() const { return m_nSelect != 0; }
    bool IsStretch() const { return m_nSelect == 2; }
    void SetCell(CCircuit* cell) { m_pCell = cell; }
    void SetOrigin(const QPoint& p) { m_ptOrigin = p; }
    QPoint GetOrigin() const { return m_ptOrigin; }
    void ClearRotation() { m_nRotation = 0; }
    void ClearMirror() { m_bMirror = 0; }
    int GetMirror() const { return m_bMirror; }

    // The netlist lines of a placed instance, made by each netlist run: per line its format
    // word, its template and its working text. Only setting a format counts a line; an index
    // that was never set reads as the empty string.
    int GetNetLineCount() const { return m_pNetLines ? m_pNetLines->formatCount : 0; }
    void SetNetFormat(int i, const QString& s);
    void SetNetTemplate(int i, const QString& s);
    void SetNetLine(int i, const QString& s);
    QString GetNetFormat(int i) const { return NetLineAt(i, &NetLine::format); }
    QString GetNetTemplate(int i) const { return NetLineAt(i, &NetLine::templateText); }
    QString GetNetLine(int i) const { return NetLineAt(i, &NetLine::text); }
    void ClearNetLines() { m_pNetLines.reset(); }
    // Room for count lines, so that filling them allocates once.
    void ReserveNetLines(int count);

    // Orientation codes "R0" ... "R90X"; the empty code counts as "R0".
    bool SetOrient(QStringView code);
    bool SetOrient(const QString& code) { return SetOrient(QStringView(code)); }
    QString GetOrient() const;
    void Rotate();
    void ToggleMirror();
    void MirrorX();
    void MirrorY();

    // Where point (x, y) of the referenced cell lands when this element places it.
    QPoint ToSheet(int x, int y) const;
    QPoint ToSheet(const QPoint& p) const { return ToSheet(p.x(), p.y()); }
    // The box of a w x h text whose anchor point lies at (x, y), under this orientation.
    LogicalRect GetTextRect(int anchor, int x, int y, int w, int h) const;
    LogicalRect GetRect(const CCirvoElement* parent = nullptr) const;
    void Offset(int dx, int dy);
    bool HitTest(int x, int y) const;

    // Connection nodes, filled by the node map build.
    CCirvoNode* GetNode(int i) const; // throws std::out_of_range outside the array
    int GetNodeCount() const { return int(m_aNodes.size()); }
    void ClearNodes() { m_aNodes.clear(); }
    void AddNode(CCirvoNode* node) { m_aNodes.push_back(node); }

    // Queries on a placed instance; the property and terminal queries read the referenced
    // cell's elements in list order and answer empty results when no cell is bound.
    void SetOption(const QString& key, const QString& value);
    void BindProperties();
    bool SetPropertyValue(const QString& reference, const QString& value);
    QString GetPropertyValue(const QString& reference) const;
    std::vector<CCirvoElement*> GetSortedProperties() const;
    QString GetPropertyNameAt(int i) const;
    QString GetPropertyDefaultAt(int i) const;
    QString GetPropertyValueAt(int i) const;
    int GetPropertyCount() const;
    int CountNetlistSpecs(const QString& format) const;
    QString GetNetlistSpecFormat(int i) const;
    QString GetNetlistSpecText(int i) const;
    int GetTerminalCount() const;
    QString GetTerminalName(int i) const;
    QString GetTerminalPriority(int i) const;

    // Netlist line substitution: every "$" + terminal name becomes the net at that terminal,
    // and "$" + property name the instance's value (with bExpandDefaults false, a reference to
    // a property at its default value disappears). netText, when given, gives the text that
    // stands for a net name in the line.
    QString SubstituteParams(const QString& line,
                             const std::function<QString(const QString&)>& netText = {}) const;
    QString ExpandPropertyRefs(const QString& text, bool bExpandDefaults) const;

    // Paints the element of view nView (IconDraw: a symbol inside an instance) through
    // pParent's placement (null: none). nDrawMode 0 normal, 1 drag image, 2 newly selected,
    // 3 selected in normal colours, 4 (for a whole cell) all that the selection does not touch;
    // nOutput 0 screen, 1 printer, 2 picture of the selection.
    // Texts, properties, specifiers, instances and terminals store the box they were drawn
    // in as their two points.
    void Draw(platform::Canvas& dc, const DrawingView* pView, int nView, int nDrawMode, int nOutput,
              const CCirvoElement* pParent);

    // Displayed text: the macros of a text shown inside an instance, filled from the viewed
    // document ("$FILE", "$PATH", "$PARENT_FILE", "$PARENT_PATH", "$CDATE", "$PC_USER" and
    // the document cell's Info keys, each once); and the selection information of a wire or
    // an instance, lines ended by CR LF.
    static QString ExpandTextMacros(const ViewedDocument* pDoc, const QString& text);
    QString GetElementInfo() const;

    // Members are ordered widest first, and the small codes narrowed to a byte, so that an
    // element takes 152 bytes: a cell of 100k instances holds about 200k of them.
    int m_nStartAngle = 0;
    int m_nExtent = 359;
    QPoint m_pt1;
    QPoint m_pt2;
    QString m_strText;
    QString m_strName;
    QPoint m_ptOrigin;
    CCircuit* m_pCell = nullptr;
    // The nodes met, filled by the node map build.
    ElementNodes m_aNodes;
    // The element's place in the list as of the last node map build (elements appended since
    // come after); not copied, like the nodes.
    qint64 m_nNodeOrder = 0;
    OptionMap m_mapPropValues;
    OptionMap m_mapOptions;
    qint8 m_nView = 0;
    qint8 m_nKind = 0;
    qint8 m_nAnchor = 0;
    qint8 m_nSelect = 0;
    qint8 m_nRotation = 0;
    qint8 m_bMirror = 0;

private:
    struct NetLine {
        QString format;
        QString templateText;
        QString text;
    };
    // Behind one pointer, as only placed instances have lines, and only after a run.
    struct NetLines {
        QVarLengthArray<NetLine, 1> lines;
        int formatCount = 0;
    };

    // The value of the property called name (not "$name"): set on this instance, else the default.
    QString PropertyValueNamed(const QString& name) const;
    // The line's entry, created with the lines before it; null for a negative index.
    NetLine* GrowNetLines(int i);
    QString NetLineAt(int i, QString NetLine::*field) const {
        return m_pNetLines && i >= 0 && i < m_pNetLines->lines.size() ? m_pNetLines->lines[i].*field
                                                                      : QString();
    }

    // Behind a pointer, as only the few elements of a symbol that declare something have one.
    std::unique_ptr<QString> m_pValue;
    std::unique_ptr<NetLines> m_pNetLines;
    // Visits the referenced cell's elements of one kind, in list order; no list is built, as
    // the netlister asks this for every instance.
    template <class F> void ForEachCellElementOfKind(int kind, F&& visit) const;
    int CountCellElementsOfKind(int kind) const;
    const CCirvoElement* CellElementOfKindAt(int kind, int i) const;
};

// The point at angle degrees on the ellipse inscribed in the rectangle (y grows downwards,
// angles grow counter-clockwise from the right-hand end of the horizontal axis).
QPoint EllipsePoint(int left, int top, int right, int bottom, int angle);

} // namespace model
