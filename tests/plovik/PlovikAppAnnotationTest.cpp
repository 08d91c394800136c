// Texts, line drawings and difference marks edited with the mouse, on the state alone.

#include "plovik/core/AnnotationEditing.h"
#include "plovik/core/Annotations.h"
#include "plovik/core/AxisTransform.h"
#include "plovik/core/GraphPage.h"
#include "plovik/core/PlovikState.h"

#include "platform/core/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <functional>

namespace plovik {
namespace {

// Scripted text and line dialogs: each call is counted and returns result. In these tests 1
// creates the item, 2 leaves it out, and DeleteResult removes it. onText lets a test fill MojiEdit
// the way the dialog would before it returns.
struct ScriptedDialogs : AnnotationDialogs {
    int EditText(PlovikState& s) override {
        ++texts;
        if (onText)
            onText(s);
        return result;
    }
    int EditLine(PlovikState&) override {
        ++lines;
        return result;
    }
    int result = 1;
    int texts = 0;
    int lines = 0;
    std::function<void(PlovikState&)> onText;
};

// A laid-out page with fixed axis ranges and template entries at index 0 of both tables. At
// converts data coordinates to the logical position that the press and move handlers read from
// PointerPos.
struct Page {
    Page() {
        LayoutPage(s);
        s.XRange = {0, 10, 1, 2, 0};
        s.Y1Range = {0, 5, 1, 1, 0};
        s.MojiTable[0].Hight = 110;
        s.MojiTable[0].Width = 44;
        s.SengaTable[0].Width = 1;
        s.SengaTable[0].Arrow = 1;
    }
    IntPoint At(double x, double y) const { return {XToLogical(s, x), Y1ToLogical(s, y)}; }
    // The position is stored in the state first, because AnnotationLeftPress and
    // AnnotationPointerMove take only the state.
    PressFlow LeftPress(IntPoint p) {
        s.PointerPos = p;
        return AnnotationLeftPress(s);
    }
    void Move(IntPoint p) {
        s.PointerPos = p;
        AnnotationPointerMove(s);
    }
    PlovikState s;
    ScriptedDialogs dialogs;
};

TEST(PlovikAppAnnotations, NewLineAndArcFromTheRegion) {
    Page t;
    platform::ScriptedMessages boxes;
    platform::ScopedMessageService scope(boxes);
    // Without a region the command only shows the message and adds no line.
    NewSengaCommand(t.s, t.dialogs, false);
    EXPECT_EQ(boxes.shownTexts().value(0), QString::fromUtf8("領域を先に指定して下さい．"));

    t.s.RegionAnchor = t.At(2, 1);
    t.s.RegionCorner = t.At(6, 3);
    NewSengaCommand(t.s, t.dialogs, false);
    ASSERT_EQ(t.s.NSenga, 1);
    const Senga& line = t.s.SengaTable[1];
    EXPECT_EQ(line.Dtype, 0);
    EXPECT_EQ(line.Paint, 1);
    EXPECT_NEAR(line.X1, 2, 0.01);
    EXPECT_NEAR(line.Y2, 3, 0.01);
    // A new line collapses the region, corner onto anchor, so the next command needs a fresh
    // corner.
    EXPECT_EQ(t.s.RegionCorner.x, t.s.RegionAnchor.x); // the region is used up

    t.s.RegionCorner = t.At(6, 3);
    t.dialogs.result = 2;
    // With the dialog returning 2 the arc is not stored, and NSenga stays 1.
    NewSengaCommand(t.s, t.dialogs, true);
    EXPECT_EQ(t.s.NSenga, 1);
    t.dialogs.result = 1;
    NewSengaCommand(t.s, t.dialogs, true);
    ASSERT_EQ(t.s.NSenga, 2);
    EXPECT_EQ(t.s.SengaTable[2].Dtype, 1);
    // With A at x 2 and B at x 6 this is 2 - 4 / 2 = 0.
    EXPECT_NEAR(t.s.SengaTable[2].X3, 0, 0.01); // A.x - (B.x - A.x) / 2
    EXPECT_NEAR(t.s.SengaTable[2].Y4, 2, 0.01);
}

TEST(PlovikAppAnnotations, PickDragAndDeleteALineDrawing) {
    Page t;
    t.s.RegionAnchor = t.At(2, 1);
    t.s.RegionCorner = t.At(6, 3);
    NewSengaCommand(t.s, t.dialogs, false);
    // A press near the first point of the line picks the drawing, which puts SengaEditState at 1.
    EXPECT_EQ(t.LeftPress(t.At(2.1, 1.1)), PressFlow::EndedWithMove);
    EXPECT_EQ(t.s.SengaEditState, 1);
    EXPECT_EQ(t.LeftPress(t.At(6, 3)), PressFlow::Ended); // the handle of point 2
    EXPECT_EQ(t.s.SengaEditState, 3);
    // Dragging the handle moves X2 of the copy held in SengaEdit to 8.
    t.Move(t.At(8, 4));
    EXPECT_NEAR(t.s.SengaEdit.X2, 8, 0.01);
    EXPECT_NEAR(t.s.SengaTable[1].X2, 6, 0.01); // stored only when released
    EXPECT_EQ(t.LeftPress(t.At(8, 4)), PressFlow::Ended);
    EXPECT_EQ(t.s.SengaEditState, 1);
    // A press elsewhere stores the drawing and goes on to a region.
    EXPECT_EQ(t.LeftPress(t.At(9, 0.5)), PressFlow::StartRegion);
    EXPECT_NEAR(t.s.SengaTable[1].X2, 8, 0.01);

    // Picking the line again lets the right press delete it, and both the count and the edit state
    // fall back to 0.
    t.LeftPress(t.At(2, 1));
    t.dialogs.result = DeleteResult;
    EXPECT_TRUE(AnnotationRightPress(t.s, t.dialogs));
    EXPECT_EQ(t.s.NSenga, 0);
    EXPECT_EQ(t.s.SengaEditState, 0);
}

TEST(PlovikAppAnnotations, NewTextFollowsThePointerAndIsDropped) {
    Page t;
    // The scripted dialog writes the text into MojiEdit, so the new entry has content when it is
    // placed.
    t.dialogs.onText = [](PlovikState& s) { s.MojiEdit.Text = "note"; };
    NewTextCommand(t.s, t.dialogs);
    ASSERT_EQ(t.s.NumMoji, 2);
    // State 2 is a text that follows the pointer; the move and the press below drop it, leaving
    // state 1.
    EXPECT_EQ(t.s.TextEditState, 2);
    t.Move(t.At(5, 2.5));
    t.LeftPress(t.At(5, 2.5));
    const Moji& m = t.s.MojiTable[2];
    EXPECT_EQ(m.Text, "note");
    EXPECT_EQ(m.HariMode, 1); // dropped in the plot: follows the data
    EXPECT_NEAR(m.X, 5, 0.01);
    EXPECT_EQ(t.s.TextEditState, 1);

    // Copy on drop: the dragged text stays, a copy lands outside the plot on the page.
    t.s.CopyOnDrop = 1;
    EXPECT_EQ(t.LeftPress(t.At(5, 2.5)), PressFlow::Ended);
    EXPECT_EQ(t.s.TextEditState, 2);
    const IntPoint outside{-300, -300};
    t.Move(outside);
    t.LeftPress(outside);
    ASSERT_EQ(t.s.NumMoji, 3);
    EXPECT_EQ(t.s.MojiTable[3].HariMode, 0);
    EXPECT_EQ(t.s.MojiTable[3].X, -300);
    EXPECT_NEAR(t.s.MojiTable[2].X, 5, 0.01);

    t.dialogs.result = DeleteResult;
    EXPECT_TRUE(AnnotationRightPress(t.s, t.dialogs));
    EXPECT_EQ(t.s.NumMoji, 2);

    // A cancelled new text is not counted.
    t.dialogs.result = 2;
    NewTextCommand(t.s, t.dialogs);
    EXPECT_EQ(t.s.NumMoji, 2);
}

TEST(PlovikAppAnnotations, NewTextHasItsFrameWidthRightAfterTheDrop) {
    Page t;
    t.dialogs.onText = [](PlovikState& s) { s.MojiEdit.Text = "note"; };
    NewTextCommand(t.s, t.dialogs);
    // The new text's frame used to have the width 0 of the empty template until a repaint
    // measured it: the frame was a line and a press on the text's left half missed it.
    const int length = int(4 * 44 * 0.7);
    EXPECT_EQ(t.s.MojiEdit.Length, length);
    const IntPoint drop = t.At(5, 2.5);
    t.Move(drop);
    t.LeftPress(drop);
    ASSERT_EQ(t.s.TextEditState, 1);
    EXPECT_EQ(t.s.MojiTable[2].Length, length);
    // The press is half the length less 2, that is 61 - 2 = 59, left of the drop point and 50
    // below it. It must still fall inside the frame and pick the text up into state 2.
    EXPECT_EQ(t.LeftPress({drop.x - length / 2 + 2, drop.y + 50}), PressFlow::Ended);
    EXPECT_EQ(t.s.TextEditState, 2);
}

TEST(PlovikAppAnnotations, DifferenceMarkMeasuresByWhereItIsDropped) {
    const struct {
        double dropY;
        const char* text;
        bool vertical;
    } cases[] = {{2, "2.00", true}, {4.5, "4.00", false}};
    // Each row starts from a fresh page with the region from (2, 1) to (6, 3), so the pending mark
    // first shows the width 6 - 2 = 4.00.
    for (const auto& c : cases) {
        Page t;
        t.s.RegionAnchor = t.At(2, 1);
        t.s.RegionCorner = t.At(6, 3);
        NewDiffMarkCommand(t.s);
        ASSERT_EQ(t.s.DiffMarkPending, 1);
        EXPECT_EQ(t.s.MojiTable[2].Text, "4.00");
        const IntPoint p = t.At(8, c.dropY);
        t.Move(p);
        t.LeftPress(p);
        EXPECT_EQ(t.s.DiffMarkPending, 0);
        // Dropped at y 2 the mark becomes vertical and shows 3 - 1 = 2.00; dropped at y 4.5 it is
        // horizontal and keeps 4.00.
        EXPECT_EQ(t.s.MojiTable[2].Text, c.text);
        // The mark adds three line entries. The third has Arrow 2 and width 1, while the first has
        // Arrow 0 even though the template has Arrow 1.
        ASSERT_EQ(t.s.NSenga, 3);
        const Senga& dimension = t.s.SengaTable[3];
        EXPECT_EQ(dimension.Arrow, 2);
        EXPECT_EQ(dimension.Width, 1);
        EXPECT_EQ(t.s.SengaTable[1].Arrow, 0);
        if (c.vertical)
            EXPECT_NEAR(dimension.X1, dimension.X2, 1e-6);
        else
            EXPECT_NEAR(dimension.Y1, dimension.Y2, 1e-6);
    }
}

TEST(PlovikAppAnnotations, FullTablesAreRefused) {
    Page t;
    platform::ScriptedMessages boxes;
    platform::ScopedMessageService scope(boxes);
    // Each table is filled to its limit before its command runs: texts at MaxMoji, lines at
    // MaxSenga, and for the difference mark MaxSenga - 3, which is still refused.
    t.s.NumMoji = MaxMoji;
    NewTextCommand(t.s, t.dialogs);
    t.s.RegionAnchor = t.At(2, 1);
    t.s.RegionCorner = t.At(6, 3);
    t.s.NSenga = MaxSenga;
    NewSengaCommand(t.s, t.dialogs, false);
    t.s.NSenga = MaxSenga - 3;
    NewDiffMarkCommand(t.s);
    EXPECT_EQ(boxes.shownTexts(), (QStringList{QString::fromUtf8("文字領域が一杯です．"),
                                               QString::fromUtf8("線画データ領域が一杯です．"),
                                               QString::fromUtf8("線画データ領域が一杯です．")}));
    // Each refused command returns before any dialog opens, so neither counter moves.
    EXPECT_EQ(t.dialogs.texts + t.dialogs.lines, 0);
}

} // namespace
} // namespace plovik
