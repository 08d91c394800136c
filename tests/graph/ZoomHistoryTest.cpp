#include "graph/core/ZoomHistory.h"

#include <gtest/gtest.h>

namespace graph {

namespace {

XgRange rangeNo(int i) {
    return XgRange{double(i), 0, double(i) + 1, 1};
}

TEST(GraphViewZoomHistory, KeepsNineRangesAndReturnsToTheFirst) {
    ZoomHistory history;
    EXPECT_FALSE(history.CanStepBack());
    for (int zoom = 0; zoom < 10; ++zoom)
        history.Push(rangeNo(zoom)); // the range shown before zoom number zoom + 1
    EXPECT_EQ(history.Count(), 9);
    // The range before the tenth zoom is not kept: stepping back shows the one before the ninth.
    for (int expected = 8; expected >= 0; --expected)
        EXPECT_EQ(history.StepBack(), rangeNo(expected));
    EXPECT_FALSE(history.CanStepBack());
    EXPECT_EQ(history.StepBack(), rangeNo(0));

    history.Push(rangeNo(20));
    history.Push(rangeNo(21));
    EXPECT_EQ(history.Initial(), rangeNo(20));
    EXPECT_EQ(history.Count(), 0);
}

} // namespace

} // namespace graph
