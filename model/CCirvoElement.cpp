/*
 * Holds a cell element's copying, its orientation codes and placement geometry, its boxes and hit
 * tests, and the queries a placed instance answers by reading the elements of the cell it
 * references. The instance queries walk that cell's list in order on every call and keep no index,
 * so they follow edits of the cell at once. Netlist lines are made on first use behind one
 * pointer. SubstituteParams reads the node array that the node map build fills; with no nodes it
 * replaces nothing. Values set on an instance take the place of the defaults that the cell's
 * property elements declare.
 */
#include "model/CCirvoElement.h"

#include "model/CCirvoNode.h"
#include "model/Keywords.h"
#include "model/WordReplace.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace model {

// The nodes, m_nNodeOrder and the netlist lines keep their defaults. The value string is copied
// into a new allocation, so the two elements never share it, while m_pCell points to the same
// cell.
CCirvoElement::CCirvoElement(const CCirvoElement& other)
    : m_nStartAngle(other.m_nStartAngle), m_nExtent(other.m_nExtent), m_pt1(other.m_pt1),
      m_pt2(other.m_pt2), m_strText(other.m_strText), m_strName(other.m_strName),
      m_ptOrigin(other.m_ptOrigin), m_pCell(other.m_pCell), m_mapPropValues(other.m_mapPropValues),
      m_mapOptions(other.m_mapOptions), m_nView(other.m_nView), m_nKind(other.m_nKind),
      m_nAnchor(other.m_nAnchor), m_nSelect(other.m_nSelect), m_nRotation(other.m_nRotation),
      m_bMirror(other.m_bMirror),
      m_pValue(other.m_pValue ? std::make_unique<QString>(*other.m_pValue) : nullptr) {}

// Compares exactly the members the copy constructor above copies.
bool CCirvoElement::SameAsCopyOf(const CCirvoElement& other) const {
    // The values are compared through GetValue(), so a missing value and an empty one compare
    // equal, as a null QString equals an empty one.
    return m_nView == other.m_nView && m_nKind == other.m_nKind && m_pt1 == other.m_pt1 &&
           m_pt2 == other.m_pt2 && m_nStartAngle == other.m_nStartAngle &&
           m_nExtent == other.m_nExtent && m_nAnchor == other.m_nAnchor &&
           m_nSelect == other.m_nSelect && m_ptOrigin == other.m_ptOrigin &&
           m_nRotation == other.m_nRotation && m_bMirror == other.m_bMirror &&
           m_pCell == other.m_pCell && m_strText == other.m_strText &&
           m_strName == other.m_strName && GetValue() == other.GetValue() &&
           m_mapPropValues == other.m_mapPropValues && m_mapOptions == other.m_mapOptions;
}

// The returned pointer stays valid while the list keeps the element, as std::list never moves its
// nodes.
CCirvoElement* CCirvoElement::AddCopyTo(ElementList& list) const {
    list.push_back(std::make_unique<CCirvoElement>(*this));
    return list.back().get();
}

// An existing value is overwritten, even by a null string. Without one, a null string allocates
// nothing, but an empty non-null string does.
void CCirvoElement::SetValue(const QString& s) {
    if (m_pValue)
        *m_pValue = s;
    else if (!s.isNull())
        m_pValue = std::make_unique<QString>(s);
}

// Only makes the storage; formatCount stays as it was, so GetNetLineCount does not change.
void CCirvoElement::ReserveNetLines(int count) {
    if (!m_pNetLines)
        m_pNetLines = std::make_unique<NetLines>();
    m_pNetLines->lines.reserve(count);
}

// Missing entries up to i are added empty: i = 2 on no lines gives three entries, of which the
// third is returned.
CCirvoElement::NetLine* CCirvoElement::GrowNetLines(int i) {
    if (i < 0)
        return nullptr;
    if (!m_pNetLines)
        m_pNetLines = std::make_unique<NetLines>();
    if (m_pNetLines->lines.size() <= i)
        m_pNetLines->lines.resize(i + 1);
    return &m_pNetLines->lines[i];
}

