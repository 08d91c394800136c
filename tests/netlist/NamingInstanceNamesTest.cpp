/*
 * Tests AssignInstanceNames, which turns the "?" markers in instance lines into numbered names and
 * returns 1, or 0 when a question box is cancelled. Prepare runs the steps in the order they are
 * needed: nets named, lines built for the format, names assigned. LinesOf reads back the working
 * line of every icon element in list order. The message stub of NamingEnvironment records each box
 * with its text and buttons. Tests give it one answer per box they expect through answer().
 */
#include "tests/netlist/NamingSupport.h"

#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace {

// Elements of other kinds are skipped, so a comment line in the result still comes from an icon
// instance.
QStringList LinesOf(const model::CCircuit& cell) {
    QStringList lines;
    for (const auto& e : cell.m_listElements)
        if (e->m_nKind == model::EditMode::Icon)
            for (int k = 0; k < e->GetNetLineCount(); ++k)
                lines << e->GetNetLine(k);
    return lines;
}

// With the settings of the installed context.
int Prepare(model::CCircuit& cell, int format) {
    // The value returned is that of the naming step only; the results of NameNets and
    // BuildInstanceLines are not checked here.
    cell.NameNets(model::app().settings);
    cell.BuildInstanceLines(format, model::app().settings);
    return cell.AssignInstanceNames(format);
}

const QString kUnimplemented =
    " ??はグローバルユニーク名の指定子ですが、このバージョンでは、未インプリメントです";

} // namespace

TEST(NamingInstanceNames, DefaultLineSequences) {
    NamingEnvironment env;
    NamingCells cells;
    model::CCircuit& cell = cells["n_default"];
    // 1 here means no box was cancelled, and the empty message list below shows none was shown.
    EXPECT_EQ(Prepare(cell, 0), 1);
    // The expected names show that each prefix is numbered on its own (X0 and X1 beside XU and
    // XU1), that X$name, left literal when there is no name property, is numbered like any other
    // prefix, and that every line ends with a blank.
    EXPECT_EQ(LinesOf(cell), QStringList({"X0 $A $B sub ", "X1 $A $B sub ", "XU $A $B subu ",
                                          "XU1 $A $B subu ", "X5 $A $B sub ", "X51 $A $B sub ",
                                          "X$name $A $B res ", "X$name1 $A $B res "}));
    EXPECT_TRUE(env.messages.shown().empty());
}

TEST(NamingInstanceNames, TemplateForms) {
    const struct {
        int format;
        QStringList lines;
    } cases[] = {
        {0,
         {"M1 $D nch ", "M3 $D nch ", "x1 $A fixed ", "X0 $A $B sub ", "X2 $A $B sub ",
          "R0 $A ??x {a b} "}},
        // [unique_name M $name] with the cdl specifier; x1 is no longer in use, and cells
        // without a "name" property number the literal X$name.
        {1,
         {"M1 $D nch ", "M3 $D nch ", "X$name $A fixed ", "X0 $A $B sub ", "X1 $A $B sub ",
          "X$name1 $A qq "}},
    };
    for (const auto& c : cases) {
        NamingEnvironment env;
        // One Ok answer for the box that format 0 shows with the kUnimplemented text.
        env.messages.answer(MsgAnswer::Ok);
        NamingCells cells;
        model::CCircuit& cell = cells["n_forms"];
        EXPECT_EQ(Prepare(cell, c.format), 1);
        EXPECT_EQ(LinesOf(cell), c.lines) << "format " << c.format;
        EXPECT_EQ(env.messages.shownTexts(),
                  c.format == 0 ? QStringList({kUnimplemented}) : QStringList());
    }
}

TEST(NamingInstanceNames, UniqueNameExpansion) {
    // The lines of a mos instance named 3 under a cdl specifier with various bracket forms.
    const struct {
        QString templ;
        QString line;
    } cases[] = {
        {"[unique_name M $name] $D nch", "M3 $D nch "},
        {"pre [unique_name M $name extra] post", "pre M3 post "},
        {"[unique_name M]", "M0 "},
        {"a unique_name Q", "a Q0 "},
        // A prefix the name does not begin with stays in front, with its own references.
        {"X$name? $D nch", "X3 $D nch "},
        {"$D$name? $D nch", "$D3 $D nch "},
    };
    for (const auto& c : cases) {
        NamingEnvironment env;
        NamingCells cells;
        model::CCircuit& mos = cells["mos"];
        for (const auto& e : mos.m_listElements)
            if (e->m_nKind == model::EditMode::Netlist && e->m_strName == "cdl")
                e->SetValue(c.templ);
        model::CCircuit top;
        auto m = std::make_unique<model::CCirvoElement>();
        m->m_nKind = model::EditMode::Icon;
        m->m_pCell = &mos;
        // The name 3 is bound through BindProperties before the lines are built, which is how
        // $name becomes 3; "[unique_name M]" without $name gives M0, and "a unique_name Q" without
        // brackets gives "a Q0".
        m->SetOption("-name", "3");
        m->BindProperties();
        top.m_listElements.push_back(std::move(m));
        top.BuildNodes();
        Prepare(top, 1);
        EXPECT_EQ(LinesOf(top), QStringList({c.line})) << c.templ.toStdString();
    }
}

