#include "tests/netlist/RunSupport.h"

namespace {

const QByteArray kPorts = "Schema Icon input {0 0} R0  -name {A}\n"
                          "Schema Icon output {200 0} R0  -name {Y}\n"
                          "Schema Wire {0 0} {60 0} \n"
                          "Schema Wire {140 0} {200 0} \n"
                          "Symbol Property {0 -30} name {}\n"
                          "Symbol Terminal input {-40 0} R0  -name {A}\n"
                          "Symbol Terminal output {40 0} R0  -name {Y}\n";

// Cells whose instance at (100, 0) calls the named cell between the ports A and Y.
QByteArray Calling(const char* cell) {
    return kPorts + "Schema Icon " + cell + " {100 0} R0 \n";
}

class NetRunHierarchyFaults : public RunFixture {
protected:
    NetRunHierarchyFaults() {
        Write("design/ginv.trz", Calling("ginv"));
        Write("design/loopa.trz", Calling("loopb"));
        Write("design/loopb.trz", Calling("loopa"));
        Write("design/wrap.trz", Calling("loopa"));
        Write("design/twice.trz", Calling("inv"));
        Write("design/shared.trz", Calling("twice") + "Schema Icon inv {100 100} R0 \n");
    }
};

// A cell edited by hand to call itself used to give a subcircuit that calls itself, on which
// a simulator recurses without end.
TEST_F(NetRunHierarchyFaults, CellThatContainsItselfStopsTheRunNamingTheInstance) {
    struct Case {
        const char* top;
        int format;
        QString error; // empty: the run completes
    };
    const QString design = Dir("design");
    const Case cases[] = {
        {"ginv", model::NetlistFormat::Spice,
         "Error : 回路図 ginv のインスタンス X0 が、それを含むセル ginv を呼んでいます。\n"
         "呼び出し : ginv -> ginv\nファイル : " +
             design + "ginv.trz"},
        {"ginv", model::NetlistFormat::Verilog,
         "Error : 回路図 ginv のインスタンス U0 が、それを含むセル ginv を呼んでいます。\n"
         "呼び出し : ginv -> ginv\nファイル : " +
             design + "ginv.trz"},
        {"wrap", model::NetlistFormat::Cdl,
         "Error : 回路図 loopb のインスタンス X0 が、それを含むセル loopa を呼んでいます。\n"
         "呼び出し : loopa -> loopb -> loopa\nファイル : " +
             design + "loopb.trz"},
        // A cell called from two places is no loop.
        {"shared", model::NetlistFormat::Spice, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        const QString name = QString::fromLatin1(c.top) + ".net";
        const size_t shownBefore = messages.shown().size();
        int result = -1;
        const QString text = Netlist(Load("design", c.top), c.format, name, &result);
        const QStringList shown = messages.shownTexts().mid(qsizetype(shownBefore));
        if (c.error.isEmpty()) {
            EXPECT_EQ(result, 1);
            EXPECT_TRUE(shown.isEmpty()) << shown.join("|").toStdString();
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(shown, QStringList{c.error});
        EXPECT_EQ(text, "<missing>");
        EXPECT_EQ(log.Lines().value(0), c.error.section('\n', 0, 0));
        EXPECT_EQ(QDir(design).entryList({name + ".*"}, QDir::Files), QStringList());
    }
}

// Labels pasted onto their originals: two labels on each of many points.
QByteArray StackedLabels(const char* prefix, int y, int count) {
    QByteArray text;
    for (int k = 1; k <= count; ++k)
        for (int copy = 0; copy < 2; ++copy)
            text += QStringLiteral("Schema Icon name_net {%1 %2} R0  -name {%3%4}\n")
                        .arg(40 * k)
                        .arg(y)
                        .arg(prefix)
                        .arg(k)
                        .toUtf8();
    return text;
}

QString ClashText(const QString& label) {
    return "Error : 一つの点に２つの端子(ネット名)がついている %&" + label;
}

// Each such point used to raise a box of its own, in every run and for every selection info.
TEST_F(NetRunHierarchyFaults, ClashingLabelsRaiseOneBoxPerRunAndAreAllLogged) {
    Write("design/pile.trz", StackedLabels("M", 100, 3) +
                                 "Schema Icon input {0 0} R0  -name {A}\n"
                                 "Symbol Terminal input {-40 0} R0  -name {A}\n");
    Write("design/stack.trz", StackedLabels("L", 0, 12) + "Schema Icon pile {0 200} R0 \n");

    QStringList first;
    for (int k = 1; k <= 10; ++k)
        first.append(ClashText(QStringLiteral("L%1").arg(k)));
    // The log says where each point is.
    QStringList all;
    for (int k = 1; k <= 12; ++k)
        all.append(ClashText(QStringLiteral("L%1").arg(k)) +
                   QStringLiteral("  (回路図 : stack  座標 : %1, 0)").arg(40 * k));
    for (int k = 1; k <= 3; ++k)
        all.append(ClashText(QStringLiteral("M%1").arg(k)) +
                   QStringLiteral("  (回路図 : pile  座標 : %1, 100)").arg(40 * k));
    const QString box = first.join('\n') + "\nほか 5 箇所 (全 15 箇所)";

    for (const int format :
         {model::NetlistFormat::Spice, model::NetlistFormat::Cdl, model::NetlistFormat::Verilog}) {
        SCOPED_TRACE(format);
        const size_t shownBefore = messages.shown().size();
        int result = 0;
        Netlist(Load("design", "stack"), format, "stack.net", &result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(messages.shownTexts().mid(qsizetype(shownBefore)), QStringList{box});
        QStringList logged;
        for (const QString& line : log.Lines())
            if (line.startsWith("Error : "))
                logged.prepend(line);
        EXPECT_EQ(logged, all);
    }

    // The selection information names the nets of one cell: one box for it.
    model::CCircuit& stack = Load("design", "stack");
    const size_t shownBefore = messages.shown().size();
    stack.GetSelectionInfo(settings());
    EXPECT_EQ(messages.shownTexts().mid(qsizetype(shownBefore)),
              QStringList{first.join('\n') + "\nほか 2 箇所 (全 12 箇所)"});
    // The later label of each point names its net, as before.
    EXPECT_EQ(stack.m_mapNodes.Lookup(QPoint(40, 0))->m_strNetName, "L1");
}

// A MOS line short of words, a cell that is not there, and a cell holding both: every box
// of the cells comes in the order the netlist takes the cells, the warnings of one cell
// before the questions that loading the next one asks.
TEST_F(NetRunHierarchyFaults, BoxesFollowTheCellsInNetlistOrder) {
    Write("design/shortmos.trz", "Symbol Property {20 -20} name {}\n"
                                 "Symbol Terminal pin {0 -20} R0  -name {D}\n"
                                 "Symbol Terminal pin {0 20} R0  -name {G}\n"
                                 "Symbol Netlist {40 0} spice {M$name? $D $G}\n");
    Write("design/kid.trz", "Schema Icon shortmos {100 0} R0 \n"
                            "Schema Icon ghost {200 0} R0 \n" +
                                kPorts);
    Write("design/mtop.trz", "Schema Icon shortmos {0 0} R0 \n"
                             "Schema Icon kid {100 0} R0 \n"
                             "Schema Icon shortmos {300 0} R0 \n");
    settings().bAddU_Spice = 1;
    model::CCircuit& top = Load("design", "mtop");
    const size_t shownBefore = messages.shown().size();
    for (const platform::MsgAnswer answer : {platform::MsgAnswer::Ok, platform::MsgAnswer::Ok,
                                             platform::MsgAnswer::Cancel, platform::MsgAnswer::Ok})
        messages.answer(answer);
    int result = 0;
    const QString text = Netlist(top, model::NetlistFormat::Spice, "mtop.sp", &result);
    EXPECT_EQ(result, 1);
    QStringList firstLines;
    for (const QString& shown : messages.shownTexts().mid(qsizetype(shownBefore)))
        firstLines.append(shown.section('\n', 0, 0));
    const QString shortLine = "SPICEにおけるMOSFET定義に必要な情報が足りません";
    EXPECT_EQ(firstLines,
              QStringList({shortLine, shortLine,
                           Dir("design") + "kid.trzで呼び出しているセル'ghost.trz' がライブラリ"
                                           "パス内で見つかりませんでした。",
                           shortLine}));
    EXPECT_FALSE(messages.hadUnexpected());
    // The cancelled cell stands empty; the short lines are written as they were found.
    EXPECT_TRUE(text.contains("\nM0 net_1 net_2\nX0 net_5 net_6 kid\nM1 net_4 net_3\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\n.SUBCKT kid A Y\nM0 net_2 net_1\n.ENDS\n")) << text.toStdString();
}

// A walk stopped by a cell that contains itself writes nothing: the netlist of an earlier run
// stays as it was.
TEST_F(NetRunHierarchyFaults, StoppedWalkKeepsTheEarlierNetlist) {
    Write("design/ginv.sp", kEarlierNetlist);
    messages.answer(platform::MsgAnswer::Ok);
    int result = -1;
    EXPECT_EQ(Netlist(Load("design", "ginv"), model::NetlistFormat::Spice, "ginv.sp", &result),
              QString::fromUtf8(kEarlierNetlist));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(QDir(Dir("design")).entryList({"ginv.sp.*"}, QDir::Files), QStringList());
}

} // namespace
