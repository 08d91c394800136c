/*
 * Checks HashOrderMap and the node building of CCircuit. The map enumerates keys in an order fixed
 * by hash and bucket rather than by insertion, and point keys must enumerate exactly as their "x
 * y" texts would. BuildNodes gathers each wire end, and each placed terminal of a bound symbol,
 * into one node per point. ElementNodes holds an element's nodes in order.
 */
#include "tests/model/ModelFixtures.h"

#include "model/CCircuit.h"
#include "model/HashOrderMap.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace model {

TEST(ModelNodeMap, HashIsFnv1OverSampledUnits) {
    using Map = HashOrderMap<int>;
    // The empty key yields the starting value unchanged. The nine-unit pair below differs because
    // keys under ten units hash every unit.
    EXPECT_EQ(Map::Hash(u""), 2166136261u);
    EXPECT_EQ(Map::Hash(u"a"), 0x050c5d7eu);
    // Keys of 10 or more units hash every second unit: only "a", "c", ... of these count.
    EXPECT_EQ(Map::Hash(u"aXcXeXgXiX"), Map::Hash(u"aYcYeYgYiY"));
    EXPECT_NE(Map::Hash(u"aXcXeXgXi"), Map::Hash(u"aYcYeYgYi"));
}

TEST(ModelNodeMap, EnumerationOrder) {
    const struct {
        QStringList inserted;
        QStringList enumerated;
    } cases[] = {
        {{"0 0", "10 0", "20 0", "30 0", "10 10", "-10 -20"},
         {"30 0", "10 10", "10 0", "0 0", "-10 -20", "20 0"}},
        // Same bucket: the newest key first.
        {{"50 0", "60 0", "70 0"}, {"70 0", "60 0", "50 0"}},
        {{"100 200", "100 300", "12345678901 1"}, {"100 300", "12345678901 1", "100 200"}},
        // The standard Info keys come out in this order whatever the order of insertion.
        {{"$MTIME", "$MDATE", "$EDITOR"}, {"$EDITOR", "$MDATE", "$MTIME"}},
    };
    // Insertion order does not decide enumeration: in the first case "30 0" comes first although
    // it was added fourth.
    for (const auto& c : cases) {
        HashOrderMap<int> map;
        for (const QString& key : c.inserted)
            map.SetAt(key, 1);
        EXPECT_EQ(map.Keys(), c.enumerated);
    }
}

TEST(ModelNodeMap, ReplaceKeepsPlaceAndRemoveLeavesTheRest) {
    HashOrderMap<int> map;
    for (const QString key : {"50 0", "60 0", "70 0", "0 0"})
        map.SetAt(key, 1);
    // Replacing a value leaves the key where it was. A removed key that is added again goes to the
    // front of its bucket, ahead of "70 0".
    map.SetAt("60 0", 7);
    EXPECT_EQ(map.Keys(), QStringList({"0 0", "70 0", "60 0", "50 0"}));
    EXPECT_EQ(*map.Lookup("60 0"), 7);
    EXPECT_TRUE(map.RemoveKey("60 0"));
    EXPECT_FALSE(map.RemoveKey("60 0"));
    EXPECT_EQ(map.Lookup("60 0"), nullptr);
    EXPECT_EQ(map.Keys(), QStringList({"0 0", "70 0", "50 0"}));
    map.SetAt("60 0", 2);
    EXPECT_EQ(map.Keys(), QStringList({"0 0", "60 0", "70 0", "50 0"}));

    HashOrderMap<int> copy = map;
    EXPECT_EQ(copy.Keys(), map.Keys());
    EXPECT_EQ(*copy.Lookup("0 0"), 1);
}

// Points are kept as numbers but must enumerate exactly as their texts "x y" do, since net
// numbers follow that order.
TEST(ModelNodeMap, PointKeysEnumerateAsTheirTexts) {
    // The fixed seed makes the run repeatable. The extreme points and the INT_MAX range compare
    // the point form with the text form on the largest and most negative coordinates.
    std::mt19937 random(19);
    const int ranges[] = {30, 5000, 2000000, INT_MAX};
    for (const int range : ranges) {
        std::uniform_int_distribution<int> coordinate(-range, range);
        HashOrderMap<int, QPoint> points;
        HashOrderMap<int> texts;
        auto insert = [&](const QPoint& p) {
            points.SetAt(p, 1);
            texts.SetAt(CCirvoNode::KeyOf(p), 1);
        };
        for (const QPoint& p : {QPoint(INT_MIN, INT_MAX), QPoint(0, 0), QPoint(-1, INT_MIN)})
            insert(p);
        for (int i = 0; i < 3000; ++i) {
            const QPoint p(coordinate(random), coordinate(random));
            // Every seventh round removes an existing key from both maps, so removals and later
            // insertions are compared as well.
            if (i % 7 == 3 && !points.isEmpty()) {
                const QPoint gone = points.Keys()[i % points.size()];
                EXPECT_TRUE(points.RemoveKey(gone));
                EXPECT_TRUE(texts.RemoveKey(CCirvoNode::KeyOf(gone)));
            }
            insert(p);
        }
        QStringList enumerated;
        for (const QPoint& p : points.Keys())
            enumerated.append(CCirvoNode::KeyOf(p));
        EXPECT_EQ(enumerated, texts.Keys()) << "range " << range;
    }
}

