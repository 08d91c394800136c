/*
 * Tests CCircuit's whole-cell operations: CopyCircuit, copying to and pasting from the application
 * clipboard, and the counting helpers. Cells are built with the fixture helpers AddWire,
 * AddElement and AddInstance, and wires are compared through their coordinate texts.
 */
#include "tests/model/ModelFixtures.h"

#include "model/AppContext.h"
#include "model/CCircuit.h"

#include <gtest/gtest.h>

namespace model {

TEST(ModelCircuit, CopyCircuitReplacesElementsAndKeepsOwnInfo) {
    CCircuit source;
    source.m_strFileName = "inv.trz";
    source.m_strCellName = "inv";
    source.m_strPathName = "/lib/inv.trz";
    source.m_strFolder = "/lib/";
    source.m_mapInfo.SetAt("$EDITOR", "someone");
    for (int i = 0; i < 3; ++i)
        AddWire(source, {0, i * 10}, {10, i * 10}, i == 1 ? 1 : 0);
    source.BuildNodes();

    CCircuit snapshot;
    snapshot.m_mapInfo.SetAt("$MDATE", "2020/01/01");
    snapshot.m_nState = CellState::Ref;
    for (int i = 0; i < 5; ++i)
        AddWire(snapshot, {i, 0}, {i, 5});
    snapshot.BuildNodes();

    // CopyCircuit takes the source's elements and file identity but keeps the target's own info
    // map and state, and leaves the target's node map empty. The copied elements keep their
    // selection values but carry no node links.
    snapshot.CopyCircuit(source);
    EXPECT_EQ(WireTexts(snapshot), WireTexts(source));
    EXPECT_TRUE(snapshot.m_mapNodes.isEmpty());
    EXPECT_EQ(snapshot.m_mapInfo.Keys(), QStringList{"$MDATE"});
    EXPECT_EQ(snapshot.m_nState, CellState::Ref);
    EXPECT_EQ(snapshot.m_strPathName, "/lib/inv.trz");
    EXPECT_EQ(snapshot.m_strFolder, "/lib/");
    EXPECT_EQ(snapshot.m_strCellName, "inv");
    EXPECT_EQ(snapshot.m_strFileName, "inv.trz");
    // Moves to the second wire, the one added with selection 1.
    auto it = snapshot.m_listElements.begin();
    EXPECT_EQ((*++it)->m_nSelect, 1);
    EXPECT_EQ((*it)->GetNodeCount(), 0);
}

TEST(ModelCircuit, ClipboardCopyAndPaste) {
    ScopedAppContext context;
    CCircuit cell;
    AddWire(cell, {0, 0}, {10, 0});
    cell.CopyToClipboard(app().clipboard);
    // Nothing was selected, so the copy left the store empty and the paste below adds nothing.
    EXPECT_TRUE(app().clipboard.IsEmpty());
    cell.PasteClipboard(app().clipboard);
    EXPECT_EQ(cell.m_listElements.size(), 1u);

    AddWire(cell, {0, 10}, {10, 10}, 1);
    AddElement(cell, ViewKind::Symbol, EditMode::Text, {5, 5})->m_nSelect = 2;
    cell.CopyToClipboard(app().clipboard);
    // Only the two selected elements are copied, leaving out the first wire with selection 0.
    ASSERT_EQ(app().clipboard.Elements().size(), 2u);

    CCircuit other;
    other.PasteClipboard(app().clipboard);
    other.PasteClipboard(app().clipboard);
    ASSERT_EQ(other.m_listElements.size(), 4u);
    // Pasted elements keep their selection values and list order, and each paste appends after the
    // previous one.
    EXPECT_EQ(other.m_listElements.front()->m_nSelect, 1);
    EXPECT_EQ(other.m_listElements.back()->m_nSelect, 2);
    EXPECT_EQ(other.m_listElements.back()->m_nView, ViewKind::Symbol);
    // Two independent sets: changing one copy leaves the other.
    other.m_listElements.front()->m_pt1 = QPoint(99, 99);
    EXPECT_EQ(WireTexts(other), QStringList({"99 99 10 10", "0 10 10 10"}));
    EXPECT_EQ(app().clipboard.Elements().size(), 2u);

    // Copying anew empties the store first.
    for (auto& e : cell.m_listElements)
        e->m_nSelect = 0;
    cell.CopyToClipboard(app().clipboard);
    EXPECT_TRUE(app().clipboard.IsEmpty());
}

TEST(ModelCircuit, Counts) {
    CCircuit sym;
    CCircuit cell;
    AddElement(cell, ViewKind::Symbol, EditMode::Terminal, {0, 0});
    AddElement(cell, ViewKind::Symbol, EditMode::Line, {0, 0});
    EXPECT_EQ(cell.CountInView(ViewKind::Schema), 0);
    EXPECT_EQ(cell.CountInView(ViewKind::Symbol), 2);
    // CountInstances counts instance elements in any view, while CountInView counts every element
    // of one view. Moving the second instance to Symbol therefore adds to CountInstances but not
    // to the Schema count.
    EXPECT_EQ(cell.CountInstances(), 0);
    AddInstance(cell, &sym, {0, 0});
    AddInstance(cell, &sym, {0, 0})->m_nView = ViewKind::Symbol;
    EXPECT_EQ(cell.CountInstances(), 2);
    EXPECT_EQ(cell.CountInView(ViewKind::Schema), 1);
}

} // namespace model
