/*
 * Tests symbol generation, port detection and selection by name. ModelSymbol adds the test library
 * to the app context's library paths, points the caller at the design folder and loads cells on
 * demand. InstanceOf finds a loaded instance by its cell name, and SymbolRecords serializes the
 * cell to memory and keeps the "Symbol" lines. The select-by-name tests instead build wires or
 * instances in memory, give them net names or netlist lines, and compare the names of the selected
 * elements.
 */
#include "tests/model/EditFixtures.h"

#include "model/AppContext.h"
#include "model/CellLoader.h"
#include "model/CellSearch.h"
#include "platform/core/ScriptedMessages.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace model {

// The cell "rc" of data/edit/design, bound to the pin cells of data/edit/lib.
class ModelSymbol : public ::testing::Test {
protected:
    ModelSymbol() : m_boxes(messages) {
        m_app.context().libPathSets.Append(
            LibPathSet("lib", {QStringLiteral(TEST_DATA_DIR "/edit/lib/")}));
        CellSearch::SetPathName(m_caller, QStringLiteral(TEST_DATA_DIR "/edit/design/top.trz"));
    }

    CCircuit& Load(const QString& name) { return *CellLoader::LoadCellTree(m_caller, name, 1); }

    // Returns the first instance bound to a cell of that name, skipping elements with no bound
    // cell.
    CCirvoElement* InstanceOf(CCircuit& cell, const QString& cellName) {
        for (const auto& e : cell.m_listElements)
            if (e->m_nKind == EditMode::Icon && e->m_pCell && e->m_pCell->m_strCellName == cellName)
                return e.get();
        return nullptr;
    }

    // The cell is serialized into an in-memory buffer, and only the lines starting with "Symbol"
    // are kept, in file order.
    QStringList SymbolRecords(const CCircuit& cell) {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        EXPECT_TRUE(cell.Serialize(file));
        QStringList records;
        for (const QString& line : QString::fromUtf8(file.data()).split('\n'))
            if (line.startsWith("Symbol"))
                records << line;
        return records;
    }

    platform::ScriptedMessages messages;

private:
    ScopedAppContext m_app;
    platform::ScopedMessageService m_boxes;
    CCircuit m_caller;
};

TEST_F(ModelSymbol, PortsAreExactlyPrimitiveInputsOutputsAndInouts) {
    CCircuit& rc = Load("rc");
    const struct {
        const char* cell;
        bool port;
    } cases[] = {{"input", true},       {"output", true},      {"res", false},
                 {"label_caps", false}, {"input_caps", false}, {"name_net", false}};
    for (const auto& c : cases) {
        const CCirvoElement* e = InstanceOf(rc, c.cell);
        ASSERT_NE(e, nullptr) << c.cell;
        EXPECT_EQ(CCircuit::IsPortInstance(*e), c.port) << c.cell;
    }
    // CountPorts agrees with the per-instance check: only input and output count.
    EXPECT_EQ(rc.CountPorts(), 2);
    EXPECT_FALSE(messages.hadUnexpected());
}

TEST_F(ModelSymbol, TerminalsKeepThePortsArrangementAtAThird) {
    CCircuit& rc = Load("rc");
    // Drawn boxes of the two ports spanning (0, 0, 100, 100); the output at (95, 40).
    for (const char* port : {"input", "output"}) {
        InstanceOf(rc, port)->m_pt1 = {1, 1};
        InstanceOf(rc, port)->m_pt2 = {99, 99};
    }
    InstanceOf(rc, "output")->m_ptOrigin = {95, 40};
    // res is selected to show that GenerateSymbol replaces the selection: afterwards only the two
    // port instances are selected.
    InstanceOf(rc, "res")->m_nSelect = 1;

    rc.GenerateSymbol();

    // A rectangle, one terminal per port named after the port, and a name property placed below
    // the rectangle's centre, at x = 0 and 11 units under its bottom edge of 40.
    EXPECT_EQ(SymbolRecords(rc), (QStringList{
                                     "Symbol Rect {-30 -20} {30 40} ",
                                     "Symbol Terminal input {-20 -20} R0  -name {IN}",
                                     "Symbol Terminal output {20 0} R90  -name {OUT}",
                                     "Symbol Property {0 51} name {}",
                                 }));
    QStringList selected;
    for (const auto& e : rc.m_listElements)
        if (e->IsSelected())
            selected << e->m_pCell->m_strCellName;
    EXPECT_EQ(selected, (QStringList{"input", "output"}));

    // The list ends with the input terminal, the output terminal and the property, so the third
    // element from the end is the input terminal. It is bound to the cached "input" cell and
    // carries its name both as an option and as the $name property.
    const CCirvoElement& terminal = **std::prev(rc.m_listElements.end(), 3);
    EXPECT_EQ(terminal.m_pCell, app().cellCache.Lookup("input"));
    EXPECT_EQ(terminal.m_mapOptions.value("name"), "IN");
    EXPECT_EQ(terminal.GetPropertyValue("$name"), "IN");
    EXPECT_EQ(rc.m_listElements.back()->m_nAnchor, TextAnchor::UpperLeft);
    EXPECT_FALSE(messages.hadUnexpected());
}

