/*
 * Tests CheckSymbolPorts on fixture cells by comparing its return value and the exact message
 * texts it shows against texts built by the helpers below. Report puts a header naming the cell
 * above the per-bit lines. CircuitOnly and SymbolOnly give one line per bit that only one side
 * has, and BusSyntax gives a bus-range message. Each case gets a fresh environment and fresh
 * cells, so answers and rebinding never carry over.
 */
#include "tests/netlist/NamingSupport.h"

#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace {

QString Report(const QString& cell, const QString& lines) {
    return "警告：" + cell + "内において、端子名の不適合があります\n\n" + lines;
}

QString CircuitOnly(const QString& bit) {
    return "Circuit側のみに存在 -> 端子名： " + bit + "\n";
}

// Unlike CircuitOnly, this line has two blanks after the arrow; the texts are compared exactly.
QString SymbolOnly(const QString& bit) {
    return "Symbol側のみに存在 ->  端子名： " + bit + "\n";
}

QString BusSyntax(const QString& name) {
    return "バス記述が不正です  " + name +
           "\n バス記述は、bus_name[m:n]  において、m > n でなければなりません";
}

} // namespace

TEST(PortCheck, ReportsEveryBitOnOneSideOnly) {
    const struct {
        QString cell;
        // 1 goes with no message shown and 0 with at least one message, as the cases pair them.
        int result;
        QStringList shown;
    } cases[] = {
        {"pc_bits", 1, {}},
        {"pc_bus", 1, {}},
        {"pc_twice", 1, {}},
        {"pc_schemaonly", 1, {}},
        {"pc_upper", 1, {}},
        {"pc_case", 0, {Report("pc_case", CircuitOnly("a") + SymbolOnly("A"))}},
        // Symbol lines follow the order of the bit map, not of the terminals.
        {"pc_order",
         0,
         {Report("pc_order", CircuitOnly("z") + SymbolOnly("s4") + SymbolOnly("s5") +
                                 SymbolOnly("s1") + SymbolOnly("s3"))}},
        {"pc_reversed",
         0,
         {BusSyntax("d[0:3]"),
          Report("pc_reversed", CircuitOnly("d[0]") + CircuitOnly("d[1]") + CircuitOnly("d[2]") +
                                    CircuitOnly("d[3]"))}},
        // Too wide to expand: reported as malformed, not walked bit by bit.
        {"pc_absurd", 0, {BusSyntax("d[99999:0]"), Report("pc_absurd", SymbolOnly("d[0]"))}},
    };
    for (const auto& c : cases) {
        NamingEnvironment env;
        // Three Ok answers cover the most messages any case shows, which is two (pc_reversed,
        // pc_absurd).
        for (int i = 0; i < 3; ++i)
            env.messages.answer(MsgAnswer::Ok);
        NamingCells cells;
        EXPECT_EQ(cells[c.cell].CheckSymbolPorts(), c.result) << c.cell.toStdString();
        EXPECT_EQ(env.messages.shownTexts(), c.shown) << c.cell.toStdString();
    }
}

TEST(PortCheck, PortCellWithoutTerminalsGivesAnEmptyName) {
    NamingEnvironment env;
    env.messages.answer(MsgAnswer::Ok);
    NamingCells cells;
    model::CCircuit& cell = cells["pc_case"];
    // A cell with no terminals. Every Icon element of pc_case is pointed at it, so the circuit
    // side reports an empty name where "a" stood.
    model::CCircuit emptyInput;
    emptyInput.m_strCellName = "input";
    for (const auto& e : cell.m_listElements)
        if (e->m_nKind == model::EditMode::Icon)
            e->m_pCell = &emptyInput;
    EXPECT_EQ(cell.CheckSymbolPorts(), 0);
    EXPECT_EQ(env.messages.shownTexts(),
              QStringList({Report("pc_case", CircuitOnly("") + SymbolOnly("A"))}));
}
