/*
 * Checks the geometry of a single CCirvoElement: where anchored text boxes fall under each
 * orientation, points and bounding boxes of elliptic arcs, rectangles mapped through a placed
 * parent, how Offset moves points for each kind, wire hit testing, and what AddCopyTo carries
 * over. Elements are built by hand, so each case fixes one input and the exact integer result,
 * including the unit lost to truncation and the one-unit margin GetRect adds.
 */
#include "tests/model/ModelFixtures.h"

#include "model/CCircuit.h"
#include "model/CCirvoElement.h"
#include "model/Keywords.h"

#include <gtest/gtest.h>

namespace model {

using namespace TextAnchor;

namespace {

// Applies an orientation code to a default element; SetOrient's result is ignored, so a code it
// rejects leaves the default placement.
CCirvoElement Placed(const QString& code) {
    CCirvoElement e;
    e.SetOrient(code);
    return e;
}

} // namespace

// The text sits at (10, 20) and is 101 wide and 41 high. Left anchors start at x and right anchors
// end there. Centre anchors take half the size, truncated, on each side, so UpperCenter spans 10 -
// 50 to 10 + 50 and drops the odd unit. Lower anchors end at y, which gives LowerLeft a top of 20
// - 41 = -21.
TEST(ModelTextBox, BoxPerAnchorWithoutTurn) {
    const struct {
        int anchor;
        LogicalRect box;
    } cases[] = {
        {UpperLeft, {10, 20, 111, 61}},   {UpperCenter, {-40, 20, 60, 61}},
        {UpperRight, {-91, 20, 10, 61}},  {CenterLeft, {10, 0, 111, 40}},
        {CenterCenter, {-40, 0, 60, 40}}, {CenterRight, {-91, 0, 10, 40}},
        {LowerLeft, {10, -21, 111, 20}},  {LowerCenter, {-40, -21, 60, 20}},
        {LowerRight, {-91, -21, 10, 20}},
    };
    const CCirvoElement e = Placed("R0");
    for (const auto& c : cases)
        EXPECT_EQ(e.GetTextRect(c.anchor, 10, 20, 101, 41), c.box) << c.anchor;
}

// The orientation remaps the anchor, not the box. The box keeps its 10 x 4 size and only moves to
// the side the remapped anchor names, so under R90 UpperLeft yields the UpperRight box (-10, 0, 0,
// 4).
TEST(ModelTextBox, AnchorFollowsTheOrientation) {
    // The box of UpperLeft text at (0, 0), 10 x 4, under each orientation.
    const LogicalRect ul{0, 0, 10, 4}, ur{-10, 0, 0, 4}, ll{0, -4, 10, 0}, lr{-10, -4, 0, 0};
    const struct {
        QString code;
        LogicalRect box;
    } cases[] = {{"R0", ul}, {"R90", ur},  {"RXY", lr}, {"R270", ll},
                 {"RX", ur}, {"R90Y", lr}, {"RY", ll},  {"R90X", ul}};
    for (const auto& c : cases)
        EXPECT_EQ(Placed(c.code).GetTextRect(UpperLeft, 0, 0, 10, 4), c.box)
            << c.code.toStdString();

    EXPECT_EQ(Placed("R90").GetTextRect(UpperCenter, 0, 0, 10, 4), LogicalRect(-10, -2, 0, 2))
        << "UpperCenter turned a quarter becomes CenterRight";
    EXPECT_EQ(Placed("R90Y").GetTextRect(LowerCenter, 0, 0, 10, 4), LogicalRect(0, -2, 10, 2))
        << "LowerCenter under R90Y becomes CenterLeft";
    for (const QString code : {"R0", "R90", "RXY", "R270", "RX", "R90Y", "RY", "R90X"})
        EXPECT_EQ(Placed(code).GetTextRect(CenterCenter, 0, 0, 101, 41),
                  LogicalRect(-50, -20, 50, 20))
            << code.toStdString();
}

TEST(ModelGeometry, EllipsePoints) {
    // 6.283184 falls just short of 2 pi and the products are truncated, so the quarter
    // points come out one unit inside the rectangle.
    const struct {
        int angle;
        QPoint at;
    } cases[] = {{0, {100, 50}}, {90, {50, 26}},  {180, {1, 50}}, {270, {50, 74}},
                 {45, {85, 33}}, {360, {99, 50}}, {-90, {50, 74}}};
    // The expected points put the ellipse in x 0 to 100 and y 25 to 75, with 90 degrees toward
    // smaller y. At 45 degrees, 50·cos is 35.36, cut to 35, so x is 85; 25·sin is 17.68, cut to
    // 17, so y is 50 - 17 = 33.
    for (const auto& c : cases)
        EXPECT_EQ(EllipsePoint(100, 75, 0, 25, c.angle), c.at) << c.angle;
}

TEST(ModelGeometry, ArcRectSamplesQuarterPoints) {
    // Ellipse in (0, 0)-(100, 100): 0 deg is (100, 50), 90 deg (50, 1), 180 deg (1, 50),
    // 270 deg (50, 99).
    const struct {
        int start;
        int extent;
        LogicalRect rect;
    } cases[] = {
        {0, 359, {0, 0, 101, 100}},    // 0, 90, 180, 270
        {45, 90, {14, 0, 86, 16}},     // only 90 between the ends
        {-90, 180, {49, 0, 101, 100}}, // 0 and 90
        {10, -20, {98, 41, 100, 59}},  // negative extent: the ends only
    };
    // An arc's rectangle bounds its two end points and each quarter point between them, then grows
    // one unit on each side. For start 45 and extent 90, the points (85, 15), (15, 15) and (50, 1)
    // span x 15 to 85 and y 1 to 15, widened to (14, 0, 86, 16).
    for (const auto& c : cases) {
        CCirvoElement arc;
        arc.m_nKind = EditMode::Elli;
        arc.m_pt1 = QPoint(0, 0);
        arc.m_pt2 = QPoint(100, 100);
        arc.m_nStartAngle = c.start;
        arc.m_nExtent = c.extent;
        EXPECT_EQ(arc.GetRect(), c.rect) << c.start << " " << c.extent;
    }
}

TEST(ModelGeometry, RectThroughParentAndText) {
    CCirvoElement parent;
    parent.SetOrigin(QPoint(100, 0));
    parent.SetOrient("R90");
    CCirvoElement line;
    line.m_nKind = EditMode::Line;
    line.m_pt1 = QPoint(0, 0);
    line.m_pt2 = QPoint(20, 10);
    EXPECT_EQ(line.GetRect(), LogicalRect(-1, -1, 21, 11));
    // Under the parent at (100, 0) turned R90, each point (x, y) goes to (100 - y, x). The ends
    // land at (100, 0) and (90, 20), and the margin gives (89, -1, 101, 21).
    EXPECT_EQ(line.GetRect(&parent), LogicalRect(89, -1, 101, 21));

    CCirvoElement text;
    text.m_nKind = EditMode::Text;
    text.m_ptOrigin = QPoint(10, 0);
    text.m_nAnchor = UpperLeft;
    text.m_pt1 = QPoint(5, 5);
    text.m_pt2 = QPoint(35, 15); // last drawn box, 30 x 10
    // Without a parent, a text's rectangle is its last drawn box widened by one unit. With a
    // parent, the box keeps its 30 x 10 size and is only re-anchored.
    EXPECT_EQ(text.GetRect(), LogicalRect(4, 4, 36, 16));
    // Origin lands at (100, 10); UpperLeft under R90 is UpperRight.
    EXPECT_EQ(text.GetRect(&parent), LogicalRect(69, 9, 101, 21));
}

// Offset moves what the kind and selection pick: a wire with m_nSelect 2 moves only m_pt2 and with
// 1 only m_pt1, an icon only its origin, and a rectangle both corners.
TEST(ModelGeometry, OffsetByKind) {
    CCirvoElement wire;
    wire.m_nKind = EditMode::Wire;
    wire.m_pt2 = QPoint(10, 10);
    wire.m_nSelect = 2;
    wire.Offset(5, 0);
    EXPECT_EQ(wire.m_pt1, QPoint(0, 0));
    EXPECT_EQ(wire.m_pt2, QPoint(15, 10));
    wire.m_nSelect = 1;
    wire.Offset(0, 5);
    EXPECT_EQ(wire.m_pt1, QPoint(0, 5));
    EXPECT_EQ(wire.m_pt2, QPoint(15, 15));

    CCirvoElement icon;
    icon.m_nKind = EditMode::Icon;
    icon.m_pt1 = QPoint(1, 1);
    icon.Offset(3, 4);
    EXPECT_EQ(icon.m_ptOrigin, QPoint(3, 4));
    EXPECT_EQ(icon.m_pt1, QPoint(1, 1));

    CCirvoElement rect;
    rect.m_nKind = EditMode::Rect;
    rect.m_pt2 = QPoint(2, 2);
    rect.Offset(-1, 1);
    EXPECT_EQ(rect.m_pt1, QPoint(-1, 1));
    EXPECT_EQ(rect.m_pt2, QPoint(1, 3));
}

// The wire lies on y 0 from x 0 to 10. The cases accept one unit before its start, as (-1, -1),
// and two past its end, as (12, 2), but refuse (13, 0), (-2, 0) and (5, 3).
TEST(ModelGeometry, HitTestOfAWire) {
    CCirvoElement wire;
    wire.m_nKind = EditMode::Wire;
    wire.m_pt2 = QPoint(10, 0);
    const struct {
        QPoint at;
        bool hit;
    } cases[] = {{{-1, -1}, true}, {{0, 1}, true},  {{12, 2}, true}, {{13, 0}, false},
                 {{5, 3}, false},  {{12, 1}, true}, {{-2, 0}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(wire.HitTest(c.at.x(), c.at.y()), c.hit) << c.at.x() << "," << c.at.y();
}

// The copy keeps the same m_pCell pointer, the selection and the map contents, but starts with no
// nodes and no net lines. Asking it for node 0 throws out_of_range, while the original still
// answers.
TEST(ModelElement, CopySharesTheCellButNotNodesOrLines) {
    CCircuit cell;
    CCirvoNode node;
    CCirvoElement icon;
    icon.m_nKind = EditMode::Icon;
    icon.m_pCell = &cell;
    icon.m_nSelect = 2;
    icon.m_mapPropValues.SetAt("w", "2u");
    icon.SetOption("-l", "1u");
    icon.AddNode(&node);
    icon.SetNetLine(1, "X1 a b");
    EXPECT_EQ(icon.GetNetLineCount(), 0) << "only the format array counts the lines";
    icon.SetNetFormat(0, "spice");

    ElementList list;
    CCirvoElement* copy = icon.AddCopyTo(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(copy->m_pCell, &cell);
    EXPECT_EQ(copy->m_nSelect, 2);
    EXPECT_EQ(copy->m_mapPropValues.value("w"), "2u");
    EXPECT_EQ(copy->m_mapOptions.value("l"), "1u");
    EXPECT_EQ(copy->GetNodeCount(), 0);
    EXPECT_EQ(copy->GetNetLineCount(), 0);
    EXPECT_TRUE(copy->GetNetLine(1).isEmpty());
    EXPECT_THROW(copy->GetNode(0), std::out_of_range);
    EXPECT_EQ(icon.GetNode(0), &node);

    // The copy's maps are its own, and equal the original's until one changes.
    EXPECT_TRUE(copy->SameAsCopyOf(icon));
    copy->m_mapPropValues.SetAt("w", "3u");
    copy->m_mapOptions.RemoveAll();
    EXPECT_EQ(icon.m_mapPropValues.value("w"), "2u");
    EXPECT_EQ(icon.m_mapOptions.value("l"), "1u");
    EXPECT_FALSE(copy->SameAsCopyOf(icon));
    EXPECT_EQ(copy->m_mapOptions, OptionMap());
}

} // namespace model
