/*
 * Checks that UndoRing snapshots restore a large cell exactly, whatever edits came after them.
 * Fill stores the opened cell in every slot, Store replaces one slot, Slot reads a snapshot and
 * Restore writes one back into the cell. Rebind and References deal with the cell that instances
 * point to. States are compared through Describe, which turns a cell, an element or a snapshot
 * into text over the same members, so a mismatch shows which member differs.
 */
#include "tests/model/ModelFixtures.h"

#include "model/UndoRing.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

namespace model {

namespace {

// Every member an undo snapshot keeps, written out so that states compare as texts.
QString Describe(const CCirvoElement& e) {
    // The bound cell is written by its name, or '-' when there is none, so rebinding an element to
    // another cell changes its text.
    QStringList parts{
        QString::number(e.m_nView),
        QString::number(e.m_nKind),
        QStringLiteral("%1,%2").arg(e.m_pt1.x()).arg(e.m_pt1.y()),
        QStringLiteral("%1,%2").arg(e.m_pt2.x()).arg(e.m_pt2.y()),
        QStringLiteral("%1,%2").arg(e.m_ptOrigin.x()).arg(e.m_ptOrigin.y()),
        QStringLiteral("a%1/%2").arg(e.m_nStartAngle).arg(e.m_nExtent),
        QStringLiteral("o%1/%2/%3").arg(e.m_nAnchor).arg(e.m_nRotation).arg(e.m_bMirror),
        QStringLiteral("s%1").arg(e.m_nSelect),
        e.m_strText,
        e.m_strName,
        e.GetValue(),
        e.m_pCell ? e.m_pCell->m_strCellName : QStringLiteral("-")};
    // Options and property values get different prefixes, so an entry moved from one map to the
    // other still changes the text.
    for (const auto& [key, value] : e.m_mapOptions)
        parts << QStringLiteral("-%1=%2").arg(key, value);
    for (const auto& [key, value] : e.m_mapPropValues)
        parts << QStringLiteral("+%1=%2").arg(key, value);
    return parts.join(QChar('|'));
}

QStringList Describe(const CCircuit& cell) {
    QStringList out{cell.m_strPathName};
    for (const auto& e : cell.m_listElements)
        out << Describe(*e);
    return out;
}

QStringList Describe(const CircuitSnapshot& snapshot) {
    QStringList out{snapshot.m_strPathName};
    // The snapshot is walked in place through ForEachElement, so it is compared without being
    // restored into a cell.
    snapshot.ForEachElement([&](const CCirvoElement& e) { out << Describe(e); });
    return out;
}

CCirvoElement& At(CCircuit& cell, int i) {
    // No bounds check: i must be below the list's size.
    return **std::next(cell.m_listElements.begin(), i);
}

class UndoRingTest : public ::testing::Test {
protected:
    // A cell of 700 wires and instances, enough for many runs of shared copies.
    UndoRingTest() {
        inv.m_strCellName = "inv";
        nand.m_strCellName = "nand";
        cell.m_strPathName = "/w/big.trz";
        for (int i = 0; i < 700; ++i)
            i % 7 == 0 ? (void)AddInstance(cell, &inv, {i * 10, 0})
                       : (void)AddWire(cell, {i * 10, 0}, {i * 10, 20});
    }
    CCircuit inv, nand, cell;
};

TEST_F(UndoRingTest, EverySlotRestoresTheStateItWasTakenFromAfterLaterEdits) {
    // Each edit changes one member or the list's shape. The ASSERT after it makes sure the text
    // really changed, so no slot is compared against a state identical to its neighbour's.
    const std::pair<const char*, std::function<void(CCircuit&)>> edits[] = {
        {"move one wire", [](CCircuit& c) { At(c, 350).Offset(0, 10); }},
        {"delete in the middle",
         [](CCircuit& c) { c.m_listElements.erase(std::next(c.m_listElements.begin(), 200)); }},
        {"insert at the head",
         [](CCircuit& c) {
             c.m_listElements.push_front(std::make_unique<CCirvoElement>(*c.m_listElements.back()));
         }},
        {"text", [](CCircuit& c) { At(c, 7).m_strText = "changed"; }},
        {"name", [](CCircuit& c) { At(c, 8).m_strName = "changed"; }},
        {"value", [](CCircuit& c) { At(c, 9).SetValue("changed"); }},
        {"option", [](CCircuit& c) { At(c, 21).SetOption("w", "2u"); }},
        {"property value", [](CCircuit& c) { At(c, 28).m_mapPropValues.SetAt("w", "3u"); }},
        {"rotation", [](CCircuit& c) { At(c, 35).Rotate(); }},
        {"mirror", [](CCircuit& c) { At(c, 36).ToggleMirror(); }},
        {"origin", [](CCircuit& c) { At(c, 42).m_ptOrigin += QPoint(10, 0); }},
        {"second point", [](CCircuit& c) { At(c, 40).m_pt2 += QPoint(0, 10); }},
        {"arc start", [](CCircuit& c) { At(c, 41).m_nStartAngle = 90; }},
        {"arc extent", [](CCircuit& c) { At(c, 47).m_nExtent = 45; }},
        {"text anchor", [](CCircuit& c) { At(c, 43).m_nAnchor = 5; }},
        {"stretch selection", [](CCircuit& c) { At(c, 44).m_nSelect = 2; }},
        {"kind", [](CCircuit& c) { At(c, 45).m_nKind = EditMode::Text; }},
        {"view", [](CCircuit& c) { At(c, 46).m_nView = ViewKind::Symbol; }},
        {"rebind an instance", [this](CCircuit& c) { At(c, 14).m_pCell = &nand; }},
        {"select every element", [](CCircuit& c) { c.SelectAllInView(ViewKind::Schema); }},
        {"one element replaced by a copy at the tail",
         [](CCircuit& c) {
             auto it = std::next(c.m_listElements.begin(), 500);
             c.m_listElements.push_back(std::make_unique<CCirvoElement>(**it));
             c.m_listElements.erase(it);
         }},
        {"new identity", [](CCircuit& c) { c.m_strPathName = "/w/renamed.trz"; }},
        {"delete everything", [](CCircuit& c) { c.m_listElements.clear(); }},
    };
    // The twenty-three edits go to slots 1 to 23 of 32, which leaves slots 24 to 31 as Fill left
    // them.
    UndoRing ring(32);
    ring.Fill(cell);
    std::vector<QStringList> states{Describe(cell)};
    int slot = 0;
    for (const auto& [what, edit] : edits) {
        edit(cell);
        ring.Store(++slot, cell);
        states.push_back(Describe(cell));
        ASSERT_NE(states.back(), states[states.size() - 2]) << what;
    }
    for (int i = 0; i <= slot; ++i)
        EXPECT_EQ(Describe(ring.Slot(i)), states[i]) << "slot " << i;
    EXPECT_EQ(Describe(ring.Slot(31)), states[0]) << "slots filled at opening";

    // Restoring out of order, editing a restored state and storing it leave the others alone.
    for (const int i : {3, 0, slot, 5, 5, 1}) {
        ring.Restore(i, cell);
        EXPECT_EQ(Describe(cell), states[i]) << "slot " << i;
        cell.SelectAllInView(ViewKind::Schema);
        AddWire(cell, {-5, -5}, {5, 5});
        ring.Store(30, cell);
        EXPECT_EQ(Describe(ring.Slot(30)), Describe(cell));
    }
    for (int i = 0; i <= slot; ++i)
        EXPECT_EQ(Describe(ring.Slot(i)), states[i]) << "slot " << i;
}

// Both slots are filled from the opened cell. After slot 0 is restored and the cell is edited in
// place, neither snapshot may follow those edits.
TEST_F(UndoRingTest, ASnapshotIsNotChangedByEditingTheRestoredCell) {
    UndoRing ring(2);
    ring.Fill(cell);
    const QStringList opened = Describe(cell);
    ring.Restore(0, cell);
    At(cell, 1).m_pt1 = {-1, -1};
    At(cell, 0).SetOption("l", "9u");
    cell.m_listElements.pop_back();
    EXPECT_EQ(Describe(ring.Slot(0)), opened);
    EXPECT_EQ(Describe(ring.Slot(1)), opened);
}

// Element 0 is an instance of inv. After Rebind, neither the untouched slots 0 and 2 nor the
// stored slot 1 refers to inv, and every restore binds the instance to nand.
TEST_F(UndoRingTest, RebindingMovesEverySnapshotToTheNewCell) {
    UndoRing ring(3);
    ring.Fill(cell);
    At(cell, 0).Offset(10, 0);
    ring.Store(1, cell);
    EXPECT_TRUE(ring.References(&inv));
    EXPECT_FALSE(ring.References(&nand));
    ring.Rebind(&inv, &nand);
    EXPECT_FALSE(ring.References(&inv));
    for (int slot : {0, 1, 2}) {
        ring.Restore(slot, cell);
        EXPECT_EQ(At(cell, 0).m_pCell, &nand) << "slot " << slot;
    }
}

} // namespace

} // namespace model
