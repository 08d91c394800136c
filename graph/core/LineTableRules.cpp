/*
 * Rules of the line table, free of any window: the first visible row after a scroll, and the step
 * a click applies to a curve's colour, width or style.
 */
#include "graph/core/LineTableRules.h"

namespace graph {

namespace LineTableRules {

std::optional<int> ScrollTop(ScrollAction action, int position, int trackPosition, int rangeMin,
                             int rangeMax) {
    int top = 0;
    switch (action) {
    case ScrollAction::LineUp:
        top = position - 1;
        break;
    case ScrollAction::LineDown:
        top = position + 1;
        break;
    case ScrollAction::PageUp:
        top = position - kRows;
        break;
    case ScrollAction::PageDown:
        top = position + kRows;
        break;
    case ScrollAction::Track:
        top = trackPosition;
        break;
    case ScrollAction::Other:
        return std::nullopt;
    }
    // Pulled back so that the ten rows end on the last curve. With rangeMax 24, PageDown from 20
    // gives 30, which becomes 15.
    if (top + kRows > rangeMax + 1)
        top = rangeMax - (kRows - 1);
    // Applied after the bottom clamp, so a list shorter than ten rows starts at rangeMin: with
    // rangeMax 4, the top of -5 becomes rangeMin.
    if (top < rangeMin)
        top = rangeMin;
    return top;
}

void StepCurve(CXgLine& curve, PreviewPart part, int step) {
    switch (part) {
    case PreviewPart::Color:
        // No bound is applied here; the setter receives the stepped index as it stands.
        curve.SetColorIndex(curve.m_nColor + step);
        break;
    case PreviewPart::Width:
        curve.SetWidthIndex(curve.m_nWidth + step);
        break;
    case PreviewPart::Style:
        curve.SetStyle(curve.m_nStyle + step);
        break;
    case PreviewPart::None:
        break;
    }
}

} // namespace LineTableRules

} // namespace graph
