/*
 * Carries out the draw and move gestures on a cell. Clicked vertices become line or wire copies of
 * a pattern element, a dragged shape becomes the sole selection, and a floating selection is
 * shifted while the rectangle it has covered only grows. FinishLines and PlaceShape append to the
 * cell's element list. BeginFloating or BeginMove must come before MoveBy, since they set the
 * starting bounds and rebuild the node map that BeginMove reads.
 */
#include "model/DrawingSession.h"

#include "model/CCircuit.h"
#include "model/Keywords.h"
#include "model/SnapToGrid.h"

#include <memory>

namespace model {

// On an empty list nothing is removed and the result is false.
bool DrawingSession::TakeBackVertex() {
    if (!m_vertices.empty())
        m_vertices.pop_back();
    return !m_vertices.empty();
}

LogicalRect DrawingSession::FinishLines(CCircuit& cell, CCirvoElement& pattern, const QPoint& p) {
    // When the final click lands on the rubber segment's end, it is not added again, so no
    // zero-length last segment appears.
    if (p != pattern.m_pt2)
        m_vertices.push_back(p);
    const bool wire = pattern.m_nKind == EditMode::Wire;
    LogicalRect covered;
    // Fewer than two vertices add nothing and return the default rectangle.
    for (size_t i = 1; i < m_vertices.size(); ++i) {
        const QPoint prev = m_vertices[i - 1];
        const QPoint v = m_vertices[i];
        // The second corner is v moved by (10, 10) before normalising. For example, (0,0) to
        // (30,0) spans 0,0 to 40,10, while (30,0) to (0,0) spans 10,0 to 30,10.
        const LogicalRect span = LogicalRect(prev, v + QPoint(10, 10)).Normalized();
        covered = covered.United(span);
        if (!wire) {
            pattern.m_pt1 = prev;
            pattern.m_pt2 = v;
            pattern.AddCopyTo(cell.m_listElements);
            continue;
        }
        // Marking the pieces selected makes them the wires that the NormalizeWires(true) call at
        // the end works on.
        pattern.m_nSelect = 1;
        const int width = span.right - span.left;
        const int height = span.bottom - span.top;
        // From (0,0) to (50,20) the span is 60 wide and 30 high, so the corner is (50,0):
        // horizontal first, then vertical. Equal sides give the vertical-first corner.
        const QPoint corner = height < width ? QPoint(v.x(), prev.y()) : QPoint(prev.x(), v.y());
        pattern.m_pt1 = prev;
        pattern.m_pt2 = corner;
        pattern.AddCopyTo(cell.m_listElements);
        pattern.m_pt1 = corner;
        pattern.m_pt2 = v;
        pattern.AddCopyTo(cell.m_listElements);
    }
    m_vertices.clear();
    if (wire)
        cell.NormalizeWires(true);
    return covered;
}

bool DrawingSession::PlaceShape(CCircuit& cell, CCirvoElement& pattern, int view) {
    // A zero-size drag adds nothing and leaves the existing selection untouched.
    if (pattern.m_pt1 == pattern.m_pt2)
        return false;
    cell.DeselectAll(view);
    pattern.m_nSelect = 1;
    pattern.AddCopyTo(cell.m_listElements);
    return true;
}

void DrawingSession::BeginFloating(CCircuit& cell, int view) {
    m_moveBounds = cell.GetElementsRect(view, true, nullptr, kMoveMargin);
    cell.BuildNodes();
}

void DrawingSession::BeginMove(CCircuit& cell, int view) {
    BeginFloating(cell, view);
    std::vector<QPoint> stretchAt;
    // A node with some but not all of its elements selected (for example m_nSelected 1 of m_nCount
    // 3) links moving and staying parts.
    for (const auto& entry : cell.m_mapNodes) {
        const CCirvoNode& node = entry.value;
        if (node.m_nSelected > 0 && node.m_nSelected != node.m_nCount)
            stretchAt.push_back(node.m_ptPos);
    }
    for (const QPoint& at : stretchAt) {
        auto wire = std::make_unique<CCirvoElement>();
        wire->m_nView = ViewKind::Schema;
        wire->m_nKind = EditMode::Wire;
        wire->m_pt1 = wire->m_pt2 = at;
        // Both ends start at the node; the selection value here is 2, not the 1 this file gives to
        // drawn pieces.
        wire->m_nSelect = 2;
        cell.m_listElements.push_back(std::move(wire));
    }
}

void DrawingSession::MoveBy(CCircuit& cell, const QPoint& d) {
    cell.MoveSelected(d.x(), d.y());
    // The bounds accumulate. 0,0–100,50 moved by (10,5) becomes 0,0–110,55, so both the vacated
    // area and the reached area are included.
    const LogicalRect moved{m_moveBounds.left + d.x(), m_moveBounds.top + d.y(),
                            m_moveBounds.right + d.x(), m_moveBounds.bottom + d.y()};
    m_moveBounds = m_moveBounds.United(moved);
}

void DrawingSession::CentreSelectionAt(CCircuit& cell, int view, const QPoint& target) {
    const LogicalRect r = cell.GetElementsRect(view, true, nullptr, 0);
    // The centre uses integer halves: 0,0–25,15 gives (12,7), which is snapped before its offset
    // from target is taken.
    const QPoint d = target - SnapToGrid(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    cell.MoveSelected(d.x(), d.y());
}

LogicalRect ClipboardPictureFrame(const LogicalRect& drawing) {
    // A picture 1.2 times the drawing, computed as it always was so that its size stays.
    const double side = (1.2 - 1) / 2;
    // In double arithmetic side is just under 0.1, and the int conversion truncates. A 100-wide
    // drawing gains 9 per side, not 10, and a 205-wide one gains 20.
    const int dx = int((drawing.right - drawing.left) * side);
    const int dy = int((drawing.bottom - drawing.top) * side);
    return {drawing.left - dx, drawing.top - dy, drawing.right + dx, drawing.bottom + dy};
}

} // namespace model
