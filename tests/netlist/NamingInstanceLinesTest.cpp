/*
 * Tests BuildInstanceLines for formats 0 to 3, which gives each icon element of a cell one entry
 * per netlist line, pairing a format name with a template. EntriesOf collects those entries per
 * icon instance in list order. It also checks that each working line still equals its template
 * straight after the build. Every case builds a fresh NamingEnvironment and NamingCells, so no
 * element lines carry over from an earlier build. The cases cover specifier choice per format, the
 * Verilog instance header, bus terminals as Verilog ports, and a second build replacing the first.
 */
#include "tests/netlist/NamingSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// "format|template" per entry of every instance, in list order; working lines must equal the
// templates right after the build.
std::vector<QStringList> EntriesOf(const model::CCircuit& cell) {
    // One QStringList per icon instance; elements of other kinds add nothing, so an index into the
    // result counts icons only.
    std::vector<QStringList> all;
    for (const auto& e : cell.m_listElements) {
        if (e->m_nKind != model::EditMode::Icon)
            continue;
        QStringList entries;
        for (int k = 0; k < e->GetNetLineCount(); ++k) {
            // The check runs inside the helper, so a line that differs from its template fails the
            // calling test but collection goes on.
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
        // Per format the expected data show which specifier an instance takes: format 0 puts the
        // SPICE entry of multi first, 1 keeps the primitive then Cdl, 2 takes verilog and 3 edif2,
        // while net_name keeps its primitive entry in every format.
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
        // The build writes into the elements of the named cell, so each format needs its own
        // environment and cells.
        NamingEnvironment env;
        NamingCells cells;
        model::CCircuit& top = cells["lines_top"];
        top.BuildInstanceLines(c.format, env.settings());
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
        // The header goes in front of $name? in the Verilog line, with trailing blanks and tabs
        // dropped ("I \t" gives "I$name?"); an empty header leaves "$name?" alone.
        env.settings().InstanceHeader = c.header;
        NamingCells cells;
        model::CCircuit& top = cells["lines_top"];
        top.BuildInstanceLines(2, env.settings());
        // Index 3 is the fourth icon of lines_top, the nand2 instance of the first test's cases.
        EXPECT_EQ(EntriesOf(top)[3], QStringList({"Child|" + c.line}));
    }
}

TEST(NamingInstanceLines, BusTerminalsGiveTheirBaseAsVerilogPort) {
    NamingEnvironment env;
    NamingCells cells;
    // A hand-made top holding a single icon of reg4, so index 0 of EntriesOf is that instance.
    model::CCircuit top;
    auto reg = std::make_unique<model::CCirvoElement>();
    reg->m_nKind = model::EditMode::Icon;
    reg->m_pCell = &cells["reg4"];
    top.m_listElements.push_back(std::move(reg));
    // Nodes are built before the lines, as every test here that makes its own top does.
    top.BuildNodes();
    top.BuildInstanceLines(2, env.settings());
    // In format 2 the bus terminal D[3:0] gives the port name D with $D[3:0] as its connection;
    // format 0 keeps $D[3:0] as a positional node.
    EXPECT_EQ(EntriesOf(top)[0], QStringList({"Child|reg4 U$name? (.D($D[3:0]), .CK($CK));"}));
    top.BuildInstanceLines(0, env.settings());
    EXPECT_EQ(EntriesOf(top)[0], QStringList({"Child|X$name? $D[3:0] $CK reg4"}));
}

TEST(NamingInstanceLines, VerilogPortOfTheTerminalsOfOneBus) {
    // Per-bit terminals each gave a port of their base (".a($a[1]), .a($a[0])"), which
    // Verilog tools reject; the bits now go to the port once, highest first.
    const struct {
        QStringList terminals;
        // The ports text goes between the parentheses; missing bits of a bus are filled with a z
        // constant of their width, so g[4] and g[0] leave bits 3 to 1 and give 3'bz, and a
        // repeated scalar gives a single port.
        QString ports;
    } cases[] = {
        {{"A", "B", "Y"}, ".A($A), .B($B), .Y($Y)"},
        {{"d[3:0]", "s[2]"}, ".d($d[3:0]), .s($s[2])"},
        {{"a[1]", "a[0]"}, ".a({$a[1], $a[0] })"},
        {{"d[0]", "ck", "d[2]", "q", "d[1]"}, ".d({$d[2], $d[1], $d[0] }), .ck($ck), .q($q)"},
        {{"e[1]", "e[3:2]"}, ".e({$e[3:2], $e[1] })"},
        {{"g[0]", "g[4]"}, ".g({$g[4], 3'bz, $g[0] })"},
        {{"c", "c"}, ".c($c)"},
        // Bits listed upwards one after another, as the import lists a bus declared [4:6], are
        // the port's bits from its left: they were connected highest first, reversed against
        // the module's [4:6].
        {{"a", "d[4]", "d[5]", "d[6]"}, ".a($a), .d({$d[4], $d[5], $d[6] })"},
        {{"d[0]", "d[2]", "d[1]"}, ".d({$d[2], $d[1], $d[0] })"},
    };
    for (const auto& c : cases) {
        NamingEnvironment env;
        QByteArray symbol;
        // Each terminal becomes one symbol-file line, 20 units apart, so ReadCellFile gives the
        // child one terminal per entry in list order.
        for (int i = 0; i < c.terminals.size(); ++i)
            symbol += QStringLiteral("Symbol Terminal pin {0 %1} R0  -name {%2}\n")
                          .arg(i * 20)
                          .arg(c.terminals[i])
                          .toUtf8();
        // The symbol text is read from memory through a read-only QBuffer.
        QBuffer file(&symbol);
        file.open(QIODevice::ReadOnly);
        model::CCircuit child;
        child.ReadCellFile(file);
        // The name set after reading is the module name that starts the Verilog line.
        child.m_strCellName = "child";
        model::CCircuit top;
        auto instance = std::make_unique<model::CCirvoElement>();
        instance->m_nKind = model::EditMode::Icon;
        instance->m_pCell = &child;
        top.m_listElements.push_back(std::move(instance));
        top.BuildNodes();
        top.BuildInstanceLines(2, env.settings());
        EXPECT_EQ(EntriesOf(top)[0], QStringList({"Child|child U$name? (" + c.ports + ");"}))
            << c.terminals.join(' ').toStdString();
    }
}

TEST(NamingInstanceLines, ARunReplacesTheEntriesOfTheLastOne) {
    NamingEnvironment env;
    NamingCells cells;
    model::CCircuit& top = cells["lines_top"];
    // The format 0 build gives this instance "SPICE|S1 $A" and "primitive|P1"; after the format 1
    // build only that build's two entries remain, in format 1 order.
    top.BuildInstanceLines(0, env.settings());
    top.BuildInstanceLines(1, env.settings());
    EXPECT_EQ(EntriesOf(top)[0], QStringList({"primitive|P1", "Cdl|C1 $A"}));
}
