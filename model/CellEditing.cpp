// The editing operations the schematic view runs on a cell: measuring, selecting, moving,
// duplicating, deleting, drawing order and turning. None touches the document or the undo
// ring; operations that change the picture return the logical rectangle to repaint.
#include "model/CCircuit.h"

#include "model/Keywords.h"

#include <algorithm>

namespace model {

namespace {

// The element's rectangle as the band selection compares it: ordered, right and bottom
// widened by one.
LogicalRect BandRectOf(const CCirvoElement& e) {
    // Normalised so that left <= right. The widening gives a zero-width element some area: a wire
    // from (5,0) to (5,10) becomes 5..6 by 0..11.
    LogicalRect r = e.GetRect(nullptr).Normalized();
    r.right += 1;
    r.bottom += 1;
    return r;
}

// The comparisons are strict, so rectangles that only share an edge do not intersect.
bool Intersects(const LogicalRect& a, const LogicalRect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

} // namespace

LogicalRect CCircuit::GetElementsRect(int nView, bool bSelectedOnly, const CCirvoElement* pParent,
                                      int nMargin) const {
    // IconDraw measures the Symbol view as an instance shows it, leaving out terminals, properties
    // and netlist specifiers.
    const bool asInstance = nView == ViewKind::IconDraw;
    const int measured = asInstance ? int(ViewKind::Symbol) : nView;
    LogicalRect rect;
    for (const auto& e : m_listElements) {
        if (bSelectedOnly && !e->IsSelected())
            continue;
        if (asInstance && (e->m_nKind == EditMode::Terminal || e->m_nKind == EditMode::Property ||
                           e->m_nKind == EditMode::Netlist))
            continue;
        if (e->m_nView != measured)
            continue;
        rect = rect.United(e->GetRect(pParent));
    }
    return rect.Inflated(nMargin);
}

LogicalRect CCircuit::SelectAllInView(int nView) {
    for (const auto& e : m_listElements)
        if (e->m_nView == nView)
            e->m_nSelect = 1;
    // Measured after selecting, so the rectangle covers every selected element of the view,
    // including those selected earlier.
    return GetElementsRect(nView, true, nullptr, 0);
}

LogicalRect CCircuit::DeselectAll(int nView) {
    // Measured before clearing, because afterwards nothing in the view is selected.
    const LogicalRect before = GetElementsRect(nView, true, nullptr, 0);
    // Clears the selection in every view, not only in nView.
    for (const auto& e : m_listElements)
        e->m_nSelect = 0;
    return before;
}

int CCircuit::CountSelected(int nView) const {
    return int(std::count_if(m_listElements.begin(), m_listElements.end(), [nView](const auto& e) {
        return e->m_nView == nView && e->IsSelected();
    }));
}

CCirvoElement* CCircuit::FindElementAt(int nView, int x, int y) const {
    for (const auto& e : m_listElements)
        if (e->m_nView == nView && e->HitTest(x, y))
            return e.get();
    return nullptr;
}

CCirvoElement* CCircuit::FindSelectedElementAt(int nView, int x, int y) const {
    for (const auto& e : m_listElements)
        if (e->m_nView == nView && e->IsSelected() && e->HitTest(x, y))
            return e.get();
    return nullptr;
}

LogicalRect CCircuit::ToggleSelectAt(int nView, bool bSelect, int x, int y) {
    for (const auto& e : m_listElements) {
        // Only the first hit element whose state differs is changed; other elements at the same
        // point keep theirs.
        if (e->m_nView != nView || e->IsSelected() == bSelect || !e->HitTest(x, y))
            continue;
        e->Select(bSelect);
        return e->GetRect(nullptr);
    }
    return {};
}

LogicalRect CCircuit::SelectInRect(int nView, int x1, int y1, int x2, int y2, bool bSelect) {
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // A band of no size is a click and toggles a single element.
    if (x1 == x2 && y1 == y2)
        return ToggleSelectAt(nView, bSelect, x1, y1);
    // Widened by one to match BandRectOf: a drag from (3,4) to (3,9) gives 3..4 by 4..10, which
    // meets a wire at x = 3.
    const LogicalRect band(x1, y1, x2 + 1, y2 + 1);
    LogicalRect changed;
    for (const auto& e : m_listElements) {
        if (e->m_nView != nView || e->IsSelected() == bSelect)
            continue;
        const LogicalRect r = BandRectOf(*e);
        if (!Intersects(r, band))
            continue;
        e->Select(bSelect);
        changed = changed.United(r);
    }
    return changed;
}

void CCircuit::MoveSelected(int dx, int dy) {
    for (const auto& e : m_listElements)
        if (e->IsSelected())
            e->Offset(dx, dy);
}

LogicalRect CCircuit::DuplicateSelected(int nView, int dx, int dy) {
    const LogicalRect before = GetElementsRect(nView, true, nullptr, 0);
    const QPoint d(dx, dy);
    // Copies join the tail unselected; the walk stops before them.
    auto it = m_listElements.begin();
    // The size is taken before the loop, so the walk visits only the originals and never the
    // copies it appends.
    for (size_t n = m_listElements.size(); n > 0; --n, ++it) {
        CCirvoElement& source = **it;
        if (!source.IsSelected())
            continue;
        // The unselected copy stays in the old place while the selected source moves. With dx =
        // 10, the source's pt1 goes from (0,0) to (10,0) and the copy keeps (0,0).
        auto copy = std::make_unique<CCirvoElement>(source);
        copy->m_nSelect = 0;
        source.m_pt1 += d;
        source.m_pt2 += d;
        source.m_ptOrigin += d;
        m_listElements.push_back(std::move(copy));
    }
    // The union of the old and new selection rectangles covers both the place left and the place
    // reached.
    return before.United(GetElementsRect(nView, true, nullptr, 0));
}

LogicalRect CCircuit::DeleteSelected(int nView) {
    const LogicalRect before = GetElementsRect(nView, true, nullptr, 0);
    m_listElements.remove_if([](const auto& e) { return e->IsSelected(); });
    NormalizeWires(true);
    return before;
}

LogicalRect CCircuit::SendSelectedToBack(int nView) {
    const LogicalRect before = GetElementsRect(nView, true, nullptr, 0);
    ElementList moved;
    for (auto it = m_listElements.begin(); it != m_listElements.end();) {
        if ((*it)->IsSelected()) {
            (*it)->AddCopyTo(moved)->m_nSelect = 0;
            it = m_listElements.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& e : moved)
        e->AddCopyTo(m_listElements);
    // Nodes are rebuilt because they hold element pointers, and the erased originals are gone.
    BuildNodes();
    return before;
}

// Unselected elements move to the tail, so the selected ones end up first in the list and lose
// their selection.
LogicalRect CCircuit::BringSelectedToFront(int nView) {
    const LogicalRect before = GetElementsRect(nView, true, nullptr, 0);
    ElementList moved;
    for (auto it = m_listElements.begin(); it != m_listElements.end();) {
        if ((*it)->IsSelected()) {
            (*it)->m_nSelect = 0;
            ++it;
        } else {
            (*it)->AddCopyTo(moved);
            it = m_listElements.erase(it);
        }
    }
    for (const auto& e : moved)
        e->AddCopyTo(m_listElements);
    BuildNodes();
    return before;
}

bool CCircuit::RotateMirrorSelected(const QString& strOp) {
    bool found = false;
    for (const auto& e : m_listElements) {
        // Only Icon and Terminal elements turn. An unknown operation changes nothing, yet still
        // yields true when such an element is selected.
        if (!e->IsSelected() || (e->m_nKind != EditMode::Icon && e->m_nKind != EditMode::Terminal))
            continue;
        found = true;
        if (strOp == QLatin1String("R"))
            e->Rotate();
        else if (strOp == QLatin1String("X"))
            e->MirrorX();
        else if (strOp == QLatin1String("Y"))
            e->MirrorY();
    }
    return found;
}

} // namespace model
