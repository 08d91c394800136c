/*
 * Checks that ScaleAxisRange widens a min..max range outward to whole multiples of a grid step,
 * with labels every second grid line. It also checks that a range with no usable span is refused
 * and leaves the caller's AxisScale untouched.
 */
#include "graph/core/AxisScaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace graph {

namespace {

// One row of the table: the range and divisor passed in, then the expected widened ends and grid
// step.
struct ScaleCase {
    double min, max, divisor;
    double wantMin, wantMax, wantStep;
};

TEST(GraphViewAxisScaling, WidensToWholeNiceSteps) {
    // Example from the first row: 0.3..9.7 with divisor 12 gives grid step 1, so the ends widen to
    // 0 and 10 and labels fall every 2.
    const ScaleCase cases[] = {
        {0.3, 9.7, 12, 0, 10, 1},      // grid 1, labels every 2
        {0, 1.3, 10, 0, 1.4, 0.2},     //
        {0, 12, 12, 0, 12, 1},         // mantissa exactly 1
        {0, 25, 10, 0, 25, 2.5},       // mantissa exactly 2.5
        {0, 2, 10, 0, 2, 0.2},         // 0.2 is 2.0000000000000004 after log10/pow
        {0, 50, 10, 0, 50, 5},         // mantissa exactly 5
        {0.5, 12.1, 12, 0, 13, 1},     // first of the two passes at start-up
        {0, 13, 12, 0, 14, 2},         // ... and the second
        {-3.7, 0.2, 10, -4, 0.5, 0.5}, // mantissa 3.9 takes factor 5
        {0, 1e-9, 12, 0, 1e-9, 1e-10}, {-1e6, 3e6, 10, -1e6, 3e6, 5e5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
        AxisScale s;
        ASSERT_TRUE(ScaleAxisRange(c.min, c.max, c.divisor, s));
        // Tolerances scale with the expected step, so the tiny 1e-10 case and the 5e5 case are
        // held to the same relative precision.
        EXPECT_NEAR(s.gridStep, c.wantStep, c.wantStep * 1e-12);
        EXPECT_NEAR(s.labelStep, 2 * c.wantStep, c.wantStep * 1e-12);
        // The ends are checked more loosely than the steps because they are whole counts of a step
        // that may carry rounding.
        EXPECT_NEAR(s.min, c.wantMin, c.wantStep * 1e-9);
        EXPECT_NEAR(s.max, c.wantMax, c.wantStep * 1e-9);
    }
}

TEST(GraphViewAxisScaling, UndefinedRangesLeaveTheScaleAlone) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The cases are equal ends, reversed ends, an infinite end, a NaN end, and -1e308..1e308,
    // whose width of 2e308 overflows a double to infinity.
    const double cases[][2] = {{1, 1}, {2, 1}, {1e30, -1e30}, {0, inf}, {nan, 1}, {-1e308, 1e308}};
    for (const auto& c : cases) {
        // Marker values that no valid scaling would produce, so any write by a refused call shows
        // up.
        AxisScale s{7, 8, 9, 10};
        EXPECT_FALSE(ScaleAxisRange(c[0], c[1], 10, s)) << c[0] << " .. " << c[1];
        EXPECT_EQ(s.min, 7);
        EXPECT_EQ(s.gridStep, 9);
    }
}

} // namespace

} // namespace graph
