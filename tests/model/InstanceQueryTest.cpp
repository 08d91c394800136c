/*
 * Checks how an instance, bound through m_pCell to a symbol cell, answers queries about that cell:
 * property values with defaults and options, property order, netlist specifiers, option keys and
 * terminal priorities. MosCell supplies a symbol with three properties, four netlist specifiers
 * whose formats differ partly in case, and two terminals. The out-of-range indexes and the unbound
 * element tried here give zero or an empty text.
 */
#include "tests/model/ModelFixtures.h"

#include "model/CCircuit.h"

#include <gtest/gtest.h>

namespace model {

namespace {

struct MosCell {
    CCircuit cell;
    MosCell() {
        cell.m_strCellName = "nch";
        // List order w, l, m; sorted order by x then y: m (0,10), l (0,40), w (30,0).
        AddElement(cell, ViewKind::Symbol, EditMode::Property, {30, 0}, "w", "1u");
        AddElement(cell, ViewKind::Symbol, EditMode::Property, {0, 40}, "l", "0.5u");
        AddElement(cell, ViewKind::Symbol, EditMode::Property, {0, 10}, "m", "");
        AddElement(cell, ViewKind::Symbol, EditMode::Netlist, {0, 0}, "spice", "M$name? a");
        AddElement(cell, ViewKind::Symbol, EditMode::Netlist, {0, 0}, "SPICE", "M b");
        AddElement(cell, ViewKind::Symbol, EditMode::Netlist, {0, 0}, "primitive", "p");
        AddElement(cell, ViewKind::Symbol, EditMode::Netlist, {0, 0}, "Primitive", "q");
        AddTerminal(cell, {0, 0}, "D", "inout");
        AddTerminal(cell, {0, 20}, "G", "input");
    }
};

} // namespace

TEST(ModelInstance, PropertyValuesWithDefaults) {
    MosCell mos;
    CCircuit top;
    CCirvoElement* m1 = AddInstance(top, &mos.cell, {0, 0});
    // BindProperties takes option "-w" as w's value and ignores "-x", which matches no property of
    // the cell.
    m1->SetOption("-w", "2u");
    m1->SetOption("-x", "stray");
    m1->BindProperties();
    EXPECT_EQ(m1->m_mapPropValues.value("w"), "2u");
    EXPECT_TRUE(m1->m_mapPropValues.contains("l"));
    EXPECT_FALSE(m1->m_mapPropValues.contains("x"));

    const struct {
        QString reference;
        QString value;
    } cases[] = {{"$w", "2u"}, {"$l", "0.5u"},  {"$m", ""},
                 {"$W", "W"},  {"$xyz", "xyz"}, {"#w", "2u"}};
    // A reference's first character is dropped, whatever it is, and the rest is matched with case.
    // So "#w" finds w, while "$W" and "$xyz" match nothing and come back as "W" and "xyz".
    for (const auto& c : cases)
        EXPECT_EQ(m1->GetPropertyValue(c.reference), c.value) << c.reference.toStdString();

    // SetPropertyValue returns false for a name the cell lacks, and l keeps the value set before.
    EXPECT_TRUE(m1->SetPropertyValue("$l", "3u"));
    EXPECT_FALSE(m1->SetPropertyValue("$L", "4u"));
    EXPECT_EQ(m1->GetPropertyValue("$l"), "3u");
    EXPECT_TRUE(m1->SetPropertyValue("$w", ""));
    EXPECT_EQ(m1->GetPropertyValue("$w"), "1u") << "an empty value falls back to the default";
}

TEST(ModelInstance, SortedProperties) {
    MosCell mos;
    CCircuit top;
    CCirvoElement* m1 = AddInstance(top, &mos.cell, {0, 0});
    m1->SetOption("-w", "2u");
    m1->BindProperties();
    // The count covers the cell's three properties; index 3, one past the end, and index -1 both
    // give an empty text.
    EXPECT_EQ(m1->GetPropertyCount(), 3);
    const QStringList names{m1->GetPropertyNameAt(0), m1->GetPropertyNameAt(1),
                            m1->GetPropertyNameAt(2), m1->GetPropertyNameAt(3)};
    EXPECT_EQ(names, QStringList({"m", "l", "w", ""}));
    EXPECT_EQ(m1->GetPropertyDefaultAt(1), "0.5u");
    EXPECT_EQ(m1->GetPropertyValueAt(2), "2u");
    EXPECT_EQ(m1->GetPropertyValueAt(1), "0.5u");
    EXPECT_EQ(m1->GetPropertyValueAt(-1), "");

    // Properties on one point keep their list order.
    CCircuit tie;
    AddElement(tie, ViewKind::Symbol, EditMode::Property, {5, 5}, "b");
    AddElement(tie, ViewKind::Symbol, EditMode::Property, {5, 5}, "a");
    // At equal x, c comes first by its smaller y.
    AddElement(tie, ViewKind::Symbol, EditMode::Property, {5, 4}, "c");
    CCirvoElement* t = AddInstance(top, &tie, {0, 0});
    EXPECT_EQ(t->GetPropertyNameAt(0), "c");
    EXPECT_EQ(t->GetPropertyNameAt(1), "b");
    EXPECT_EQ(t->GetPropertyNameAt(2), "a");
}

TEST(ModelInstance, NetlistSpecifiers) {
    MosCell mos;
    CCircuit top;
    CCirvoElement* m1 = AddInstance(top, &mos.cell, {0, 0});
    const struct {
        QString format;
        int count;
    } cases[] = {{"Spice", 3}, {"cdl", 1}, {"", 4}, {"primitive", 2}, {"PRIMITIVE", 2}};
    // The empty format counts all four specifiers. "cdl", which no specifier names, still counts
    // one, and "primitive" finds two under either spelling.
    for (const auto& c : cases)
        EXPECT_EQ(m1->CountNetlistSpecs(c.format), c.count) << c.format.toStdString();
    // Specifier indexes follow the cell's list order, so index 1 is the SPICE entry and index 4
    // gives an empty text.
    EXPECT_EQ(m1->GetNetlistSpecFormat(1), "SPICE");
    EXPECT_EQ(m1->GetNetlistSpecText(0), "M$name? a");
    EXPECT_EQ(m1->GetNetlistSpecText(4), "");

    CCirvoElement unbound;
    EXPECT_EQ(unbound.CountNetlistSpecs(""), 0);
    EXPECT_EQ(unbound.GetPropertyCount(), 0);
    EXPECT_EQ(unbound.GetTerminalName(0), "");
    // With no cell, the reference still loses its first character and comes back as "w".
    EXPECT_EQ(unbound.GetPropertyValue("$w"), "w");
}

// A lone "-" gives the empty key, and a repeated "-W" replaces the earlier value, leaving two
// entries.
TEST(ModelInstance, OptionKeysLoseTheirFirstCharacter) {
    CCirvoElement e;
    e.SetOption("-W", "2u");
    e.SetOption("-", "x");
    e.SetOption("-W", "3u");
    EXPECT_EQ(e.m_mapOptions.value("W"), "3u");
    EXPECT_TRUE(e.m_mapOptions.contains(""));
    EXPECT_EQ(e.m_mapOptions.size(), 2);
}

// A terminal's priority is its own value. When that is empty, it is looked up by following m_pCell
// into the pin cell, here two cells deep to "input". An unbound terminal with no value has none.
TEST(ModelInstance, TerminalNamesAndPriorities) {
    CCircuit input;
    AddTerminal(input, {0, 0}, "pin", "input");
    CCircuit bare;
    AddTerminal(bare, {0, 0}, "pin", "", &input);

    CCircuit sym;
    AddTerminal(sym, {0, 0}, "A", "", &bare); // two levels down to "input"
    AddTerminal(sym, {0, 10}, "VDD", "global", nullptr);
    AddTerminal(sym, {0, 20}, "Y", "", nullptr); // unbound, no priority

    CCircuit top;
    CCirvoElement* inst = AddInstance(top, &sym, {0, 0});
    EXPECT_EQ(inst->GetTerminalCount(), 3);
    EXPECT_EQ(inst->GetTerminalName(0), "A");
    EXPECT_EQ(inst->GetTerminalName(3), "");
    const QString priorities[] = {"input", "global", "", ""};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(inst->GetTerminalPriority(i), priorities[i]) << i;
}

// x and y each point at the other's cell, and z at its own, so following pins would loop; both
// lookups end with an empty priority.
TEST(ModelInstance, TerminalPriorityCycleEndsEmpty) {
    CCircuit a, b;
    CCirvoElement* ta = AddTerminal(a, {0, 0}, "x", "");
    CCirvoElement* tb = AddTerminal(b, {0, 0}, "y", "");
    ta->m_pCell = &b;
    tb->m_pCell = &a;
    CCirvoElement* self = AddTerminal(a, {0, 10}, "z", "");
    self->m_pCell = &a; // refers to its own cell

    CCircuit top;
    CCirvoElement* inst = AddInstance(top, &a, {0, 0});
    EXPECT_EQ(inst->GetTerminalPriority(0), "");
    EXPECT_EQ(inst->GetTerminalPriority(1), "");
}

} // namespace model
