/*
 * Checks a new CXgLine's defaults and how its colour, style and width setters keep values in
 * range. Colour and style wrap into 0..7, with any negative value landing on 7; width is clamped
 * to 0..8.
 */
#include "graph/core/CXgLine.h"

#include <gtest/gtest.h>

namespace graph {

namespace {

TEST(GraphCurve, NewCurveDefaults) {
    CXgLine line("v(out)", 0);
    EXPECT_EQ(line.m_strName, "v(out)");
    EXPECT_EQ(line.m_nColor, 0);
    EXPECT_EQ(line.m_nWidth, 1);
    EXPECT_EQ(line.m_nStyle, 0);
    EXPECT_EQ(line.m_bVisible, 1);
    EXPECT_EQ(line.m_nPointType, 0);
    EXPECT_EQ(line.m_nPointInterval, 0);
    EXPECT_EQ(line.m_nInterpolation, 0);
    EXPECT_EQ(line.m_nXAxis, 0);
    EXPECT_EQ(line.m_nYAxis, 0);
    EXPECT_TRUE(line.m_listPoints.empty());
}

// The initial colour is the creation index modulo 8: for example, 17 gives 1.
TEST(GraphCurve, ColourFollowsCreationIndex) {
    const struct {
        int index;
        int colour;
    } cases[] = {{0, 0}, {7, 7}, {8, 0}, {9, 1}, {17, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CXgLine("c", c.index).m_nColor, c.colour) << "index " << c.index;
}

// In the table, colour 12 becomes 4 and style 15 becomes 7 by wrapping, while colour -5 becomes 7
// rather than 3. Width 9 stops at 8 and -3 at 0.
TEST(GraphCurve, SettersKeepTheirRanges) {
    enum Setter { Colour, Style, Width };
    const struct {
        Setter setter;
        int value;
        int expected;
    } cases[] = {
        {Colour, -1, 7}, {Colour, -5, 7}, {Colour, 0, 0}, {Colour, 7, 7},
        {Colour, 8, 0},  {Colour, 12, 4}, {Style, -5, 7}, {Style, -1, 7},
        {Style, 3, 3},   {Style, 8, 0},   {Style, 15, 7}, {Width, -3, 0},
        {Width, 0, 0},   {Width, 5, 5},   {Width, 8, 8},  {Width, 9, 8},
    };
    for (const auto& c : cases) {
        // Index 3 gives a starting colour of 3, which no expected result in the table depends on.
        CXgLine line("c", 3);
        // The pointer picks the member that the chosen setter writes, so one expectation serves
        // all three setters.
        int* field = nullptr;
        switch (c.setter) {
        case Colour:
            line.SetColorIndex(c.value);
            field = &line.m_nColor;
            break;
        case Style:
            line.SetStyle(c.value);
            field = &line.m_nStyle;
            break;
        case Width:
            line.SetWidthIndex(c.value);
            field = &line.m_nWidth;
            break;
        }
        EXPECT_EQ(*field, c.expected) << "setter " << c.setter << " value " << c.value;
    }
}

// Stepping colour down eight times from 0 runs 7, 6, … 1, 0, so a decrement past 0 wraps instead
// of sticking.
TEST(GraphCurve, StepsCycleInBothDirections) {
    CXgLine line("c", 0);
    for (int i = 0; i < 8; ++i)
        line.SetColorIndex(line.m_nColor - 1);
    EXPECT_EQ(line.m_nColor, 0);
    line.SetStyle(line.m_nStyle - 1);
    EXPECT_EQ(line.m_nStyle, 7);
    line.SetStyle(line.m_nStyle + 1);
    EXPECT_EQ(line.m_nStyle, 0);
}

} // namespace

} // namespace graph
