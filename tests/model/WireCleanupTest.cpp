#include "ModelFixtures.h"

#include "model/CCircuit.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Seg {
    QPoint a, b;
    int select = 0;
};

void AddAll(CCircuit& cell, const QList<Seg>& wires) {
    for (const Seg& s : wires)
        AddWire(cell, s.a, s.b, s.select);
}

} // namespace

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

TEST(ModelWireCleanup, DiagonalSplitKeepsBothLegsSelected) {
    CCircuit cell;
    AddWire(cell, {0, 0}, {30, 10}, 2);
    cell.SplitDiagonalWires();
    ASSERT_EQ(WireTexts(cell), QStringList({"0 0 30 0", "30 0 30 10"}));
    for (const auto& e : cell.m_listElements)
        EXPECT_EQ(e->m_nSelect, 1);
}

TEST(ModelWireCleanup, TJunctionMakesAThreeWayNode) {
    CCircuit cell;
    AddWire(cell, {0, 0}, {40, 0});
    AddWire(cell, {20, 0}, {20, 10});
    cell.NormalizeWires(false);
    const CCirvoNode* node = cell.m_mapNodes.Lookup("20 0")->get();
    EXPECT_EQ(node->GetCount(), 3);
    EXPECT_EQ(node->GetWireCount(), 3);
}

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
    cell.NormalizeWires(true);
    EXPECT_EQ(WireTexts(cell),
              QStringList({"0 0 20 0", "20 0 20 10", "100 0 140 0", "120 0 120 10", "200 0 220 0",
                           "220 0 220 10", "300 0 310 0", "290 0 320 0", "390 0 420 0", "20 0 40 0",
                           "220 0 240 0"}));
}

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
    EXPECT_EQ(cell.m_mapNodes.Lookup("10 10"), nullptr) << "the joint's node is gone";
}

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
        for (int i = 0; i < entry.value->GetElementCount(); ++i)
            EXPECT_TRUE(alive.count(entry.value->GetElement(i))) << entry.key.toStdString();
    EXPECT_EQ(cell.m_mapNodes.Keys(), QStringList({"30 0", "0 0"}));
}
