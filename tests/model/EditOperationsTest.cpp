/*
 * Exercises CCircuit's editing operations on a cell's element list: bounding boxes, selecting all,
 * by point or by band, moving, duplicating, deleting, reordering, and rotating or mirroring. Each
 * test builds a fresh cell, mostly from named lines or wires, calls one operation, and checks the
 * returned repaint rectangle together with the list order and selection as reported by Order. In
 * every returned box the elements' points are widened by one unit on each side, and an empty
 * LogicalRect means nothing changed. Lines are put in the symbol view to check that an operation
 * keeps to the view it is given, or deliberately reaches every view.
 */
#include "tests/model/EditFixtures.h"

#include <gtest/gtest.h>

namespace model {

namespace {

// Names (m_strName) of the cell's elements in list order, "*" marking the selected ones.
QStringList Order(const CCircuit& cell) {
    QStringList names;
    for (const auto& e : cell.m_listElements)
        names << e->m_strName + (e->IsSelected() ? "*" : "");
    return names;
}

// Lines default to the schematic view; the name exists only so that Order and the expected lists
// can identify the line.
CCirvoElement* AddNamedLine(CCircuit& cell, const QString& name, QPoint a, QPoint b, int select = 0,
                            int view = ViewKind::Schema) {
    CCirvoElement* e = AddShape(cell, view, EditMode::Line, a, b, select);
    e->m_strName = name;
    return e;
}

} // namespace

TEST(ModelEdit, ElementsRectangle) {
    CCircuit cell;
    // An empty cell still yields a box: the origin widened by the margin alone, here 5 on each
    // side.
    EXPECT_EQ(cell.GetElementsRect(ViewKind::Schema, false, nullptr, 5), LogicalRect(-5, -5, 5, 5));

    AddNamedLine(cell, "a", {0, 0}, {10, 0});
    AddNamedLine(cell, "b", {30, 20}, {20, 5}, 1);
    AddNamedLine(cell, "s", {100, 100}, {110, 100}, 1, ViewKind::Symbol);
    // Selected and unselected schematic lines both count, b's reversed corners are normalized and
    // the symbol line s is ignored: (0,0,10,0) joined with (20,5,30,20) and widened by one gives
    // (-1,-1,31,21).
    EXPECT_EQ(cell.GetElementsRect(ViewKind::Schema, false, nullptr, 0),
              LogicalRect(-1, -1, 31, 21));
    // Restricted to the selection, only b counts: (20,5,30,20) widened by one.
    EXPECT_EQ(cell.GetElementsRect(ViewKind::Schema, true, nullptr, 0), LogicalRect(19, 4, 31, 21));
    // The margin adds to the built-in unit: 1 + 2 = 3 on each side.
    EXPECT_EQ(cell.GetElementsRect(ViewKind::Schema, false, nullptr, 2),
              LogicalRect(-3, -3, 33, 23));

    // As an instance shows it: the symbol without terminals, properties and specifiers, placed.
    CCirvoElement* terminal = AddTerminal(cell, {500, 500}, "A");
    // The terminal gets real corners so that it would enlarge the box if it were counted.
    terminal->m_pt1 = {500, 500};
    terminal->m_pt2 = {510, 510};
    CCircuit top;
    CCirvoElement* instance = AddInstance(top, &cell, {1000, 0}, "R90");
    // Placed at (1000,0) with R90, s's points (100,100) and (110,100) land at (900,100) and
    // (900,110), which widened by one gives the expected box; the terminal is left out.
    EXPECT_EQ(cell.GetElementsRect(ViewKind::IconDraw, false, instance, 0),
              LogicalRect(899, 99, 901, 111));
    // The plain symbol view does count the terminal, so s and (500,500)-(510,510) give
    // (99,99,511,511).
    EXPECT_EQ(cell.GetElementsRect(ViewKind::Symbol, false, nullptr, 0),
              LogicalRect(99, 99, 511, 511));
}

TEST(ModelEdit, SelectAllAndDeselectAll) {
    CCircuit cell;
    AddNamedLine(cell, "a", {0, 0}, {10, 0});
    AddNamedLine(cell, "b", {20, 0}, {30, 0});
    AddNamedLine(cell, "s", {100, 0}, {110, 0}, 1, ViewKind::Symbol);

    // Only a and b are newly selected and measured; s was created selected, and CountSelected
    // still reports 2 because it counts only the schematic view.
    EXPECT_EQ(cell.SelectAllInView(ViewKind::Schema), LogicalRect(-1, -1, 31, 1));
    EXPECT_EQ(Order(cell), (QStringList{"a*", "b*", "s*"}));
    EXPECT_EQ(cell.CountSelected(ViewKind::Schema), 2);

    // Measured in the symbol, cleared in every view.
    EXPECT_EQ(cell.DeselectAll(ViewKind::Symbol), LogicalRect(99, -1, 111, 1));
    EXPECT_EQ(Order(cell), (QStringList{"a", "b", "s"}));
    // After the clear, a second call finds nothing selected and returns an empty box.
    EXPECT_EQ(cell.DeselectAll(ViewKind::Schema), LogicalRect());
}

TEST(ModelEdit, FindingElementsAtAPoint) {
    CCircuit cell;
    CCirvoElement* a = AddNamedLine(cell, "a", {0, 0}, {10, 0});
    CCirvoElement* b = AddNamedLine(cell, "b", {0, 0}, {0, 10}, 1);
    AddNamedLine(cell, "s", {0, 0}, {5, 0}, 1, ViewKind::Symbol);
    // Both schematic lines pass through (0,0): FindElementAt returns a, the first one in list
    // order, and FindSelectedElementAt passes over the unselected a and returns b. The symbol line
    // s at the same point is ignored.
    EXPECT_EQ(cell.FindElementAt(ViewKind::Schema, 0, 0), a);
    EXPECT_EQ(cell.FindSelectedElementAt(ViewKind::Schema, 0, 0), b);
    EXPECT_EQ(cell.FindElementAt(ViewKind::Schema, 50, 50), nullptr);
    // Only a reaches (10,0), and a is unselected, so there is no selected hit.
    EXPECT_EQ(cell.FindSelectedElementAt(ViewKind::Schema, 10, 0), nullptr);
    EXPECT_EQ(cell.CountSelected(ViewKind::Symbol), 1);
}

TEST(ModelEdit, ToggleReachesTheFirstElementThatCanChange) {
    CCircuit cell;
    AddNamedLine(cell, "a", {0, 0}, {10, 0});
    AddNamedLine(cell, "b", {0, 0}, {20, 0});
    // Both lines cover (5,0); each call changes only the first element whose state can still
    // change, so this call selects a and returns a's box.
    EXPECT_EQ(cell.ToggleSelectAt(ViewKind::Schema, true, 5, 0), LogicalRect(-1, -1, 11, 1));
    EXPECT_EQ(Order(cell), (QStringList{"a*", "b"}));
    // a is already selected, so the second call moves on to b.
    EXPECT_EQ(cell.ToggleSelectAt(ViewKind::Schema, true, 5, 0), LogicalRect(-1, -1, 21, 1));
    EXPECT_EQ(Order(cell), (QStringList{"a*", "b*"}));
    // With both lines selected, a third call finds nothing to change.
    EXPECT_EQ(cell.ToggleSelectAt(ViewKind::Schema, true, 5, 0), LogicalRect());
    // Only b reaches x = 15, so deselecting there clears b and returns b's box.
    EXPECT_EQ(cell.ToggleSelectAt(ViewKind::Schema, false, 15, 0), LogicalRect(-1, -1, 21, 1));
    EXPECT_EQ(Order(cell), (QStringList{"a*", "b"}));
    EXPECT_EQ(cell.ToggleSelectAt(ViewKind::Symbol, true, 5, 0), LogicalRect());
}

TEST(ModelEdit, BandSelectsWhatItTouches) {
    // Band rectangles: a (-1, -1, 12, 2), b (49, -1, 62, 2).
    const struct {
        const char* what;
        QPoint from, to;
        bool select;
        QStringList before, after;
        LogicalRect repaint;
    } cases[] = {
        {"one unit wide band across a",
         {5, -10},
         {5, 10},
         true,
         {"a", "b", "s"},
         {"a*", "b", "s"},
         {-1, -1, 12, 2}},
        {"reversed corners over both",
         {60, 10},
         {0, -10},
         true,
         {"a", "b", "s"},
         {"a*", "b*", "s"},
         {-1, -1, 62, 2}},
        {"band touching a's widened edge",
         {11, 0},
         {48, 0},
         true,
         {"a", "b", "s"},
         {"a*", "b", "s"},
         {-1, -1, 12, 2}},
        {"band in the gap", {12, 0}, {47, 0}, true, {"a", "b", "s"}, {"a", "b", "s"}, {}},
        {"band below", {0, 5}, {60, 8}, true, {"a", "b", "s"}, {"a", "b", "s"}, {}},
        {"one point toggles one element",
         {5, 0},
         {5, 0},
         true,
         {"a", "b", "s"},
         {"a*", "b", "s"},
         {-1, -1, 11, 1}},
        {"deselecting band",
         {55, 0},
         {70, 0},
         false,
         {"a*", "b*", "s*"},
         {"a*", "b", "s*"},
         {49, -1, 62, 2}},
    };
    // s spans both schematic lines in the symbol view, and since the band works in the schematic
    // view, s's state never changes. The band boxes' right and bottom edges are exclusive: x = 11
    // touches a and x = 12 does not, while x = 48 falls short of b's left edge at 49. A band of
    // zero size acts as a point toggle and returns a's ordinary box rather than its band box.
    for (const auto& c : cases) {
        CCircuit cell;
        AddNamedLine(cell, "a", {0, 0}, {10, 0}, c.before[0].endsWith('*'));
        AddNamedLine(cell, "b", {50, 0}, {60, 0}, c.before[1].endsWith('*'));
        AddNamedLine(cell, "s", {0, 0}, {60, 0}, c.before[2].endsWith('*'), ViewKind::Symbol);
        EXPECT_EQ(cell.SelectInRect(ViewKind::Schema, c.from.x(), c.from.y(), c.to.x(), c.to.y(),
                                    c.select),
                  c.repaint)
            << c.what;
        EXPECT_EQ(Order(cell), c.after) << c.what;
    }
}

TEST(ModelEdit, MoveByKind) {
    // Select 1 moves the whole element. Lines, rectangles and wires shift both points, while text,
    // instances and terminals shift only their origin. Select 2 on a wire moves pt2 alone,
    // stretching it, and an unselected element stays where it is.
    const struct {
        const char* what;
        int kind;
        int select;
        QPoint pt1, pt2, origin;
    } cases[] = {
        {"line", EditMode::Line, 1, {5, 1}, {15, 2}, {0, 0}},
        {"rectangle", EditMode::Rect, 1, {5, 1}, {15, 2}, {0, 0}},
        {"wire", EditMode::Wire, 1, {5, 1}, {15, 2}, {0, 0}},
        {"stretch wire", EditMode::Wire, 2, {0, 1}, {15, 2}, {0, 0}},
        {"text", EditMode::Text, 1, {0, 1}, {10, 2}, {5, 0}},
        {"instance", EditMode::Icon, 1, {0, 1}, {10, 2}, {5, 0}},
        {"terminal", EditMode::Terminal, 1, {0, 1}, {10, 2}, {5, 0}},
        {"unselected line", EditMode::Line, 0, {0, 1}, {10, 2}, {0, 0}},
    };
    for (const auto& c : cases) {
        CCircuit cell;
        CCirvoElement* e = AddShape(cell, ViewKind::Symbol, c.kind, {0, 1}, {10, 2}, c.select);
        // MoveSelected takes no view, and it moves this symbol-view element.
        cell.MoveSelected(5, 0);
        EXPECT_EQ(e->m_pt1, c.pt1) << c.what;
        EXPECT_EQ(e->m_pt2, c.pt2) << c.what;
        EXPECT_EQ(e->m_ptOrigin, c.origin) << c.what;
    }
}

TEST(ModelEdit, DuplicateLeavesUnselectedCopiesBehind) {
    CCircuit cell;
    CCirvoElement* a = AddNamedLine(cell, "a", {0, 0}, {10, 0}, 1);
    AddNamedLine(cell, "b", {0, 20}, {10, 20});
    CCirvoElement* t = AddText(cell, ViewKind::Symbol, {0, 40}, "t");
    t->m_strName = "t";
    t->m_pt1 = {0, 40};
    t->m_pt2 = {6, 50};
    t->m_nSelect = 1;
    t->SetNetFormat(0, "spice");

    // The selected elements of both views are copied and the copies appended unselected, yet the
    // box covers only the schematic source a. The text copy keeps its origin but not the netlist
    // format set on t.
    EXPECT_EQ(cell.DuplicateSelected(ViewKind::Schema, 0, 0), LogicalRect(-1, -1, 11, 1));
    EXPECT_EQ(Order(cell), (QStringList{"a*", "b", "t*", "a", "t"}));
    const CCirvoElement& copyA = **std::next(cell.m_listElements.begin(), 3);
    const CCirvoElement& copyT = *cell.m_listElements.back();
    EXPECT_EQ(copyA.m_pt1, a->m_pt1);
    EXPECT_EQ(copyT.m_ptOrigin, t->m_ptOrigin);
    EXPECT_EQ(copyT.GetNetLineCount(), 0);

    // The selected sources carry the move, points and origin alike.
    CCircuit moved;
    a = AddNamedLine(moved, "a", {0, 0}, {10, 0}, 1);
    a->m_ptOrigin = {1, 1};
    AddNamedLine(moved, "b", {0, 20}, {10, 20});
    // The sources move by (30,5) and the copies keep the old place. a's points go to (30,5)-(40,5)
    // and its origin from (1,1) to (31,6), and the box spans both positions: (0,0,40,5) widened by
    // one.
    EXPECT_EQ(moved.DuplicateSelected(ViewKind::Schema, 30, 5), LogicalRect(-1, -1, 41, 6));
    EXPECT_EQ(Order(moved), (QStringList{"a*", "b", "a"}));
    EXPECT_EQ(a->m_pt1, QPoint(30, 5));
    EXPECT_EQ(a->m_pt2, QPoint(40, 5));
    EXPECT_EQ(a->m_ptOrigin, QPoint(31, 6));
    EXPECT_EQ(moved.m_listElements.back()->m_pt1, QPoint(0, 0));
}

TEST(ModelEdit, DeleteRemovesSelectedOfEveryViewAndCleansWires) {
    CCircuit cell;
    AddWire(cell, {0, 0}, {10, 0});
    AddWire(cell, {10, 0}, {10, 10}, 1);
    AddWire(cell, {10, 0}, {20, 0});
    AddNamedLine(cell, "s", {0, 0}, {5, 0}, 1, ViewKind::Symbol);
    // The selected vertical wire and the selected symbol line go, but the box covers only the wire
    // (10,0)-(10,10).
    EXPECT_EQ(cell.DeleteSelected(ViewKind::Schema), LogicalRect(9, -1, 11, 11));
    // The remaining wires meet end to end with nothing else there, so they become one.
    EXPECT_EQ(WireTexts(cell), (QStringList{"0 0 20 0"}));
    EXPECT_EQ(cell.m_listElements.size(), 1u);
    // The merged wire leaves two nodes, one at each end.
    EXPECT_EQ(cell.m_mapNodes.size(), 2);
}

TEST(ModelEdit, DrawingOrder) {
    const struct {
        const char* what;
        bool toFront;
        QStringList before, after;
        LogicalRect repaint;
    } cases[] = {
        {"send to back", false, {"a", "b*", "c", "d*"}, {"a", "c", "b", "d"}, {9, -1, 41, 1}},
        {"bring to front", true, {"a", "b*", "c", "d*"}, {"b", "d", "a", "c"}, {9, -1, 41, 1}},
        {"nothing selected", true, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}, {}},
    };
    for (const auto& c : cases) {
        CCircuit cell;
        // Four wires laid end to end, each ten units long and named a to d, each given a netlist
        // format so recreated elements can be told apart.
        for (int i = 0; i < c.before.size(); ++i) {
            CCirvoElement* e =
                AddWire(cell, {i * 10, 0}, {i * 10 + 10, 0}, c.before[i].endsWith('*') ? 1 : 0);
            e->m_strName = c.before[i].left(1);
            e->SetNetFormat(0, "spice");
        }
        // Sending to the back moves the selected elements to the end of the list and bringing to
        // the front moves them to the start, each keeping their relative order. Both operations
        // clear their selection. With b and d selected the box covers 10..40, widened by one.
        const LogicalRect repaint = c.toFront ? cell.BringSelectedToFront(ViewKind::Schema)
                                              : cell.SendSelectedToBack(ViewKind::Schema);
        EXPECT_EQ(repaint, c.repaint) << c.what;
        EXPECT_EQ(Order(cell), c.after) << c.what;
        // Moved elements are fresh copies: their netlist lines stay behind.
        int moved = 0;
        for (const auto& e : cell.m_listElements) {
            moved += e->GetNetLineCount() == 0;
            // The node map was rebuilt for the elements as they are now.
            EXPECT_EQ(e->GetNodeCount(), 2) << c.what;
        }
        const int selected = int(c.before.join("").count('*'));
        // Bringing to the front recreates the unselected elements and sending to the back
        // recreates the selected ones. With b and d selected that is 2 either way, and with
        // nothing selected bringing to the front recreates all four even though the order stays.
        EXPECT_EQ(moved, c.toFront ? 4 - selected : selected) << c.what;
    }
}