void CCirvoElement::SetNetFormat(int i, const QString& s) {
    if (NetLine* line = GrowNetLines(i)) {
        line->format = s;
        m_pNetLines->formatCount = std::max(m_pNetLines->formatCount, i + 1);
    }
}

// Templates and texts grow the entries but never the count.
void CCirvoElement::SetNetTemplate(int i, const QString& s) {
    if (NetLine* line = GrowNetLines(i))
        line->templateText = s;
}

void CCirvoElement::SetNetLine(int i, const QString& s) {
    if (NetLine* line = GrowNetLines(i))
        line->text = s;
}

// ---- orientation ----

bool CCirvoElement::SetOrient(QStringView code) {
    if (code.isEmpty()) {
        m_nRotation = 0;
        m_bMirror = 0;
        return true;
    }
    // The index runs over the codes in rows of four rotations, unmirrored first: index 5 gives
    // rotation 1, mirrored.
    const int index = FindKeyword(OrientCodes(), code);
    if (index < 0)
        return false;
    m_nRotation = index % 4;
    m_bMirror = index / 4;
    return true;
}

QString CCirvoElement::GetOrient() const {
    // An out-of-range rotation or mirror gives the null string instead of indexing past the codes.
    if (m_nRotation < 0 || m_nRotation > 3 || m_bMirror < 0 || m_bMirror > 1)
        return QString();
    return OrientCodes()[m_bMirror * 4 + m_nRotation];
}

void CCirvoElement::Rotate() {
    // The fix-up brings a stored negative rotation back into 0 to 3: -2 becomes 3.
    m_nRotation = (m_nRotation + 1) % 4;
    if (m_nRotation < 0)
        m_nRotation += 4;
}

void CCirvoElement::ToggleMirror() {
    m_bMirror = (m_bMirror + 1) % 2;
    if (m_bMirror < 0)
        m_bMirror += 2;
}

// Together with ToSheet this negates the sheet x offset from the origin: at rotation 0, cell point
// (x, y) goes from (ox + x, oy + y) to (ox - x, oy + y); rotations 1 and 3 swap so that the turned
// case does the same.
void CCirvoElement::MirrorX() {
    ToggleMirror();
    if (m_nRotation == 1)
        m_nRotation = 3;
    else if (m_nRotation == 3)
        m_nRotation = 1;
}

// Same as MirrorX for y: at rotation 0, toggling the mirror and turning to 2 sends (x, y) to (ox +
// x, oy - y).
void CCirvoElement::MirrorY() {
    ToggleMirror();
    if (m_nRotation == 0)
        m_nRotation = 2;
    else if (m_nRotation == 2)
        m_nRotation = 0;
}

// ---- geometry ----

QPoint CCirvoElement::ToSheet(int x, int y) const {
    static const int cosTable[4] = {1, 0, -1, 0};
    static const int sinTable[4] = {0, 1, 0, -1};
    // Reduced into 0 to 3 first, so a negative stored rotation still indexes the tables.
    const int r = ((m_nRotation % 4) + 4) % 4;
    const int c = cosTable[r];
    const int s = sinTable[r];
    const int m = m_bMirror ? -1 : 1;
    // The mirror negates the cell x before the quarter turns: at rotation 1 unmirrored, (10, 0)
    // lands at origin + (0, 10).
    return QPoint(m_ptOrigin.x() + c * m * x - s * y, m_ptOrigin.y() + s * m * x + c * y);
}

