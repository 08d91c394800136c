/*
 * Tests the wire clean-up of CCircuit: splitting diagonal wires, removing zero-length and covered
 * wires, merging collinear ones and cutting wires at nodes, together with the node map these steps
 * keep. NormalizeWires runs the whole clean-up, either on every wire or only around selected ones.
 * The steps are also called one by one, and each reports whether it changed anything. The last
 * test checks the node map that NormalizeWires keeps against a run that rebuilds the map after
 * every step.
 */
#include "tests/model/ModelFixtures.h"

#include "model/CCircuit.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace model {

namespace {

struct Seg {
    QPoint a, b;
    // Selection flag passed on to AddWire; the tests use 0, 1 and 2.
    int select = 0;
};

void AddAll(CCircuit& cell, const QList<Seg>& wires) {
    for (const Seg& s : wires)
        AddWire(cell, s.a, s.b, s.select);
}

// The clean-up's steps with a new node map build after every step that may leave it out of
// date: what the clean-up leaves must not differ from this in any wire, node or order.
void NormalizeWithBuilds(CCircuit& cell, bool selectedOnly) {
    cell.SplitDiagonalWires();
    cell.RemoveZeroWires();
    cell.BuildNodes();
    cell.MergeCollinearWires();
    // A step that returns false changed nothing, so the map it was given is still current and
    // needs no new build.
    if (cell.RemoveCoveredWires(selectedOnly))
        cell.BuildNodes();
    if (cell.SplitWiresAtNodes(selectedOnly))
        cell.BuildNodes();
    cell.MergeCollinearWires();
    if (cell.RemoveCoveredWires(selectedOnly))
        cell.BuildNodes();
    // The result is ignored because the map is rebuilt in any case.
    cell.SplitWiresAtNodes(selectedOnly);
    cell.BuildNodes();
}

// The elements and the node map as text: per element its points and its nodes' keys, then per
// key in enumeration order its counts and the list positions of its elements.
QStringList CellAndNodes(const CCircuit& cell) {
    std::map<const CCirvoElement*, int> position;
    QStringList out;
    for (const auto& e : cell.m_listElements) {
        // C++17 evaluates the right side of = first, so the size is read before operator[] inserts
        // the key, and positions start at 0.
        position[e.get()] = int(position.size());
        QString text = QString("%1 %2 %3 %4 %5 %6 %7:")
                           .arg(e->m_nKind)
                           .arg(e->m_pt1.x())
                           .arg(e->m_pt1.y())
                           .arg(e->m_pt2.x())
                           .arg(e->m_pt2.y())
                           .arg(e->m_ptOrigin.x())
                           .arg(e->m_ptOrigin.y());
        for (int i = 0; i < e->GetNodeCount(); ++i)
            text += " [" + CCirvoNode::KeyOf(e->GetNode(i)->m_ptPos) + "]";
        out << text;
    }
    for (const auto& entry : cell.m_mapNodes) {
        const CCirvoNode& node = entry.value;
        QString text = QString("%1 (%2 %3 %4):")
                           .arg(CCirvoNode::KeyOf(entry.key))
                           .arg(node.GetCount())
                           .arg(node.GetWireCount())
                           .arg(node.GetSelectedCount());
        for (int i = 0; i < node.GetElementCount(); ++i) {
            const auto it = position.find(node.GetElement(i));
            // An element that a node still lists but the cell no longer holds shows as 'gone', so
            // a stale entry makes the texts differ.
            text += it == position.end() ? QString(" gone") : QString(" %1").arg(it->second);
        }
        out << text;
    }
    return out;
}

} // namespace

