#pragma once

#include "model/LogicalRect.h"

#include <QPoint>

#include <vector>

namespace model {

class CCircuit;
class CCirvoElement;

// The rules of the gestures that draw and move on a cell: lines and wires drawn through
// clicked vertices, and a selection that floats with the mouse, stretching the wires that
// join it to what stays. The view feeds it points; the session changes the cell and keeps
// what the gesture has covered. It neither commits nor repaints.
class DrawingSession {
public:
    // Margin around a floating selection within which the move redraws.
    static constexpr int kMoveMargin = 20;

    // Lines and wires.
    const std::vector<QPoint>& Vertices() const { return m_vertices; }
    void AddVertex(const QPoint& p) { m_vertices.push_back(p); }
    // Drops the last clicked vertex; false when it was the only one and none is left.
    bool TakeBackVertex();
    void ClearVertices() { m_vertices.clear(); }
    // Adds the drawn lines to the cell as copies of pattern, whose pt2 is the end of the
    // rubber segment: p becomes a last vertex unless it is that end. A wire goes round one
    // corner per segment, first along the longer side, and the selected wires are joined
    // afterwards. The pattern keeps the last piece added. Returns what the lines cover.
    LogicalRect FinishLines(CCircuit& cell, CCirvoElement& pattern, const QPoint& p);

    // A rectangle or ellipse dragged out as pattern's pt1 to pt2 becomes the only selected
    // element of the view; false, and nothing added, when the drag covered no distance.
    static bool PlaceShape(CCircuit& cell, CCirvoElement& pattern, int view);

    // Moving.
    // The selection of the view starts to float: its rectangle is what the move covers. The
    // node map is built afresh, so that it tells which nodes the floating elements touch.
    void BeginFloating(CCircuit& cell, int view);
    // As BeginFloating, and every wire end where a selected element meets one that stays
    // gets a zero-length selected wire, which the move stretches.
    void BeginMove(CCircuit& cell, int view);
    // Moves the selection by d and widens the covered rectangle by the moved copy.
    void MoveBy(CCircuit& cell, const QPoint& d);
    const LogicalRect& MoveBounds() const { return m_moveBounds; }
    // Moves the selection so that the grid point nearest its centre lands on target, as a
    // paste or duplicate appears under the pointer.
    static void CentreSelectionAt(CCircuit& cell, int view, const QPoint& target);

private:
    std::vector<QPoint> m_vertices;
    LogicalRect m_moveBounds;
};

// The frame of the clipboard picture: the drawing with a tenth of its size added on each side.
LogicalRect ClipboardPictureFrame(const LogicalRect& drawing);

} // namespace model
