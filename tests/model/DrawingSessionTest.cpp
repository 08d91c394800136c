#include "tests/model/EditFixtures.h"

#include "model/DrawingSession.h"

#include <gtest/gtest.h>

namespace model {

namespace {

// "x1 y1 x2 y2" of each element of the kind, in list order, "*" marking the selected ones.
QStringList Segments(const CCircuit& cell, int kind) {
    QStringList out;
    for (const auto& e : cell.m_listElements)
        if (e->m_nKind == kind)
            out << QStringLiteral("%1 %2 %3 %4%5")
                       .arg(e->m_pt1.x())
                       .arg(e->m_pt1.y())
                       .arg(e->m_pt2.x())
                       .arg(e->m_pt2.y())
                       .arg(e->IsSelected() ? "*" : "");
    return out;
}

CCirvoElement Pattern(int kind) {
    CCirvoElement pattern;
    pattern.m_nView = ViewKind::Schema;
    pattern.m_nKind = kind;
    pattern.m_nSelect = 0;
    return pattern;
}

} // namespace

TEST(DrawingSession, WiresGoRoundOneCornerAlongTheLongerSideFirst) {
    struct Case {
        QPoint from, to;
        QStringList wires;
    } cases[] = {
        {{0, 0}, {100, 40}, {"0 0 100 0*", "100 0 100 40*"}},
        {{0, 0}, {40, 100}, {"0 0 0 100*", "0 100 40 100*"}},
        // A square span turns first along y.
        {{0, 0}, {50, 50}, {"0 0 0 50*", "0 50 50 50*"}},
        {{100, 100}, {0, 60}, {"100 100 0 100*", "0 100 0 60*"}},
        {{0, 0}, {100, 0}, {"0 0 100 0*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("(%1,%2)-(%3,%4)")
                         .arg(c.from.x())
                         .arg(c.from.y())
                         .arg(c.to.x())
                         .arg(c.to.y())
                         .toStdString());
        CCircuit cell;
        CCirvoElement pattern = Pattern(EditMode::Wire);
        DrawingSession session;
        session.AddVertex(c.from);
        pattern.m_pt2 = c.from;
        session.FinishLines(cell, pattern, c.to);
        EXPECT_EQ(Segments(cell, EditMode::Wire), c.wires);
        EXPECT_TRUE(session.Vertices().empty());
    }
}

TEST(DrawingSession, LinesFollowTheVerticesAndTheRubberEndIsNotAVertex) {
    CCircuit cell;
    CCirvoElement pattern = Pattern(EditMode::Line);
    DrawingSession session;
    for (QPoint v : {QPoint(0, 0), QPoint(30, 40), QPoint(60, 0)})
        session.AddVertex(v);
    // The pointer rests where the rubber segment ends: no zero-length line is added there.
    pattern.m_pt2 = {60, 0};
    const LogicalRect covered = session.FinishLines(cell, pattern, {60, 0});
    EXPECT_EQ(Segments(cell, EditMode::Line), (QStringList{"0 0 30 40", "30 40 60 0"}));
    EXPECT_EQ(covered, LogicalRect(0, 0, 70, 50));
    // The pattern keeps the last line, where a following paste is centred.
    EXPECT_EQ(pattern.m_pt2, QPoint(60, 0));

    // A point away from the rubber end becomes the last vertex.
    session.AddVertex({0, 100});
    pattern.m_pt2 = {5, 5};
    session.FinishLines(cell, pattern, {20, 100});
    EXPECT_EQ(Segments(cell, EditMode::Line).last(), QStringLiteral("0 100 20 100"));
}

TEST(DrawingSession, TakingBackVerticesEndsWithTheFirst) {
    DrawingSession session;
    session.AddVertex({0, 0});
    session.AddVertex({10, 0});
    EXPECT_TRUE(session.TakeBackVertex());
    EXPECT_EQ(session.Vertices(), std::vector<QPoint>{QPoint(0, 0)});
    EXPECT_FALSE(session.TakeBackVertex());
    EXPECT_TRUE(session.Vertices().empty());
}

TEST(DrawingSession, AMoveStretchesTheWiresToWhatStays) {
    CCircuit cell;
    AddWire(cell, {0, 0}, {100, 0}, 1);
    AddWire(cell, {100, 0}, {100, 100});
    AddWire(cell, {300, 0}, {400, 0});
    DrawingSession session;
    session.BeginMove(cell, ViewKind::Schema);
    EXPECT_EQ(session.MoveBounds(), LogicalRect(-21, -21, 121, 21));
    // Only the joint between the moved and the staying wire gets a stretch wire.
    EXPECT_EQ(Segments(cell, EditMode::Wire),
              (QStringList{"0 0 100 0*", "100 0 100 100", "300 0 400 0", "100 0 100 0*"}));

    session.MoveBy(cell, {0, 30});
    session.MoveBy(cell, {10, 0});
    EXPECT_EQ(Segments(cell, EditMode::Wire),
              (QStringList{"10 30 110 30*", "100 0 100 100", "300 0 400 0", "100 0 110 30*"}));
    EXPECT_EQ(session.MoveBounds(), LogicalRect(-21, -21, 131, 51));
}

TEST(DrawingSession, AFloatTellsWhichNodesItTouches) {
    // The node map kept the selection of its last build, so the picture under a float left
    // out the markers of elements that had been selected then and stayed.
    CCircuit cell;
    CCirvoElement* stays = AddWire(cell, {0, 0}, {100, 0}, 1);
    CCirvoElement* floats = AddWire(cell, {100, 0}, {100, 100});
    cell.BuildNodes();
    stays->m_nSelect = 0;
    floats->m_nSelect = 1;
    DrawingSession session;
    session.BeginFloating(cell, ViewKind::Schema);
    QStringList touched;
    for (const auto& entry : cell.m_mapNodes)
        if (entry.value.GetSelectedCount() > 0)
            touched << QStringLiteral("%1 %2")
                           .arg(entry.value.m_ptPos.x())
                           .arg(entry.value.m_ptPos.y());
    touched.sort();
    EXPECT_EQ(touched, (QStringList{"100 0", "100 100"}));
}

TEST(DrawingSession, ClipboardPictureAddsATenthOnEachSideTruncated) {
    struct Case {
        LogicalRect drawing, frame;
    } cases[] = {
        // The tenth is computed as (1.2 - 1) / 2, a little under 0.1, and truncated.
        {{0, 0, 200, 100}, {-19, -9, 219, 109}},
        {{0, 0, 100, 50}, {-9, -4, 109, 54}},
        {{-50, 0, 55, 31}, {-60, -3, 65, 34}},
        {{10, 10, 15, 15}, {10, 10, 15, 15}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipboardPictureFrame(c.drawing), c.frame);
}

TEST(DrawingSession, AShapeNeedsADistanceAndBecomesTheOnlySelection) {
    CCircuit cell;
    AddShape(cell, ViewKind::Schema, EditMode::Line, {0, 0}, {10, 0}, 1);
    CCirvoElement pattern = Pattern(EditMode::Rect);
    pattern.m_pt1 = pattern.m_pt2 = {50, 50};
    EXPECT_FALSE(DrawingSession::PlaceShape(cell, pattern, ViewKind::Schema));
    EXPECT_TRUE(Segments(cell, EditMode::Rect).isEmpty());

    pattern.m_pt2 = {80, 90};
    EXPECT_TRUE(DrawingSession::PlaceShape(cell, pattern, ViewKind::Schema));
    EXPECT_EQ(Segments(cell, EditMode::Line), QStringList{"0 0 10 0"});
    EXPECT_EQ(Segments(cell, EditMode::Rect), QStringList{"50 50 80 90*"});
}

TEST(DrawingSession, APasteIsCentredOnTheGridPointNearestItsMiddle) {
    CCircuit cell;
    AddShape(cell, ViewKind::Schema, EditMode::Line, {0, 0}, {30, 0}, 1);
    AddShape(cell, ViewKind::Schema, EditMode::Line, {0, 50}, {30, 50});
    // The middle (15, 0) snaps to (20, 0), which lands on the target.
    DrawingSession::CentreSelectionAt(cell, ViewKind::Schema, {100, 100});
    EXPECT_EQ(Segments(cell, EditMode::Line), (QStringList{"80 100 110 100*", "0 50 30 50"}));
}

} // namespace model
