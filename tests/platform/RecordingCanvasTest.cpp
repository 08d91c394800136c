/*
 * Checks RecordingCanvas, which records each drawing call as an op together with the pen, brush,
 * mix mode, font or colour in force at that moment, and can print them all through dump. The tests
 * cover which state goes with which primitive, the window-to-viewport mapping kept with each op, a
 * text measure that depends only on the font and the number of code points, and the polygon that
 * the base Canvas uses to draw a rounded rectangle.
 */
#include "platform/core/RecordingCanvas.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Height, width and face are the only fields set; every other field keeps Font's defaults.
Font font(int height, int width = 0, const char* face = "") {
    Font f;
    f.height = height;
    f.width = width;
    f.face = face;
    return f;
}

TEST(PlatformRecordingCanvas, RecordsPrimitivesWithTheirState) {
    RecordingCanvas canvas;
    canvas.setPen({PenStyle::Solid, 2, rgb(255, 0, 0)});
    // moveTo records no op; it only sets where the next lineTo starts.
    canvas.moveTo({0, 0});
    canvas.lineTo({10, 0});
    canvas.lineTo({10, 5});
    // setPen returns the pen it replaces.
    const Pen previous = canvas.setPen({PenStyle::Dot, 0, 0});
    EXPECT_EQ(previous, (Pen{PenStyle::Solid, 2, rgb(255, 0, 0)}));
    canvas.setMixMode(MixMode::NotXorPen);
    canvas.rectangle({0, 0, 10, 10});
    canvas.setMixMode(MixMode::CopyPen);
    // Only the polygon below shows this brush; the rectangle drawn before it shows the starting
    // brush, hollow.
    canvas.setBrush({false, rgb(0, 0, 255)});
    canvas.arc({0, 0, 20, 20}, {20, 10}, {10, 0});
    canvas.fillRect({1, 2, 3, 4}, rgb(0xe0, 0xe0, 0xe0));
    canvas.setClipRect({0, 0, 50, 50});
    canvas.setFont(font(-12, 0, "Arial"));
    canvas.setBkTransparent(true);
    canvas.setTextAlign(TextAlign::Center | TextAlign::Bottom);
    canvas.textOut({5, 5}, "回路");
    canvas.clearClip();
    canvas.polygon({{0, 0}, {4, 0}, {0, 4}});
    EXPECT_EQ(canvas.dump(),
              "lineTo 0 0 10 0 pen=solid,2,#ff0000 mix=copy\n"
              "lineTo 10 0 10 5 pen=solid,2,#ff0000 mix=copy\n"
              "rectangle 0 0 10 10 pen=dot,0,#000000 brush=hollow mix=notxor\n"
              "arc 0 0 20 20 20 10 10 0 pen=dot,0,#000000 mix=copy\n"
              "fillRect 1 2 3 4 color=#e0e0e0\n"
              "clip 0 0 50 50\n"
              "textOut 5 5 \"回路\" font=-12,400,0,Arial color=#000000 align=14 bk=transparent "
              "mix=copy\n"
              "noclip\n"
              "polygon 0 0 4 0 0 4 pen=dot,0,#000000 brush=#0000ff mix=copy\n");
    // The position is where the last lineTo ended; rectangle, arc and polygon do not move it.
    EXPECT_EQ(canvas.currentPosition(), (Point{10, 5}));
    EXPECT_EQ(canvas.opsOfKind("lineTo").size(), 2u);
}

TEST(PlatformRecordingCanvas, KeepsTheMappingAndMeasuresTextDeterministically) {
    RecordingCanvas canvas;
    canvas.setWindowExt({10, 10});
    // With window 10 by 10 and viewport 1 by -1, the point (10, 10) maps to (1, -1): the scale is
    // one tenth and y is flipped.
    canvas.setViewportExt({1, -1});
    canvas.ellipse({0, 0, 10, 10});
    ASSERT_EQ(canvas.ops().size(), 1u);
    EXPECT_EQ(canvas.ops()[0].mapping.toDevice(Point{10, 10}), (Point{1, -1}));

    const struct {
        Font font;
        const char* text;
        Size extent;
    } cases[] = {
        {Font{}, "abc", {30, 16}}, // height 0 reads 16, chars 3/5 of it
        {font(-20), "ab", {24, 20}},     {font(20, 7), "ab", {14, 20}},
        {font(-10), "回路図", {18, 10}}, // code points, not bytes
        {font(-10), "", {0, 10}},
    };
    // Widths in these cases: height 16 gives 10 per character, so "abc" is 30; height 20 gives 12
    // each, so 24; an explicit width 7 gives 14; height 10 gives 6 each, so three code points are
    // 18; empty text is 0 wide but keeps its height.
    for (const auto& c : cases) {
        canvas.setFont(c.font);
        EXPECT_EQ(canvas.textExtent(c.text), c.extent) << c.text;
    }
}

// A surface without a rounded rectangle of its own gets one made of a polygon.
TEST(PlatformRecordingCanvas, DefaultRoundRectIsAPolygonInsideTheRectangle) {
    struct PlainSurface : RecordingCanvas {
        // This override calls the base Canvas version, so the polygon fallback is recorded instead
        // of a roundRect op.
        void roundRect(const Rect& r, Size corner) override { Canvas::roundRect(r, corner); }
    } canvas;
    canvas.roundRect({10, 20, 110, 80}, {20, 10});
    ASSERT_EQ(canvas.ops().size(), 1u);
    const auto& op = canvas.ops()[0];
    EXPECT_EQ(op.kind, "polygon");
    bool touchesLeft = false;
    // The args are x, y pairs: every vertex must lie inside the rectangle, none may sit on one of
    // its four corners, and at least one must reach the left edge.
    for (size_t i = 0; i + 1 < op.args.size(); i += 2) {
        const int x = op.args[i];
        const int y = op.args[i + 1];
        EXPECT_TRUE(x >= 10 && x <= 110 && y >= 20 && y <= 80) << x << "," << y;
        EXPECT_FALSE((x == 10 || x == 110) && (y == 20 || y == 80)) << "corner not rounded";
        touchesLeft = touchesLeft || x == 10;
    }
    EXPECT_TRUE(touchesLeft);
}

} // namespace
