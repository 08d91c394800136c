// Legend names are drawn outside the plot area, so each must be drawn under a clip that
// reaches it, not under the plot clip left behind by the curve before.

#include "tests/plovik/PlovikPlotSupport.h"

#include "platform/core/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace plovik;
using namespace plovik::test;
using Op = platform::RecordingCanvas::Op;

namespace {

// Treats rect as two opposite corners {x0, y0, x1, y1} in either order, so a clip recorded with y
// running upwards (top above bottom) still works. Both edges count as inside, e.g. {10, 50, 100,
// 20} contains (10, 20).
bool Contains(const std::vector<int>& rect, int x, int y) {
    const auto [x0, x1] = std::minmax(rect[0], rect[2]);
    const auto [y0, y1] = std::minmax(rect[1], rect[3]);
    return x0 <= x && x <= x1 && y0 <= y && y <= y1;
}

// Even-numbered names go on axis 1 and odd ones on axis 2, so legends sit on both sides of the
// plot. After drawing, the recorded ops are replayed in order while the last clip in force is
// tracked.
TEST(PlovikPlotLegend, EveryLegendNameIsDrawnInsideItsClip) {
    const char* const names[] = {"left1", "right1", "left2", "right2", "left3"};
    for (int style : {StyleScreen, StylePrinter}) {
        SCOPED_TRACE(style == StyleScreen ? "screen" : "printer");
        auto s = PlotState();
        SetRange(s->XRange, 0, 10, 1, 2);
        SetRange(s->Y1Range, 0, 1, 0.1, 0.2);
        SetRange(s->Y2Range, 0, 1, 0.1, 0.2);
        LayoutPage(*s);
        for (int i = 0; i < 5; ++i)
            AddCurve(*s, names[i], {{0, 0.1}, {5, 0.9}, {10, 0.3}}, i % 2 == 0 ? 1 : 2);

        platform::RecordingCanvas canvas(style == StylePrinter);
        SetWindowViewport(s->Page, 640, 480, 0);
        SetGraphMapping(canvas, s->Page, s->BackColor);
        DrawTarget target = ScreenTarget(640, 480);
        target.style = style;
        DrawGraph(canvas, *s, target);

        std::optional<std::vector<int>> clip;
        int legends = 0;
        const std::vector<Op> ops = canvas.ops();
        for (const Op& op : ops) {
            // A clip op replaces the tracked rectangle and noclip clears it; a name drawn with no
            // clip in force passes.
            if (op.kind == "clip")
                clip = op.args;
            else if (op.kind == "noclip")
                clip.reset();
            if (op.kind != "textOut" ||
                std::find(std::begin(names), std::end(names), op.text) == std::end(names))
                continue;
            ++legends;
            // The extent is measured in the font recorded with the text, so the far corner matches
            // what was drawn.
            canvas.setFont(op.font);
            const platform::Size extent = canvas.textExtent(op.text);
            // Top-left aligned on a page whose y runs upwards.
            const int x = op.args[0], y = op.args[1];
            // Both the top-left point and the opposite corner, x plus the width and y minus the
            // height, must lie inside the clip.
            EXPECT_TRUE(!clip ||
                        (Contains(*clip, x, y) && Contains(*clip, x + extent.cx, y - extent.cy)))
                << op.text << " at " << x << "," << y;
        }
        // Without this count, a run that drew no names at all would pass the loop untouched.
        EXPECT_EQ(legends, 5);
    }
}

} // namespace
