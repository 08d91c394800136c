#include "tests/netlist/NamingSupport.h"

#include <gtest/gtest.h>

namespace {

// "format|template" per entry of every instance, in list order; working lines must equal the
// templates right after the build.
std::vector<QStringList> EntriesOf(const model::CCircuit& cell) {
    std::vector<QStringList> all;
    for (const auto& e : cell.m_listElements) {
        if (e->m_nKind != model::EditMode::Icon)
            continue;
        QStringList entries;
        for (int k = 0; k < e->GetNetLineCount(); ++k) {
            EXPECT_EQ(e->GetNetLine(k), e->GetNetTemplate(k));
            entries << e->GetNetFormat(k) + "|" + e->GetNetTemplate(k);
        }
        all.push_back(entries);
    }
    return all;
}

} // namespace

TEST(NamingInstanceLines, SpecifiersOrDefaultLinePerFormat) {
    const QString childNand2 = "Child|X$name? $A $B $Y nand2 W='2u'";
    const QString childNand2Quoted = "Child|X$name? $A $B $Y nand2 W='x'";
    const struct {
        int format;
        std::vector<QStringList> entries; // multi, sponly, nothing, nand2, net_name, nand2
    } cases[] = {
        {0,
         {{"SPICE|S1 $A", "primitive|P1"},
          {"spice|R$name? $A 0 1k"},
          {},
          {childNand2},
          {"primitive|*port"},
          {childNand2Quoted}}},
        {1,
         {{"primitive|P1", "Cdl|C1 $A"},
          {"Child|X$name? $A sponly"},
          {},
          {childNand2},
          {"primitive|*port"},
          {childNand2Quoted}}},
        {2,
         {{"primitive|P1", "verilog|V1"},
          {"Child|sponly U$name? (.A($A));"},
          {},
          {"Child|nand2 U$name? (.A($A), .B($B), .Y($Y));"},
          {"primitive|*port"},
          {"Child|nand2 U$name? (.A($A), .B($B), .Y($Y));"}}},
        {3,
         {{"primitive|P1", "edif2|E1"},
          {"Child|X$name? $A sponly"},
          {},
          {childNand2},
          {"primitive|*port"},
          {childNand2Quoted}}},
    };
    for (const auto& c : cases) {
        NamingEnvironment env;
        NamingCells cells;
        model::CCircuit& top = cells["lines_top"];
        top.BuildInstanceLines(c.format);
        EXPECT_EQ(EntriesOf(top), c.entries) << "format " << c.format;
    }
}

TEST(NamingInstanceLines, VerilogInstanceHeader) {
    const struct {
        QString header;
        QString line;
    } cases[] = {
        {"U", "nand2 U$name? (.A($A), .B($B), .Y($Y));"},
        {"I \t", "nand2 I$name? (.A($A), .B($B), .Y($Y));"},
        {"", "nand2 $name? (.A($A), .B($B), .Y($Y));"},
    };
    for (const auto& c : cases) {
        NamingEnvironment env;
        env.settings().InstanceHeader = c.header;
        NamingCells cells;
        model::CCircuit& top = cells["lines_top"];
        top.BuildInstanceLines(2);
        EXPECT_EQ(EntriesOf(top)[3], QStringList({"Child|" + c.line}));
    }
}

TEST(NamingInstanceLines, BusTerminalsGiveTheirBaseAsVerilogPort) {
    NamingEnvironment env;
    NamingCells cells;
    model::CCircuit top;
    auto reg = std::make_unique<model::CCirvoElement>();
    reg->m_nKind = model::EditMode::Icon;
    reg->m_pCell = &cells["reg4"];
    top.m_listElements.push_back(std::move(reg));
    top.BuildNodes();
    top.BuildInstanceLines(2);
    EXPECT_EQ(EntriesOf(top)[0], QStringList({"Child|reg4 U$name? (.D($D[3:0]), .CK($CK));"}));
    top.BuildInstanceLines(0);
    EXPECT_EQ(EntriesOf(top)[0], QStringList({"Child|X$name? $D[3:0] $CK reg4"}));
}

TEST(NamingInstanceLines, ARunReplacesTheEntriesOfTheLastOne) {
    NamingEnvironment env;
    NamingCells cells;
    model::CCircuit& top = cells["lines_top"];
    top.BuildInstanceLines(0);
    top.BuildInstanceLines(1);
    EXPECT_EQ(EntriesOf(top)[0], QStringList({"primitive|P1", "Cdl|C1 $A"}));
}