// Each row cleans every wire, compares the wire texts in list order, and then requires a node at
// both ends of every wire. A diagonal wider than it is tall becomes a horizontal leg then a
// vertical one, and a taller one the other way round. Wires that only cross, with no end on the
// other, are not cut. Where wires merge or one covers another, the survivor's direction is part of
// the expectation, as in '40 0 0 0' and '10 0 0 0'.
TEST(ModelWireCleanup, NormalizeBeforeAndAfter) {
    const struct {
        const char* what;
        QList<Seg> before;
        QStringList after;
    } cases[] = {
        {"diagonal stretch wire", {{{0, 0}, {30, 10}, 2}}, {"0 0 30 0", "30 0 30 10"}},
        {"steep stretch wire", {{{0, 0}, {10, 30}, 2}}, {"0 0 0 30", "0 30 10 30"}},
        {"straight stretch wire", {{{0, 0}, {0, 30}, 2}}, {"0 0 0 30"}},
        {"zero wire", {{{5, 5}, {5, 5}}, {{0, 0}, {0, 10}}}, {"0 0 0 10"}},
        {"collinear pair", {{{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}}, {"0 0 20 0"}},
        {"collinear pair end to end", {{{0, 0}, {10, 0}}, {{20, 0}, {10, 0}}}, {"0 0 20 0"}},
        {"vertical pair", {{{0, 20}, {0, 10}}, {{0, 10}, {0, 0}}}, {"0 20 0 0"}},
        {"corner", {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}}, {"0 0 10 0", "10 0 10 10"}},
        {"third wire at the joint",
         {{{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}, {{10, 0}, {10, 10}}},
         {"0 0 10 0", "10 0 20 0", "10 0 10 10"}},
        {"chain of four",
         {{{0, 0}, {10, 0}}, {{20, 0}, {30, 0}}, {{10, 0}, {20, 0}}, {{40, 0}, {30, 0}}},
         {"40 0 0 0"}},
        {"covered wire", {{{20, 0}, {30, 0}}, {{0, 0}, {50, 0}}}, {"0 0 50 0"}},
        {"parallel wire nearby",
         {{{20, 5}, {30, 5}}, {{0, 0}, {50, 0}}},
         {"20 5 30 5", "0 0 50 0"}},
        {"identical wires", {{{0, 0}, {10, 0}}, {{0, 0}, {10, 0}}}, {"0 0 10 0"}},
        {"T junction",
         {{{0, 0}, {40, 0}}, {{20, 0}, {20, 10}}},
         {"0 0 20 0", "20 0 20 10", "20 0 40 0"}},
        {"crossing without a node",
         {{{0, 10}, {40, 10}}, {{20, 0}, {20, 40}}},
         {"0 10 40 10", "20 0 20 40"}},
        // Two wires folded back over each other are not joined into a shorter one: the inner
        // one goes as covered, and the T on the shared stretch keeps its connection.
        {"folded back",
         {{{0, 0}, {10, 0}}, {{10, 0}, {5, 0}}, {{7, 0}, {7, 10}}},
         {"0 0 7 0", "7 0 7 10", "7 0 10 0"}},
        {"reversed twin", {{{0, 0}, {10, 0}}, {{10, 0}, {0, 0}}}, {"10 0 0 0"}},
    };
    for (const auto& c : cases) {
        CCircuit cell;
        AddAll(cell, c.before);
        cell.NormalizeWires(false);
        EXPECT_EQ(WireTexts(cell), c.after) << c.what;
        for (const auto& e : cell.m_listElements)
            EXPECT_EQ(e->GetNodeCount(), 2) << c.what;
    }
}

// The diagonal wire starts with select 2, and both legs come back with select 1.
TEST(ModelWireCleanup, DiagonalSplitKeepsBothLegsSelected) {
    CCircuit cell;
    AddWire(cell, {0, 0}, {30, 10}, 2);
    cell.SplitDiagonalWires();
    ASSERT_EQ(WireTexts(cell), QStringList({"0 0 30 0", "30 0 30 10"}));
    for (const auto& e : cell.m_listElements)
        EXPECT_EQ(e->m_nSelect, 1);
}

// The cut at (20, 0) leaves two halves and the branch that ends there, so the node counts three
// elements, all of them wires.
TEST(ModelWireCleanup, TJunctionMakesAThreeWayNode) {
    CCircuit cell;
    AddWire(cell, {0, 0}, {40, 0});
    AddWire(cell, {20, 0}, {20, 10});
    cell.NormalizeWires(false);
    const CCirvoNode* node = cell.m_mapNodes.Lookup({20, 0});
    EXPECT_EQ(node->GetCount(), 3);
    EXPECT_EQ(node->GetWireCount(), 3);
}

// The symbol's terminal at (0, 0) lands at the instance's position (20, 0) and cuts the wire along
// y = 0 there, while the wire at y = 50 stays whole. The terminal's node counts the instance and
// both halves, and the cut-off half is appended at the end of the list.
TEST(ModelWireCleanup, WireIsCutAtInstanceTerminals) {
    CCircuit sym;
    AddTerminal(sym, {0, 0}, "A");
    CCircuit cell;
    AddWire(cell, {0, 0}, {40, 0});
    AddWire(cell, {0, 50}, {40, 50});
    CCirvoElement* inst = AddInstance(cell, &sym, {20, 0});
    cell.NormalizeWires(false);
    EXPECT_EQ(WireTexts(cell), QStringList({"0 0 20 0", "0 50 40 50", "20 0 40 0"}));
    EXPECT_EQ(inst->GetNode(0)->GetCount(), 3);
}

TEST(ModelWireCleanup, SelectedOnlyTouchesTheEditedWires) {
    CCircuit cell;
    AddAll(cell, {
                     {{0, 0}, {40, 0}}, // cut: a selected wire ends on it
                     {{20, 0}, {20, 10}, 1},
                     {{100, 0}, {140, 0}}, // not cut: nothing selected there
                     {{120, 0}, {120, 10}},
                     {{200, 0}, {240, 0}, 1}, // selected, passes an unselected end
                     {{220, 0}, {220, 10}},
                     {{300, 0}, {310, 0}}, // covered but not selected: stays
                     {{290, 0}, {320, 0}},
                     {{400, 0}, {410, 0}, 1}, // covered and selected: goes
                     {{390, 0}, {420, 0}},
                 });
    // Unselected wires keep their place in the list. The halves cut off at (20, 0) and (220, 0)
    // are appended at the end, in the order of the wires they came from.
    cell.NormalizeWires(true);
    EXPECT_EQ(WireTexts(cell),
              QStringList({"0 0 20 0", "20 0 20 10", "100 0 140 0", "120 0 120 10", "200 0 220 0",
                           "220 0 220 10", "300 0 310 0", "290 0 320 0", "390 0 420 0", "20 0 40 0",
                           "220 0 240 0"}));
}

// A plain corner gives every step nothing to do, so each returns false. A third wire continuing
// the vertical leg is then merged into it, and the joint at (10, 10) loses its node because no
// wire ends there any more.
TEST(ModelWireCleanup, StepResults) {
    CCircuit cell;
    AddWire(cell, {0, 0}, {10, 0});
    AddWire(cell, {10, 0}, {10, 10});
    cell.BuildNodes();
    EXPECT_FALSE(cell.MergeCollinearWires());
    EXPECT_FALSE(cell.RemoveCoveredWires(false));
    EXPECT_FALSE(cell.SplitWiresAtNodes(false));

    AddWire(cell, {10, 10}, {10, 20});
    cell.BuildNodes();
    EXPECT_TRUE(cell.MergeCollinearWires());
    EXPECT_EQ(WireTexts(cell), QStringList({"0 0 10 0", "10 0 10 20"}));
    EXPECT_EQ(cell.m_mapNodes.Lookup({10, 10}), nullptr) << "the joint's node is gone";
}

// Besides the merge, no node may still list a removed wire. Only the two outer ends remain as
// keys, in the map's enumeration order.
TEST(ModelWireCleanup, MergeLeavesNoNodeListingARemovedWire) {
    CCircuit cell;
    AddWire(cell, {50, 50}, {50, 50}); // removed with the merged-away wire
    AddWire(cell, {0, 0}, {10, 0});
    AddWire(cell, {10, 0}, {20, 0});
    AddWire(cell, {20, 0}, {30, 0});
    cell.BuildNodes();
    EXPECT_TRUE(cell.MergeCollinearWires());
    EXPECT_EQ(WireTexts(cell), QStringList({"0 0 30 0"}));
    std::set<const CCirvoElement*> alive;
    for (const auto& e : cell.m_listElements)
        alive.insert(e.get());
    for (const auto& entry : cell.m_mapNodes)
        for (int i = 0; i < entry.value.GetElementCount(); ++i)
            EXPECT_TRUE(alive.count(entry.value.GetElement(i)))
                << CCirvoNode::KeyOf(entry.key).toStdString();
    EXPECT_EQ(cell.m_mapNodes.Keys(), QList<QPoint>({{30, 0}, {0, 0}}));
}

TEST(ModelWireCleanup, NodeMapAfterEditsEqualsNewBuilds) {
    CCircuit sym;
    AddTerminal(sym, {0, -20}, "A");
    AddTerminal(sym, {0, 20}, "B");
    // Rows of an instance, a wire from its lower terminal to the next instance's and a wire
    // down to the next row: element 3i is an instance, 3i + 1 and 3i + 2 its wires.
    auto ladder = [&sym](CCircuit& cell) {
        for (int i = 0; i < 12; ++i) {
            const int x = i % 4 * 100, y = i / 4 * 100;
            AddInstance(cell, &sym, {x, y});
            AddWire(cell, {x, y + 20}, {x + 100, y + 20});
            AddWire(cell, {x + 100, y + 20}, {x + 100, y + 120});
        }
    };
    struct Edit {
        QList<int> selected;
        char op; // m, l, u, d: move 10 right, left, up, down; c: duplicate; x: delete
    };
    const struct {
        const char* what;
        QList<Edit> edits;
    } cases[] = {
        {"instance moved onto a wire", {{{3}, 'm'}}},
        {"wire moved so that it cuts the next one", {{{4}, 'm'}, {{4}, 'l'}}},
        {"wire moved off its joints and back", {{{5}, 'u'}, {{5}, 'd'}}},
        {"wires duplicated over the originals", {{{1, 2}, 'c'}, {{7, 8}, 'c'}}},
        {"deletion leaves a collinear pair to merge", {{{3, 2}, 'x'}}},
        {"a row moved, then cut into", {{{12, 13, 14, 15, 16, 17}, 'd'}, {{0}, 'u'}}},
        {"a run of edits", {{{6}, 'm'}, {{10, 11}, 'c'}, {{20}, 'x'}, {{1, 9}, 'u'}, {{4}, 'x'}}},
    };
    // The same edits go to two identical cells. One is cleaned by NormalizeWires(true) alone, the
    // other by the step sequence with full rebuilds. Their texts must match, and a final
    // BuildNodes on the first cell must leave its text unchanged, which shows that the map the
    // clean-up kept equals a fresh build.
    for (const auto& c : cases) {
        CCircuit cell, reference;
        ladder(cell);
        ladder(reference);
        for (const Edit& edit : c.edits)
            for (CCircuit* each : {&cell, &reference}) {
                int i = 0;
                // Indices are list positions as the list stands before this edit, so after a
                // delete or a duplicate the same number can mean another element.
                for (const auto& e : each->m_listElements)
                    e->m_nSelect = edit.selected.contains(i++);
                const int dx = edit.op == 'm' ? 10 : edit.op == 'l' ? -10 : 0;
                const int dy = edit.op == 'd' ? 10 : edit.op == 'u' ? -10 : 0;
                if (edit.op == 'c')
                    each->DuplicateSelected(ViewKind::Schema, 0, 10);
                else if (edit.op == 'x')
                    each->m_listElements.remove_if([](const auto& e) { return e->IsSelected(); });
                else
                    each->MoveSelected(dx, dy);
                if (each == &cell)
                    cell.NormalizeWires(true);
                else
                    NormalizeWithBuilds(reference, true);
            }
        const QStringList after = CellAndNodes(cell);
        EXPECT_EQ(after, CellAndNodes(reference)) << c.what;
        cell.BuildNodes();
        EXPECT_EQ(after, CellAndNodes(cell)) << c.what;
    }
}

} // namespace model
