/*
 * Tests NameNets, which gives each node of a cell a net name, either from a label's terminal or
 * from the net header and a number. It returns 1, or 0 when a conflict box is cancelled. NetAt
 * reads the net at a point, and ExpectNets checks a list of points against expected names, tagging
 * each failure with the point. Cells come from NamingCells by name. The message stub records boxes
 * and their buttons and is given one answer per box the test expects.
 */
#include "tests/netlist/NamingSupport.h"

#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace {

const QString kConflict =
    QStringLiteral("警告：ノード名の競合が存在しています。\n\n回路図 : conflict\n\nノード : ");

struct Expected {
    int x;
    int y;
    QString net;
};

void ExpectNets(const model::CCircuit& cell, const std::vector<Expected>& expected) {
    for (const Expected& e : expected)
        EXPECT_EQ(NetAt(cell, e.x, e.y), e.net) << "at " << e.x << " " << e.y;
}

} // namespace

TEST(NamingNetNames, AutomaticNumbersFollowTheNodeMapOrder) {
    NamingEnvironment env;
    NamingCells cells;
    model::CCircuit& cell = cells["three_res"];
    // Buckets of the keys: "200 0" 0, "200 40" and "100 40" 6 (newest first), "100 0" 11,
    // "0 0" 13, "0 40" 16.
    const std::vector<Expected> expected{{200, 0, "net_1"}, {200, 40, "net_2"}, {100, 40, "net_3"},
                                         {100, 0, "net_4"}, {0, 0, "net_5"},    {0, 40, "net_6"}};
    // A second run on the same cell numbers the same nodes the same way, so the names do not
    // depend on an earlier run.
    EXPECT_EQ(cell.NameNets(env.settings()), 1);
    ExpectNets(cell, expected);
    EXPECT_EQ(cell.NameNets(env.settings()), 1) << "a second run";
    ExpectNets(cell, expected);
    EXPECT_TRUE(env.messages.shown().empty());
}

TEST(NamingNetNames, HeaderFollowsTheNetlistType) {
    const struct {
        int type;
        QString first;
    } cases[] = {{0, "sp_1"}, {1, "cd_1"}, {2, "cd_1"}, {3, "cd_1"}};
    for (const auto& c : cases) {
        NamingEnvironment env;
        env.settings().SpiceNetHeader = "sp_";
        env.settings().CdlNetHeader = "cd_";
        env.settings().NetlistType = c.type;
        NamingCells cells;
        model::CCircuit& cell = cells["three_res"];
        cell.NameNets(env.settings());
        // Point 200 0 takes the first number, as in the node map order of the previous test.
        EXPECT_EQ(NetAt(cell, 200, 0), c.first) << "type " << c.type;
    }
}

TEST(NamingNetNames, LabelsSpreadAlongWires) {
    NamingEnvironment env;
    NamingCells cells;

    model::CCircuit& chain = cells["chain"];
    EXPECT_EQ(chain.NameNets(env.settings()), 1);
    ExpectNets(chain, {{0, 0, "net_1"}, {0, 40, "OUT"}, {0, 100, "OUT"}, {0, 200, "OUT"}});

    // The label takes net_2, so the numbering skips it.
    model::CCircuit& skip = cells["label_net2"];
    EXPECT_EQ(skip.NameNets(env.settings()), 1);
    // The label takes number 2, so the automatic names go net_1, then net_3.
    ExpectNets(skip, {{100, 0, "net_1"}, {0, 0, "net_3"}, {0, 40, "net_2"}, {100, 40, "net_2"}});

    // Bits of one bus on both ends of a wire are no conflict.
    model::CCircuit& bus = cells["busbits"];
    EXPECT_EQ(bus.NameNets(env.settings()), 1);
    ExpectNets(bus, {{0, 0, "D[0]"}, {100, 0, "D[1]"}});

    // A label whose terminal expands to nothing names its net with the empty string.
    model::CCircuit& empty = cells["emptylabel"];
    EXPECT_EQ(empty.NameNets(env.settings()), 1);
    // Both points of the empty label get the empty string, and the first automatic number still
    // goes to 50 40.
    ExpectNets(empty, {{0, 0, ""}, {50, 0, ""}, {50, 40, "net_1"}});
    EXPECT_TRUE(env.messages.shown().empty());
}

