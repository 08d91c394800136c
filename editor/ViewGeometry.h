#pragma once

#include "model/LogicalRect.h"
#include "platform/core/Mapping.h"

#include <functional>

namespace editor {

// The part of the drawing a view shows and how it maps onto the window: the visible
// rectangle, the scroll range, fitting, zooming and scrolling, all in logical units.
class ViewGeometry {
public:
    // The rectangle shown when the cell has no element.
    static model::LogicalRect EmptyCellRect() { return {-100, -100, 100, 100}; }
    // Each side pushed out by 2.5 % of the extent, truncated.
    static model::LogicalRect WidenedForFit(const model::LogicalRect& r);
    // The rectangle grown by its own width left and right and its height above and below.
    static model::LogicalRect ScrollRangeOf(const model::LogicalRect& r);

    // The first visible rectangle of a view, from the drawing's rectangle.
    void InitialFit(const model::LogicalRect& drawing);
    // The area fit: the scroll range from the drawing, the visible rectangle widened.
    void ZoomFit(const model::LogicalRect& drawing);
    // The drawing's rectangle measured with a given visible rectangle filling the window.
    using MeasureAt = std::function<model::LogicalRect(const model::LogicalRect& visible)>;
    // The drawing's rectangle once its texts are measured at the scale of the fit it gives.
    // Texts keep their size on the screen, so each fit changes their logical size: fit again
    // until the rectangle settles, and stop where it would grow without end (a text wider
    // than the window at any scale the fit can choose).
    static model::LogicalRect SettledFitRect(const model::LogicalRect& drawing,
                                             const MeasureAt& measuredAt);
    // False when nothing changed (an empty visible rectangle, or a step that would overflow).
    bool ZoomIn();
    bool ZoomOut();
    // The ordered rectangle becomes the visible one unless it is a line or a point.
    bool ZoomToArea(const model::LogicalRect& area);
    // One scroll step: a fifth of the visible height, for both directions.
    int ScrollStep() const { return Height() / 5; }
    int PageStep() const { return Height() / 2; }
    bool ScrollBy(int dx, int dy);
    // Moves the left (horizontal) or top edge to a scroll-bar position.
    void ScrollHorizontalTo(int pos);
    void ScrollVerticalTo(int pos);

    // The mapping that fills the client rectangle (device) with the visible rectangle.
    platform::Mapping MappingFor(const platform::Rect& client) const;

    // The grid step at this mapping: none (0) when 40 units span 5 pixels or less, 40 up to
    // 20 pixels, else 20; and the first grid line at or before a coordinate.
    static int GridStep(const platform::Mapping& mapping);
    static int FirstGridLine(int from, int step);

    int Width() const { return m_rcVisible.right - m_rcVisible.left; }
    int Height() const { return m_rcVisible.bottom - m_rcVisible.top; }
    bool IsVisibleEmpty() const { return m_rcVisible.IsEmpty(); }

    model::LogicalRect m_rcVisible;
    model::LogicalRect m_rcScrollRange;
};

} // namespace editor
