/*
 * Checks the rules behind the curve table without any widget. ScrollTop maps a scroll action to
 * the curve shown in the first row, and StepCurve moves one attribute of a curve up or down.
 */
#include "graph/core/LineTableRules.h"

#include <gtest/gtest.h>

namespace graph {

namespace {

using LineTableRules::PreviewPart;
using LineTableRules::ScrollAction;

// rangeMax is the last curve index, 24 for 25 curves, and the top never passes rangeMax - 9. So a
// page down from 10 and a track to 20 both stop at 15, keeping ten rows filled. With rangeMax 4
// nothing can move, and Other gives nullopt, which leaves the top alone.
TEST(GraphViewLineTable, ScrollingKeepsTheLastPageFull) {
    const struct {
        ScrollAction action;
        int position, track, rangeMax;
        std::optional<int> top;
    } cases[] = {
        {ScrollAction::PageDown, 0, 0, 24, 10},  // 25 curves: rows show 11 to 20
        {ScrollAction::PageDown, 10, 0, 24, 15}, // then 16 to 25
        {ScrollAction::PageUp, 15, 0, 24, 5},          {ScrollAction::PageUp, 5, 0, 24, 0},
        {ScrollAction::LineDown, 15, 0, 24, 15},       {ScrollAction::LineUp, 0, 0, 24, 0},
        {ScrollAction::Track, 3, 12, 24, 12},          {ScrollAction::Track, 3, 20, 24, 15},
        {ScrollAction::LineDown, 0, 0, 4, 0}, // fewer curves than rows
        {ScrollAction::Other, 7, 0, 24, std::nullopt},
    };
    for (const auto& c : cases) {
        // The fourth argument, 0, is the range minimum.
        EXPECT_EQ(LineTableRules::ScrollTop(c.action, c.position, c.track, 0, c.rangeMax), c.top)
            << int(c.action) << " from " << c.position;
    }
}

// Colour and style wrap within 0 to 7. Width stops at 0 going down and at 8 going up, and None
// changes nothing.
TEST(GraphViewLineTable, ClicksStepColourStyleAndWidth) {
    const struct {
        PreviewPart part;
        int step;
        int color, style, width; // before
        int wantColor, wantStyle, wantWidth;
    } cases[] = {
        {PreviewPart::Color, +1, 7, 0, 1, 0, 0, 1}, {PreviewPart::Color, -1, 0, 0, 1, 7, 0, 1},
        {PreviewPart::Style, +1, 2, 7, 1, 2, 0, 1}, {PreviewPart::Style, -1, 2, 0, 1, 2, 7, 1},
        {PreviewPart::Width, -1, 2, 0, 0, 2, 0, 0}, {PreviewPart::Width, +1, 2, 0, 8, 2, 0, 8},
        {PreviewPart::None, +1, 2, 3, 4, 2, 3, 4},
    };
    for (const auto& c : cases) {
        // The second constructor argument is the colour.
        CXgLine curve("v", c.color);
        curve.m_nStyle = c.style;
        curve.m_nWidth = c.width;
        LineTableRules::StepCurve(curve, c.part, c.step);
        EXPECT_EQ(curve.m_nColor, c.wantColor) << int(c.part) << " " << c.step;
        EXPECT_EQ(curve.m_nStyle, c.wantStyle) << int(c.part) << " " << c.step;
        EXPECT_EQ(curve.m_nWidth, c.wantWidth) << int(c.part) << " " << c.step;
    }
}

} // namespace

} // namespace graph