TEST_F(ModelSymbol, WithoutPortsOnlyTheNameProperty) {
    const struct {
        bool withLine;
        QPoint at;
    } cases[] = {{false, {0, 10}}, {true, {20, 31}}};
    // Only the name property is added, in the symbol view, and the selected schematic line is
    // cleared. With the symbol line (0,0)-(40,20) the property lands centred under it at (20,31);
    // with no symbol shapes it goes to (0,10).
    for (const auto& c : cases) {
        CCircuit cell;
        AddShape(cell, ViewKind::Schema, EditMode::Line, {0, 0}, {100, 100}, 1);
        if (c.withLine)
            AddShape(cell, ViewKind::Symbol, EditMode::Line, {0, 0}, {40, 20});
        cell.GenerateSymbol();
        ASSERT_EQ(cell.m_listElements.size(), c.withLine ? 3u : 2u);
        const CCirvoElement& property = *cell.m_listElements.back();
        EXPECT_EQ(property.m_nKind, EditMode::Property);
        EXPECT_EQ(property.m_nView, ViewKind::Symbol);
        EXPECT_EQ(property.m_strName, "name");
        EXPECT_EQ(property.m_ptOrigin, c.at);
        EXPECT_EQ(cell.CountSelected(ViewKind::Schema), 0);
    }
}

namespace {

// A horizontal wire ten units long at height y. The view is set after AddWire, and the name lets
// SelectedNames report the wire.
CCirvoElement* AddNetWire(CCircuit& cell, int y, const QString& name, int view = ViewKind::Schema) {
    CCirvoElement* wire = AddWire(cell, {0, y}, {10, y});
    wire->m_nView = view;
    wire->m_strName = name;
    return wire;
}

QStringList SelectedNames(const CCircuit& cell) {
    QStringList names;
    for (const auto& e : cell.m_listElements)
        if (e->IsSelected())
            names << e->m_strName;
    return names;
}

} // namespace

TEST(ModelSelectByName, WiresByNetName) {
    const struct {
        const char* name;
        int match;
        bool ignoreCase;
        QStringList selected;
        LogicalRect repaint;
    } cases[] = {
        {"OUT", 0, false, {"OUT"}, {-1, 19, 11, 21}},
        {"out", 0, true, {"OUT"}, {-1, 19, 11, 21}},
        {"out", 0, false, {}, {}},
        {"OUT", 1, true, {"OUT", "out_b"}, {-1, 19, 11, 31}},
        {"U", 1, false, {"OUT"}, {-1, 19, 11, 21}},
        {"OUT", 2, false, {}, {}},
    };
    for (const auto& c : cases) {
        CCircuit cell;
        AddNetWire(cell, 10, "IN");
        AddNetWire(cell, 20, "OUT");
        AddNetWire(cell, 30, "out_b");
        AddNetWire(cell, 40, "OUT", ViewKind::Symbol);
        // Nodes are built first so that each wire's two ends exist, and both ends then get the
        // wire's own name as their net.
        cell.BuildNodes();
        for (const auto& e : cell.m_listElements)
            for (int i = 0; i < 2; ++i)
                e->GetNode(i)->SetNetName(e->m_strName);
        // Match 0 compares whole names and match 1 looks for a part, so "U" finds OUT but not
        // out_b unless case is ignored. Match 2 selects nothing here. Two wires give a box
        // spanning y 20..30 widened by one, and the symbol-view OUT wire is never selected.
        EXPECT_EQ(cell.SelectWiresByNet(ViewKind::Schema, c.name, c.match, c.ignoreCase), c.repaint)
            << c.name << " " << c.match;
        EXPECT_EQ(SelectedNames(cell), c.selected) << c.name << " " << c.match;
    }
}