LogicalRect CCirvoElement::GetTextRect(int anchor, int x, int y, int w, int h) const {
    using namespace TextAnchor;
    // Effective anchor per orientation (rows in the order of the orientation codes): the text
    // stays upright and only its anchor moves with the placement.
    static const int effective[8][9] = {
        {UpperLeft, UpperCenter, UpperRight, CenterLeft, CenterCenter, CenterRight, LowerLeft,
         LowerCenter, LowerRight},
        {UpperRight, CenterRight, LowerRight, UpperCenter, CenterCenter, LowerCenter, UpperLeft,
         CenterLeft, LowerLeft},
        {LowerRight, LowerCenter, LowerLeft, CenterRight, CenterCenter, CenterLeft, UpperRight,
         UpperCenter, UpperLeft},
        {LowerLeft, CenterLeft, UpperLeft, LowerCenter, CenterCenter, UpperCenter, LowerRight,
         CenterRight, UpperRight},
        {UpperRight, UpperCenter, UpperLeft, CenterRight, CenterCenter, CenterLeft, LowerRight,
         LowerCenter, LowerLeft},
        {LowerRight, CenterRight, UpperRight, LowerCenter, CenterCenter, UpperCenter, LowerLeft,
         CenterLeft, UpperLeft},
        {LowerLeft, LowerCenter, LowerRight, CenterLeft, CenterCenter, CenterRight, UpperLeft,
         UpperCenter, UpperRight},
        {UpperLeft, CenterLeft, LowerLeft, UpperCenter, CenterCenter, LowerCenter, UpperRight,
         CenterRight, LowerRight},
    };
    // An anchor outside 0 to 8, or an orientation out of range, skips the table and is used as it
    // stands; an unknown anchor falls to the default upper-left box.
    int a = anchor;
    if (a >= 0 && a <= 8 && m_nRotation >= 0 && m_nRotation <= 3 && m_bMirror >= 0 &&
        m_bMirror <= 1)
        a = effective[m_bMirror * 4 + m_nRotation][a];
    // Halves truncate, so an odd size loses a unit in the centred cases: w = 5 gives hw = 2 and a
    // box 4 wide.
    const int hw = w / 2;
    const int hh = h / 2;
    LogicalRect r;
    switch (a) {
    case UpperCenter:
        r = {x - hw, y, x + hw, y + h};
        break;
    case UpperRight:
        r = {x - w, y, x, y + h};
        break;
    case CenterLeft:
        r = {x, y - hh, x + w, y + hh};
        break;
    case CenterCenter:
        r = {x - hw, y - hh, x + hw, y + hh};
        break;
    case CenterRight:
        r = {x - w, y - hh, x, y + hh};
        break;
    case LowerLeft:
        r = {x, y - h, x + w, y};
        break;
    case LowerCenter:
        r = {x - hw, y - h, x + hw, y};
        break;
    case LowerRight:
        r = {x - w, y - h, x, y};
        break;
    default:
        r = {x, y, x + w, y + h};
        break;
    }
    // Normalized, so a negative w or h still gives left <= right and top <= bottom.
    return r.Normalized();
}

QPoint EllipsePoint(int left, int top, int right, int bottom, int angle) {
    const LogicalRect r = LogicalRect(left, top, right, bottom).Normalized();
    // For the rectangle (0, 0, 100, 50) at 90 degrees: centre (50, 25), radii 50 and 25, and the
    // point (50, 0), as the cosine truncates to 0 and y grows downwards.
    const double theta = angle * 6.283184 / 360.0;
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    const int rx = (r.right - r.left) / 2;
    const int ry = (r.bottom - r.top) / 2;
    return QPoint(cx + int(std::trunc(std::cos(theta) * rx)),
                  cy - int(std::trunc(std::sin(theta) * ry)));
}