TEST(ModelEdit, RotateAndMirrorSelectedInstances) {
    const struct {
        const char* before;
        const char* op;
        const char* after;
    } cases[] = {
        {"R0", "R", "R90"},   {"R270", "R", "R0"},   {"R90X", "R", "RX"}, {"R0", "X", "RX"},
        {"R90", "X", "R90X"}, {"R90Y", "X", "R270"}, {"R0", "Y", "RY"},   {"R90", "Y", "R90Y"},
        {"RXY", "Y", "RX"},   {"R90", "r", "R90"},   {"RX", "", "RX"},
    };
    // The instance and the terminal start in the same orientation and must reach the same result,
    // and the instance's origin never moves. Rotating wraps R270 round to R0, X on R90 gives R90X,
    // and X on R90Y gives R270. An unrecognized "r" or an empty operation leaves the orientation
    // as it was, yet the call still returns true.
    for (const auto& c : cases) {
        CCircuit cell;
        CCirvoElement* icon = AddInstance(cell, nullptr, {7, 7}, c.before);
        icon->m_nSelect = 1;
        CCirvoElement* terminal = AddTerminal(cell, {3, 3}, "A");
        terminal->SetOrient(c.before);
        terminal->m_nSelect = 1;
        EXPECT_TRUE(cell.RotateMirrorSelected(c.op)) << c.before << " " << c.op;
        EXPECT_EQ(icon->GetOrient(), c.after) << c.before << " " << c.op;
        EXPECT_EQ(terminal->GetOrient(), c.after) << c.before << " " << c.op;
        EXPECT_EQ(icon->m_ptOrigin, QPoint(7, 7));
    }

    CCircuit cell;
    CCirvoElement* unselected = AddInstance(cell, nullptr, {0, 0}, "R0");
    AddWire(cell, {0, 0}, {10, 0}, 1);
    // The only selected element is a wire, so nothing rotates and the call returns false; the
    // unselected instance stays at R0.
    EXPECT_FALSE(cell.RotateMirrorSelected("R"));
    EXPECT_EQ(unselected->GetOrient(), "R0");
}

} // namespace model
