#include "graph/core/XgDash.h"
#include "graph/core/XgStyleTables.h"

#include <gtest/gtest.h>

namespace graph {

namespace {

using Piece = std::pair<int, int>;

// The x extent of each piece of a straight horizontal run.
std::vector<Piece> xExtents(const std::vector<XgPolyline>& pieces) {
    std::vector<Piece> out;
    for (const auto& p : pieces)
        out.emplace_back(p.front().x, p.back().x);
    return out;
}

TEST(GraphViewDashes, PiecesLieAlongTheArcLength) {
    const struct {
        int style;
        int length;
        std::vector<Piece> pieces;
    } cases[] = {
        // half a dash, then dashes of 30 centred on 60 and 120; the run ends in a gap
        {1, 150, {{0, 15}, {45, 60}, {60, 75}, {105, 120}, {120, 135}}},
        {5, 1000, {{0, 370}, {470, 530}, {630, 1000}}},
        {2, 60, {{0, 33}}}, // a run shorter than the first gap's end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        auto pieces = SplitIntoDashes({{0, 0}, {c.length, 0}}, GetDashPattern(c.style));
        EXPECT_EQ(xExtents(pieces), c.pieces);
    }
}

TEST(GraphViewDashes, PieceTurnsTheCornersOfTheRun) {
    // 30 along x, then 30 along y: the long dash centred on 60 covers the corner.
    auto pieces = SplitIntoDashes({{0, 0}, {50, 0}, {50, 100}}, GetDashPattern(1));
    ASSERT_GE(pieces.size(), 3u);
    EXPECT_EQ(pieces[1], (XgPolyline{{45, 0}, {50, 0}, {50, 10}}));
}

TEST(GraphViewDashes, RunOfNoLengthDrawsNothing) {
    EXPECT_TRUE(SplitIntoDashes({{5, 5}, {5, 5}, {5, 5}}, GetDashPattern(3)).empty());
    EXPECT_TRUE(SplitIntoDashes({{5, 5}}, GetDashPattern(3)).empty());
}

TEST(GraphViewDashes, DashTableGapAndShortDashLengths) {
    const int expected[8][3] = {{0, 0, 0},     {1, 30, 30},  {1, 54, 66}, {1, 96, 144},
                                {1, 168, 312}, {2, 100, 60}, {3, 80, 50}, {4, 60, 40}};
    for (int style = 0; style < 8; ++style) {
        XgDash d = GetDashPattern(style);
        EXPECT_EQ(d.nCount, expected[style][0]) << style;
        EXPECT_EQ(d.GapLength(), expected[style][1]) << style;
        EXPECT_EQ(d.ShortDashLength(), expected[style][2]) << style;
    }
}

TEST(GraphViewStyleTables, ColoursAndWidths) {
    EXPECT_EQ(GetLineColor(0, 0xFFFFFF), 0x000000u);
    EXPECT_EQ(GetLineColor(0, 0), 0xFFFFFFu); // black curve on a black graph is drawn white
    EXPECT_EQ(GetLineColor(1, 0xFFFFFF), 0x0000FFu);
    EXPECT_EQ(GetLineColor(6, 0xFFFFFF), 0xFFFF00u);
    // Index 7 has a colour of its own, and no index reads past the table.
    EXPECT_EQ(GetLineColor(7, 0xFFFFFF), 0x808080u);
    EXPECT_EQ(GetLineColor(8, 0xFFFFFF), 0x000000u);
    EXPECT_EQ(GetLineColor(-1, 0xFFFFFF), 0x000000u);
    EXPECT_EQ(GetLineWidth(0), 0);
    EXPECT_EQ(GetLineWidth(8), 120);
    EXPECT_EQ(GetLineWidth(99), 120);
    EXPECT_EQ(ContrastColor(0, 0), 0xFFFFFFu);
    EXPECT_EQ(ContrastColor(0, 0xC0C0C0), 0u);
}

} // namespace

} // namespace graph