LogicalRect CCirvoElement::GetRect(const CCirvoElement* parent) const {
    auto place = [parent](const QPoint& p) { return parent ? parent->ToSheet(p) : p; };
    LogicalRect rect;
    if (m_nKind == EditMode::Elli) {
        const auto at = [this, &place](int angle) {
            return place(EllipsePoint(m_pt1.x(), m_pt1.y(), m_pt2.x(), m_pt2.y(), angle));
        };
        // The box starts from the two arc ends and takes in each quarter point the sweep passes.
        // stop is held as long long so that start + extent cannot overflow. Quarter points up to
        // 720 cover a sweep that passes 360: start 300 with extent 120 takes in the point at 360.
        const int start = m_nStartAngle;
        const long long stop = static_cast<long long>(start) + m_nExtent;
        rect = LogicalRect(at(start), at(int(stop))).Normalized();
        for (int a = 0; a <= 720; a += 90)
            if (start <= a && a <= stop)
                rect.Include(at(a));
    } else if (m_nKind == EditMode::Text && parent) {
        // A text inside an instance gets its box again from its origin placed by the parent, with
        // the size held in its two points and the anchor turned by the parent's orientation; a
        // text alone uses its two stored points as they are.
        rect = parent->GetTextRect(m_nAnchor, parent->ToSheet(m_ptOrigin).x(),
                                   parent->ToSheet(m_ptOrigin).y(), std::abs(m_pt2.x() - m_pt1.x()),
                                   std::abs(m_pt2.y() - m_pt1.y()));
    } else if (m_nKind == EditMode::Text) {
        rect = LogicalRect(m_pt1, m_pt2);
    } else {
        rect = LogicalRect(place(m_pt1), place(m_pt2));
    }
    // Widened by one unit on every side.
    return rect.Normalized().Inflated(1);
}

void CCirvoElement::Offset(int dx, int dy) {
    const QPoint d(dx, dy);
    switch (m_nKind) {
    case EditMode::Wire:
        m_pt2 += d;
        // A stretched wire (IsStretch) moves only its second point, leaving the first where it
        // was.
        if (m_nSelect != 2)
            m_pt1 += d;
        break;
    case EditMode::Text:
    case EditMode::Icon:
    case EditMode::Terminal:
    case EditMode::Property:
    case EditMode::Netlist:
        // These kinds are placed by their origin; their two points hold the box they were drawn
        // in.
        m_ptOrigin += d;
        break;
    default:
        m_pt1 += d;
        m_pt2 += d;
        break;
    }
}

bool CCirvoElement::HitTest(int x, int y) const {
    // The box is taken without any parent placement, so the test is in the coordinates of the
    // element's own list.
    LogicalRect r = GetRect(nullptr).Normalized();
    r.right += 1;
    r.bottom += 1;
    return r.Contains(QPoint(x - 1, y - 1)) || r.Contains(QPoint(x, y));
}

// ---- nodes ----

CCirvoNode* CCirvoElement::GetNode(int i) const {
    // Throws rather than returning null, so callers must keep i below GetNodeCount.
    if (i < 0 || i >= GetNodeCount())
        throw std::out_of_range("CCirvoElement::GetNode: index outside the node array");
    return m_aNodes[i];
}

// ---- instance queries ----

void CCirvoElement::SetOption(const QString& key, const QString& value) {
    // The key's first character is dropped, so options are stored under the bare name that
    // BindProperties and the property queries look up.
    m_mapOptions.SetAt(key.mid(1), value);
}

template <class F> void CCirvoElement::ForEachCellElementOfKind(int kind, F&& visit) const {
    if (!m_pCell)
        return;
    for (const auto& e : ElementsOf(*m_pCell))
        if (e->m_nKind == kind)
            visit(*e);
}

int CCirvoElement::CountCellElementsOfKind(int kind) const {
    int count = 0;
    ForEachCellElementOfKind(kind, [&count](const CCirvoElement&) { ++count; });
    return count;
}

const CCirvoElement* CCirvoElement::CellElementOfKindAt(int kind, int i) const {
    if (!m_pCell || i < 0)
        return nullptr;
    for (const auto& e : ElementsOf(*m_pCell))
        if (e->m_nKind == kind && i-- == 0)
            return e.get();
    return nullptr;
}

