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
    stack.GetSelectionInfo();
    EXPECT_EQ(messages.shownTexts().mid(qsizetype(shownBefore)),
              QStringList{first.join('\n') + "\nほか 2 箇所 (全 12 箇所)"});
    // The later label of each point names its net, as before.
    EXPECT_EQ(stack.m_mapNodes.Lookup(QPoint(40, 0))->m_strNetName, "L1");
}

} // namespace