TEST(NamingInstanceNames, ClashesAskAndCancelEndsTheCheck) {
    const QString clash = "素子名が競合しています。:x1";
    const struct {
        MsgAnswer answer;
        int result;
        QStringList shown;
    } cases[] = {
        {MsgAnswer::Ok, 1, {clash, clash}},
        {MsgAnswer::Cancel, 0, {clash}},
    };
    for (const auto& c : cases) {
        NamingEnvironment env;
        // Two answers are queued for two clash boxes; with Cancel only the first box is shown and
        // the result is 0.
        env.messages.answer(c.answer);
        env.messages.answer(c.answer);
        NamingCells cells;
        model::CCircuit& cell = cells["n_clash"];
        EXPECT_EQ(Prepare(cell, 0), c.result);
        EXPECT_EQ(env.messages.shownTexts(), c.shown);
        // The clash box offers Ok and Cancel.
        EXPECT_EQ(env.messages.shown()[0].buttons, platform::MsgButtons::OkCancel);
        // Comment lines take no part; the lines stay as numbered either way.
        EXPECT_EQ(LinesOf(cell), QStringList({"x1 $A fixed ", "*note $A ", "x1 $A fixed ",
                                              "*note $A ", "x1 $A fixed "}));
    }
}

TEST(NamingInstanceNames, VerilogInstanceNamedLikeANet) {
    for (MsgAnswer answer : {MsgAnswer::Ok, MsgAnswer::Cancel}) {
        NamingEnvironment env;
        // With no header the instance name is the name property alone, here CLK, which the check
        // finds equal to the net clk despite the letter case; the box text carries both.
        env.settings().InstanceHeader = "";
        env.messages.answer(answer);
        NamingCells cells;
        model::CCircuit& cell = cells["n_verilog"];
        EXPECT_EQ(Prepare(cell, 2), answer == MsgAnswer::Ok ? 1 : 0);
        EXPECT_EQ(env.messages.shownTexts(),
                  QStringList({"同一の素子名とノード名が存在します。:CLK:clk"}));
        // value(0) yields an empty string rather than failing when there are no lines; the line is
        // the same whichever answer is given.
        EXPECT_EQ(LinesOf(cell).value(0), "sub CLK (.A($A), .B($B)); ");
    }
    // Other formats do not compare with nets.
    NamingEnvironment env;
    NamingCells cells;
    // The same cell under format 0 runs with no answer queued and shows no box.
    Prepare(cells["n_verilog"], 0);
    EXPECT_TRUE(env.messages.shown().empty());
}

TEST(NamingInstanceNames, NumberingResumesOnlyPastTakenNames) {
    // Lines set directly, in list order; each search for a prefix may only skip names that
    // are taken, whichever prefix, letter case or literal word took them.
    const struct {
        QStringList lines;
        QStringList named;
    } cases[] = {
        {{"x? $A", "X? $A", "X1 $A", "x? $A"}, {"x0 $A ", "X2 $A ", "X1 $A ", "x3 $A "}},
        {{"X? $A", "X1? $A", "X? $A", "X1? $A", "X? $A"},
         {"X0 $A ", "X1 $A ", "X2 $A ", "X11 $A ", "X3 $A "}},
        {{"XU? $A", "xu? $A", "XU2 $A", "XU? $A", "X? $A"},
         {"XU $A ", "xu1 $A ", "XU2 $A ", "XU3 $A ", "X0 $A "}},
        {{"? $A", "? $A", "2 $A", "? $A"}, {"1 $A ", "3 $A ", "2 $A ", "4 $A "}},
        // Letter case is ignored beyond ASCII as well.
        {{"Ä? $A", "ä? $A", "Ä1 $A"}, {"Ä0 $A ", "ä2 $A ", "Ä1 $A "}},
    };
    for (const auto& c : cases) {
        NamingEnvironment env;
        model::CCircuit cell;
        for (const QString& line : c.lines) {
            auto e = std::make_unique<model::CCirvoElement>();
            e->m_nKind = model::EditMode::Icon;
            // Setting format and line directly skips the build, so AssignInstanceNames sees
            // exactly these lines.
            e->SetNetFormat(0, "Child");
            e->SetNetLine(0, line);
            cell.m_listElements.push_back(std::move(e));
        }
        EXPECT_EQ(cell.AssignInstanceNames(0), 1);
        // In the first case x? takes x0; X? may not reuse 0 (taken by x0, letter case ignored) or
        // 1 (taken literally by X1), so it gets X2, and the last x? gets x3.
        EXPECT_EQ(LinesOf(cell), c.named) << c.lines.join('|').toStdString();
    }
}