void CCirvoElement::BindProperties() {
    // For each property the cell declares, the option of the same name becomes the instance's
    // value, replacing what was set before.
    m_mapPropValues.Reserve(m_mapPropValues.size() + CountCellElementsOfKind(EditMode::Property));
    ForEachCellElementOfKind(EditMode::Property, [this](const CCirvoElement& p) {
        m_mapPropValues.SetAt(p.m_strName, m_mapOptions.value(p.m_strName));
    });
}

bool CCirvoElement::SetPropertyValue(const QString& reference, const QString& value) {
    const QString name = reference.mid(1);
    bool found = false;
    // Only names the cell declares are accepted; false leaves the values unchanged.
    ForEachCellElementOfKind(EditMode::Property, [&](const CCirvoElement& p) {
        if (p.m_strName == name) {
            m_mapPropValues.SetAt(name, value);
            found = true;
        }
    });
    return found;
}

QString CCirvoElement::GetPropertyValue(const QString& reference) const {
    return PropertyValueNamed(reference.mid(1));
}

QString CCirvoElement::PropertyValueNamed(const QString& name) const {
    const CCirvoElement* property = nullptr;
    ForEachCellElementOfKind(EditMode::Property, [&](const CCirvoElement& p) {
        if (!property && p.m_strName == name)
            property = &p;
    });
    if (!property)
        return name;
    const QString value = m_mapPropValues.value(name);
    // An empty instance value falls back to the declared default, so an instance cannot set a
    // property to empty over a non-empty default.
    return value.isEmpty() ? property->GetValue() : value;
}

std::vector<CCirvoElement*> CCirvoElement::GetSortedProperties() const {
    std::vector<CCirvoElement*> list;
    ForEachCellElementOfKind(EditMode::Property, [&list](const CCirvoElement& p) {
        // The pointers let callers change elements of the referenced cell.
        list.push_back(const_cast<CCirvoElement*>(&p));
    });
    // Repeated selection of the minimum, earliest first on a tie, is a stable sort by x, y.
    std::stable_sort(list.begin(), list.end(), [](const CCirvoElement* a, const CCirvoElement* b) {
        if (a->m_ptOrigin.x() != b->m_ptOrigin.x())
            return a->m_ptOrigin.x() < b->m_ptOrigin.x();
        return a->m_ptOrigin.y() < b->m_ptOrigin.y();
    });
    return list;
}

QString CCirvoElement::GetPropertyNameAt(int i) const {
    // Each indexed query builds and sorts the list again.
    const auto list = GetSortedProperties();
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)]->m_strName : QString();
}

QString CCirvoElement::GetPropertyDefaultAt(int i) const {
    const auto list = GetSortedProperties();
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)]->GetValue() : QString();
}

QString CCirvoElement::GetPropertyValueAt(int i) const {
    const auto list = GetSortedProperties();
    if (i < 0 || size_t(i) >= list.size())
        return QString();
    const CCirvoElement* p = list[size_t(i)];
    const QString value = m_mapPropValues.value(p->m_strName);
    return value.isEmpty() ? p->GetValue() : value;
}

int CCirvoElement::GetPropertyCount() const {
    return CountCellElementsOfKind(EditMode::Property);
}

int CCirvoElement::CountNetlistSpecs(const QString& format) const {
    int count = 0;
    ForEachCellElementOfKind(EditMode::Netlist, [&](const CCirvoElement& spec) {
        // An empty format counts every specifier, and "primitive" counts under any format.
        // GetNetlistSpecFormat and GetNetlistSpecText index all specifiers in list order, whatever
        // their format.
        if (format.isEmpty() || spec.m_strName == QLatin1String("primitive") ||
            spec.m_strName.compare(format, Qt::CaseInsensitive) == 0)
            ++count;
    });
    return count;
}

QString CCirvoElement::GetNetlistSpecFormat(int i) const {
    const CCirvoElement* spec = CellElementOfKindAt(EditMode::Netlist, i);
    return spec ? spec->m_strName : QString();
}

