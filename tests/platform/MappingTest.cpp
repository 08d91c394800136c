/*
 * Tests Mapping, which converts points and rectangles between logical and device coordinates from
 * a window origin and extent and a viewport origin and extent. A conversion rounds halves away
 * from zero in both directions. Zero extents are refused, and the QTransform it gives maps points
 * like toDevice.
 */
#include "platform/core/Mapping.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Builds a mapping from all four settings, so each case below is fully described by its call.
Mapping makeMapping(Point wOrg, Size wExt, Point vOrg, Size vExt) {
    Mapping m;
    m.setWindowOrg(wOrg);
    m.setWindowExt(wExt);
    m.setViewportOrg(vOrg);
    m.setViewportExt(vExt);
    return m;
}

// Worked numbers for yUp: x = (1100 - 100) * 400 / 1000 + 5 = 405, and y = (1200 - 200) * -400 /
// 1000 + 400 = 0. The logical point (101, 201) moves only 0.4 device units and rounds back to (5,
// 400).
TEST(PlatformMapping, ConvertsBothWaysWithTheSameRounding) {
    const Mapping identity;
    const Mapping zoomOut = makeMapping({0, 0}, {10, 10}, {0, 0}, {1, 1});
    const Mapping yUp = makeMapping({100, 200}, {1000, 1000}, {5, 400}, {400, -400});
    const Mapping third = makeMapping({0, 0}, {3, 3}, {0, 0}, {1, 1});
    const struct {
        const Mapping* mapping;
        Point logical;
        Point device;
    } cases[] = {
        {&identity, {7, -3}, {7, -3}},    {&zoomOut, {14, 15}, {1, 2}}, // 1.4 -> 1, 1.5 -> 2
        {&zoomOut, {-14, -15}, {-1, -2}}, // halves away from zero on both sides
        {&yUp, {100, 200}, {5, 400}},     {&yUp, {1100, 1200}, {405, 0}},
        {&yUp, {101, 201}, {5, 400}}, // 0.4 device units round to the origin
        {&third, {4, -4}, {1, -1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.mapping->toDevice(c.logical), c.device) << c.logical.x << "," << c.logical.y;
    }
    const struct {
        const Mapping* mapping;
        Point device;
        Point logical;
    } back[] = {
        {&zoomOut, {1, -2}, {10, -20}},
        {&yUp, {405, 0}, {1100, 1200}},
        {&yUp, {6, 399}, {103, 203}}, // 2.5 -> 3
        {&identity, {-9, 9}, {-9, 9}},
    };
    for (const auto& c : back) {
        EXPECT_EQ(c.mapping->toLogical(c.device), c.logical) << c.device.x << "," << c.device.y;
    }
}

TEST(PlatformMapping, NormalisesRectanglesAndRefusesZeroExtents) {
    // Device y = 100 - logical y, so the logical rectangle with y 0..30 maps to y 100..70 and is
    // put back in order as top 70, bottom 100.
    Mapping m = makeMapping({0, 0}, {10, 10}, {0, 100}, {10, -10});
    EXPECT_EQ(m.toDevice(Rect{0, 0, 20, 30}), (Rect{0, 70, 20, 100}));
    EXPECT_EQ(m.toLogical(Rect{0, 70, 20, 100}), (Rect{0, 0, 20, 30}));
    // Both setters get a zero component, and the old extents stay in full.
    m.setWindowExt({0, 5});
    m.setViewportExt({5, 0});
    EXPECT_EQ(m.windowExt(), (Size{10, 10}));
    EXPECT_EQ(m.viewportExt(), (Size{10, -10}));
    // -7 logical units times the y scale of -10 / 10 gives 7.
    EXPECT_DOUBLE_EQ(m.deviceLengthY(-7), 7);
    // (3, 4) maps to (3, 96) both ways, so the transform agrees with toDevice when its result is
    // truncated to integers.
    const QPointF viaTransform = m.transform().map(QPointF(3, 4));
    EXPECT_EQ(m.toDevice(Point{3, 4}), (Point{int(viaTransform.x()), int(viaTransform.y())}));
}

} // namespace