TEST(ModelNodeMap, WiresMeetAtNodes) {
    CCircuit cell;
    CCirvoElement* a = AddWire(cell, {0, 0}, {10, 0}, 1);
    CCirvoElement* b = AddWire(cell, {10, 0}, {10, 10});
    // Three distinct end points give three nodes. The joint at (10, 0) holds both wires in list
    // order, and each wire's node 0 is its m_pt1 end and node 1 its m_pt2 end.
    cell.BuildNodes();
    EXPECT_EQ(cell.m_mapNodes.size(), 3);
    const CCirvoNode* joint = cell.m_mapNodes.Lookup({10, 0});
    EXPECT_EQ(joint->GetCount(), 2);
    EXPECT_EQ(joint->GetWireCount(), 2);
    EXPECT_EQ(joint->GetSelectedCount(), 1);
    EXPECT_EQ(joint->GetElement(0), a);
    EXPECT_EQ(joint->GetElement(1), b);
    ASSERT_EQ(a->GetNodeCount(), 2);
    EXPECT_EQ(a->GetNode(0)->GetPos(), QPoint(0, 0));
    EXPECT_EQ(a->GetNode(1), joint);
    EXPECT_EQ(b->GetNode(0), joint);
}

TEST(ModelNodeMap, ZeroWireRegistersTwice) {
    CCircuit cell;
    // With both ends at one point, the wire goes into the same node twice, so the node counts 2
    // and both of the wire's node slots name it.
    CCirvoElement* w = AddWire(cell, {5, 5}, {5, 5});
    cell.BuildNodes();
    ASSERT_EQ(cell.m_mapNodes.size(), 1);
    const CCirvoNode* node = cell.m_mapNodes.Lookup({5, 5});
    EXPECT_EQ(node->GetCount(), 2);
    EXPECT_EQ(node->GetElementCount(), 2);
    ASSERT_EQ(w->GetNodeCount(), 2);
    EXPECT_EQ(w->GetNode(0), node);
    EXPECT_EQ(w->GetNode(1), node);
}

TEST(ModelNodeMap, InstanceTerminalsInCellOrder) {
    CCircuit sym;
    sym.m_strCellName = "sym";
    AddTerminal(sym, {0, 10}, "A");
    AddElement(sym, ViewKind::Schema, EditMode::Terminal, {50, 50}); // not of the symbol
    AddElement(sym, ViewKind::Symbol, EditMode::Property, {1, 1}, "w");
    AddTerminal(sym, {20, 0}, "B");

    CCircuit cell;
    // Only terminals of the bound cell's symbol view count, in cell order, placed by the
    // instance's R90 at (100, 0). A at (0, 10) lands at (100 - 10, 0) = (90, 0), and B at (20, 0)
    // lands at (100, 20).
    CCirvoElement* inst = AddInstance(cell, &sym, {100, 0}, "R90");
    AddElement(cell, ViewKind::Symbol, EditMode::Terminal, {0, 0});  // registers nothing
    AddInstance(cell, &sym, {500, 500})->m_nView = ViewKind::Symbol; // nor does this
    AddInstance(cell, nullptr, {700, 700});                          // nor an unbound one
    cell.BuildNodes();
    EXPECT_EQ(cell.m_mapNodes.Keys().size(), 2);
    ASSERT_EQ(inst->GetNodeCount(), 2);
    EXPECT_EQ(inst->GetNode(0)->GetPos(), QPoint(90, 0));
    EXPECT_EQ(inst->GetNode(1)->GetPos(), QPoint(100, 20));
    EXPECT_EQ(inst->GetNode(0)->GetWireCount(), 0);

    // A rebuild starts from scratch.
    cell.BuildNodes();
    EXPECT_EQ(inst->GetNodeCount(), 2);
    // A count of 1 shows the second build did not add to the nodes of the first.
    EXPECT_EQ(inst->GetNode(0)->GetCount(), 1);
}

TEST(ModelNodeMap, ElementNodesGrowPastTwoInOrderAndCopyWhole) {
    CCirvoNode nodes[5];
    ElementNodes held;
    for (CCirvoNode& node : nodes)
        held.push_back(&node);
    ASSERT_EQ(held.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(held[i], &nodes[i]);

    // The copy is taken before held is reassigned, and it keeps all five entries afterwards.
    const ElementNodes copy = held;
    held = {&nodes[4], &nodes[3]};
    EXPECT_EQ(std::vector<CCirvoNode*>(held.begin(), held.end()),
              std::vector<CCirvoNode*>({&nodes[4], &nodes[3]}));
    EXPECT_EQ(std::vector<CCirvoNode*>(copy.begin(), copy.end()),
              std::vector<CCirvoNode*>({&nodes[0], &nodes[1], &nodes[2], &nodes[3], &nodes[4]}));

    held.clear();
    EXPECT_TRUE(held.empty());
    held.push_back(&nodes[2]);
    EXPECT_EQ(held.size(), 1);
    EXPECT_EQ(held[0], &nodes[2]);
}

} // namespace model