QString CCirvoElement::GetNetlistSpecText(int i) const {
    const CCirvoElement* spec = CellElementOfKindAt(EditMode::Netlist, i);
    return spec ? spec->GetValue() : QString();
}

int CCirvoElement::GetTerminalCount() const {
    return CountCellElementsOfKind(EditMode::Terminal);
}

QString CCirvoElement::GetTerminalName(int i) const {
    const CCirvoElement* terminal = CellElementOfKindAt(EditMode::Terminal, i);
    return terminal ? terminal->m_strText : QString();
}

QString CCirvoElement::GetTerminalPriority(int i) const {
    // A terminal without a priority takes the one of its pin cell's first terminal; the chain
    // ends empty at an unbound terminal or where it comes back to a cell already visited.
    std::unordered_set<const CCircuit*> visited;
    const CCirvoElement* element = this;
    int index = i;
    // The visited set ends the walk once it comes back to a cell. Each step goes on with the
    // terminal element's own cell, at its first terminal.
    while (element->m_pCell && visited.insert(element->m_pCell).second) {
        const CCirvoElement* terminal = element->CellElementOfKindAt(EditMode::Terminal, index);
        if (!terminal)
            return QString();
        if (!terminal->GetValue().isEmpty())
            return terminal->GetValue();
        element = terminal;
        index = 0;
    }
    return QString();
}

// ---- netlist line substitution ----

QString
CCirvoElement::SubstituteParams(const QString& line,
                                const std::function<QString(const QString&)>& netText) const {
    // A line without "$" is returned as it is, with no copy made.
    if (!line.contains(QChar('$')))
        return line;
    // Room for each net once, so that the usual line, which names each terminal once, is
    // copied once and then filled in place.
    qsizetype room = line.size();
    for (int i = 0; i < GetNodeCount(); ++i)
        room += GetNode(i)->m_strNetName.size();
    QString result;
    result.reserve(room);
    result.append(line);
    for (int i = 0; i < GetNodeCount(); ++i) {
        const QString& net = GetNode(i)->m_strNetName;
        // The terminal name may itself hold property references, which are filled in before its
        // reference is replaced. A node past the cell's terminals has an empty name.
        ReplaceReference(result, ExpandPropertyRefs(GetTerminalName(i), false),
                         netText ? netText(net) : net);
    }
    return result;
}

QString CCirvoElement::ExpandPropertyRefs(const QString& text, bool bExpandDefaults) const {
    if (!text.contains(QChar('$')))
        return text;
    // A value that rebuilds its reference with the text around it could go on for ever; no
    // real text needs anywhere near this many replacements.
    constexpr int kMaxReplacements = 100000;
    int replacements = 0;
    QString result = text;
    ForEachCellElementOfKind(EditMode::Property, [&](const CCirvoElement& p) {
        // Each pass searches again from the start, so a value that holds a reference is expanded
        // again. The counter is shared across all properties and caps the total work.
        for (qsizetype at = IndexOfReference(result, p.m_strName);
             at >= 0 && replacements < kMaxReplacements;
             at = IndexOfReference(result, p.m_strName), ++replacements) {
            // The length counts the leading "$" with the name.
            const qsizetype length = p.m_strName.size() + 1;
            const QString value = PropertyValueNamed(p.m_strName);
            // With bExpandDefaults false, a reference whose value equals the default is removed:
            // "$W" at default "1u" leaves nothing.
            if (!bExpandDefaults && value == p.GetValue()) {
                result.remove(at, length);
                continue;
            }
            // A value that holds its own reference would never stop, so the reference becomes the
            // error text and this property's search ends.
            if (IndexOfReference(value, p.m_strName) >= 0) {
                result.replace(at, length,
                               QStringLiteral("Recursive Reference Error!! ($") + p.m_strName +
                                   QChar(')'));
                break;
            }
            result.replace(at, length, value);
        }
    });
    return result;
}

} // namespace model
