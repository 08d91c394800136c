/*
 * Tests ClipOutcode and ClipSegment against the unit square. Outcodes set 8 for left, 4 for right,
 * 2 for below and 1 for above, with points on an edge counting as inside. Segments are cut to the
 * square, or rejected when nothing of them lies inside or their input is not finite.
 */
#include "graph/core/ClipSegment.h"

#include <gtest/gtest.h>

#include <limits>

namespace graph {

namespace {

// Reading from the disordered-range test, the fields run x minimum, y minimum, x maximum, y
// maximum.
const XgRange kUnit{0, 0, 1, 1};

TEST(GraphViewClipping, OutcodesTreatEdgesAsInside) {
    const struct {
        double x, y;
        int code;
    } cases[] = {
        {0.5, 0.5, 0}, {1, 0.5, 0},  {0, 0, 0},   {1, 1, 0},  {-0.1, 0.5, 8},
        {1.1, 0.5, 4}, {0.5, -1, 2}, {0.5, 2, 1}, {-1, 2, 9}, {2, -1, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClipOutcode(kUnit, c.x, c.y), c.code) << c.x << "," << c.y;
}

// A segment that only touches the corner comes back as a zero-length segment at (1, 1), not as a
// rejection.
TEST(GraphViewClipping, CutsSegmentsToTheRange) {
    const struct {
        XgSegment in;
        std::optional<XgSegment> out;
    } cases[] = {
        {{-1, 0.5, 2, 0.5}, XgSegment{0, 0.5, 1, 0.5}},
        {{-1, -1, 2, 2}, XgSegment{0, 0, 1, 1}},
        {{0.2, 0.2, 0.8, 0.6}, XgSegment{0.2, 0.2, 0.8, 0.6}},
        {{0.5, -1, 0.5, 3}, XgSegment{0.5, 0, 0.5, 1}}, // vertical: no division by dx
        {{-1, 2, -0.5, 3}, std::nullopt},               // both ends left and above
        {{-1, 0.5, -0.5, 0.5}, std::nullopt},           // horizontal, left of the range
        {{-1, 3.5, 3.5, -1}, std::nullopt},             // passes the corner outside
        {{0, 2, 2, 0}, XgSegment{1, 1, 1, 1}},          // touches the corner
    };
    for (const auto& c : cases) {
        auto got = ClipSegment(kUnit, c.in.x1, c.in.y1, c.in.x2, c.in.y2);
        SCOPED_TRACE(testing::Message()
                     << c.in.x1 << "," << c.in.y1 << " " << c.in.x2 << "," << c.in.y2);
        // Asserting here stops the loop before it can dereference an empty optional when one side
        // has a segment and the other does not.
        ASSERT_EQ(got.has_value(), c.out.has_value());
        if (got) {
            EXPECT_NEAR(got->x1, c.out->x1, 1e-12);
            EXPECT_NEAR(got->y1, c.out->y1, 1e-12);
            EXPECT_NEAR(got->x2, c.out->x2, 1e-12);
            EXPECT_NEAR(got->y2, c.out->y2, 1e-12);
        }
    }
}

TEST(GraphViewClipping, RejectsNonFiniteAndDisorderedInput) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(ClipSegment(kUnit, nan, 0.5, 0.5, 0.5));
    EXPECT_FALSE(ClipSegment(kUnit, 0.5, 0.5, inf, 0.5));
    // A range typed with its minimum above its maximum lets nothing through.
    EXPECT_FALSE(ClipSegment(XgRange{1, 0, 0, 1}, 0.2, 0.5, 0.8, 0.5));
}

} // namespace

} // namespace graph