TEST(NamingNetNames, ChainOrderInTheListDoesNotMatter) {
    NamingEnvironment env;
    NamingCells cells;
    model::CCircuit& chain = cells["chain"];
    chain.m_listElements.reverse();
    // Nodes are rebuilt after the reversal, since they come from the element list.
    chain.BuildNodes();
    chain.NameNets(env.settings());
    ExpectNets(chain, {{0, 0, "net_1"}, {0, 40, "OUT"}, {0, 100, "OUT"}, {0, 200, "OUT"}});
}

TEST(NamingNetNames, ConflictingLabelsKeepTheirSidesAfterOk) {
    NamingEnvironment env;
    // One Ok per conflict box; the cell holds two conflicts.
    env.messages.answer(MsgAnswer::Ok);
    env.messages.answer(MsgAnswer::Ok);
    NamingCells cells;
    model::CCircuit& cell = cells["conflict"];
    EXPECT_EQ(cell.NameNets(env.settings()), 1);
    // Each box names both labels, and after Ok each label keeps its own points, as the names below
    // show.
    EXPECT_EQ(env.messages.shownTexts(),
              QStringList({kConflict + "A <-> B", kConflict + "C <-> E"}));
    // The conflict box offers Ok and Cancel.
    EXPECT_EQ(env.messages.shown()[0].buttons, platform::MsgButtons::OkCancel);
    ExpectNets(cell, {{0, 0, "A"},
                      {100, 0, "B"},
                      {0, 200, "C"},
                      {100, 200, "E"},
                      {300, 0, "net_1"},
                      {300, 40, "net_2"}});
}

TEST(NamingNetNames, CancelStopsAskingButFinishesTheNames) {
    NamingEnvironment env;
    env.messages.answer(MsgAnswer::Cancel);
    NamingCells cells;
    model::CCircuit& cell = cells["conflict"];
    // Cancel makes the result 0 and no second box follows, yet naming still finishes for every
    // point.
    EXPECT_EQ(cell.NameNets(env.settings()), 0);
    EXPECT_EQ(env.messages.shownTexts(), QStringList({kConflict + "A <-> B"}));
    // No box was shown beyond the one answered.
    EXPECT_FALSE(env.messages.hadUnexpected());
    // No "%&" marker and no first-pass number (300 40 was net_3 before the final numbering).
    ExpectNets(cell, {{0, 0, "A"},
                      {100, 0, "B"},
                      {0, 200, "C"},
                      {100, 200, "E"},
                      {300, 0, "net_1"},
                      {300, 40, "net_2"}});
}

TEST(NamingNetNames, TwoLabelsOnOnePoint) {
    NamingEnvironment env;
    env.messages.answer(MsgAnswer::Ok);
    NamingCells cells;
    model::CCircuit& cell = cells["twoports"];
    EXPECT_EQ(cell.NameNets(env.settings()), 1);
    EXPECT_EQ(env.messages.shownTexts(),
              QStringList({"Error : 一つの点に２つの端子(ネット名)がついている %&P"}));
    EXPECT_EQ(env.messages.shown()[0].buttons, platform::MsgButtons::Ok);
    ExpectNets(cell, {{0, 0, "Q"}, {50, 0, "Q"}});
}

TEST(NamingNetNames, LabelCellWithoutTerminalsIsSkipped) {
    NamingEnvironment env;
    NamingCells cells;
    model::CCircuit& cell = cells["deadlabel_top"];
    EXPECT_EQ(cell.NameNets(env.settings()), 1);
    // The label cell has no terminals, so it names nothing and both points get automatic numbers.
    ExpectNets(cell, {{0, 0, "net_1"}, {0, 40, "net_2"}});
    EXPECT_TRUE(env.messages.shown().empty());
}

TEST(NamingNetNames, CellWithoutNodes) {
    NamingEnvironment env;
    model::CCircuit cell;
    // A cell with no elements has no nodes, yet naming still returns 1 and shows no box.
    EXPECT_EQ(cell.NameNets(env.settings()), 1);
    EXPECT_TRUE(env.messages.shown().empty());
}