TEST(ModelSelectByName, SelectionGrowsAndSkipsWiresWithoutNodes) {
    CCircuit cell;
    CCirvoElement* named = AddNetWire(cell, 0, "a");
    cell.BuildNodes();
    named->GetNode(0)->SetNetName("A");
    AddNetWire(cell, 50, "fresh");
    CCirvoElement* kept = AddShape(cell, ViewKind::Schema, EditMode::Line, {0, 0}, {1, 1}, 1);
    kept->m_strName = "line";
    // The wire added after BuildNodes has no node and is skipped even by an empty part match. The
    // line that was already selected stays selected, so the selection grows rather than being
    // replaced.
    cell.SelectWiresByNet(ViewKind::Schema, "", 1, false);
    EXPECT_EQ(SelectedNames(cell), (QStringList{"a", "line"}));
}

TEST(ModelSelectByName, InstancesByNameAndByCell) {
    CCircuit nmos, nmos4, pmos;
    nmos.m_strCellName = "nmos";
    nmos4.m_strCellName = "nmos4";
    pmos.m_strCellName = "pmos";
    const struct {
        const char* name;
        CCircuit* cell;
        QStringList lines;
    } instances[] = {
        {"i1", &nmos, {"X1 a b"}}, {"i2", &nmos4, {"X12 c"}}, {"i3", &pmos, {"M1 d", "C1 e"}},
        {"i4", &pmos, {}},         {"i5", nullptr, {"X1 f"}},
    };
    const struct {
        bool byCell;
        const char* name;
        int match;
        bool ignoreCase;
        QStringList selected;
    } cases[] = {
        {false, "X1", 0, false, {"i1", "i5"}},
        {false, "x1", 0, false, {}},
        {false, "x1", 0, true, {"i1", "i5"}},
        {false, "C1", 0, false, {"i3"}},
        {false, "X", 1, false, {"i1", "i2", "i5"}},
        {false, "1 ", 1, false, {"i1", "i3", "i5"}},
        {false, "1 C", 1, false, {"i3"}},
        {false, "", 1, false, {"i1", "i2", "i3", "i5"}},
        {true, "nmos", 1, false, {"i1", "i2"}},
        {true, "nmos", 0, false, {"i1"}},
        {true, "NMOS4", 0, true, {"i2"}},
        {true, "os", 1, false, {"i1", "i2", "i3", "i4"}},
    };
    for (const auto& c : cases) {
        CCircuit top;
        for (const auto& i : instances) {
            CCirvoElement* e = AddInstance(top, i.cell, {0, 0});
            e->m_strName = i.name;
            for (int k = 0; k < i.lines.size(); ++k) {
                e->SetNetFormat(k, "spice");
                e->SetNetLine(k, i.lines[k]);
            }
        }
        // By name, only instances with netlist lines can match. Exact matching takes each line's
        // first word, so "X1" finds i1 and i5 but not X12. Part matching also finds "1 C" in i3,
        // whose two lines start M1 and C1. By cell, i5 has no cell and never matches, while i4,
        // which has no lines, is found through pmos.
        if (c.byCell)
            top.SelectInstancesByCell(ViewKind::Schema, c.name, c.match, c.ignoreCase);
        else
            top.SelectInstancesByName(ViewKind::Schema, c.name, c.match, c.ignoreCase);
        EXPECT_EQ(SelectedNames(top), c.selected) << c.byCell << " '" << c.name << "'";
    }
}

} // namespace model
