#include "tests/netlist/RunSupport.h"

#include "model/ViewedDocument.h"
#include "netlist/run/HierarchyResolver.h"
#include "netlist/run/SubcircuitWriter.h"

#include <QBuffer>

namespace {

// Cells of the writer fixtures and of the example library and design, read in place.
class SubcktWriter : public ::testing::Test {
protected:
    SubcktWriter() : m_messageScope(messages) {
        m_app.context().libPathSets.Append(
            model::LibPathSet("lib", {QStringLiteral(TEST_DATA_DIR "/run/cells/"),
                                      QStringLiteral(EXAMPLES_DIR "/cirvo/lib/"),
                                      QStringLiteral(EXAMPLES_DIR "/cirvo/design/")}));
        model::CellSearch::SetPathName(m_caller,
                                       QStringLiteral(TEST_DATA_DIR "/run/cells/_caller.trz"));
    }

    model::EditorSettings& settings() { return m_app.context().settings; }

    model::CCircuit& Load(const QString& name) {
        model::CCircuit* cell = model::CellLoader::LoadCellTree(m_caller, name, 1);
        cell->NormalizeWires(false);
        return *cell;
    }

    // The text of the cell's hierarchy with the cell as the top cell of a run, written from
    // what the resolver found, up to a cell that calls a cell containing it.
    QString Write(const QString& name, int format) {
        hierarchy = netlist::ResolvedHierarchy();
        settings().NetlistType = format;
        resolved =
            netlist::HierarchyResolver(settings(), format, log).Resolve(Load(name), hierarchy);
        return WriteResolved(format);
    }

    QString WriteResolved(int format) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        netlist::SubcircuitWriter writer(buffer, settings(), format);
        for (const netlist::ResolvedCell& cell : hierarchy.cells)
            writer.WriteCell(cell, &cell == &hierarchy.cells.front());
        return QString::fromUtf8(buffer.data());
    }

    // The file names of the cells below the top cell, in the order they are written.
    QStringList ChildFiles() const {
        QStringList files;
        for (size_t i = 1; i < hierarchy.cells.size(); ++i)
            files.append(hierarchy.cells[i].cell->m_strFileName);
        return files;
    }

    // The lines of text that begin with prefix.
    static QStringList LinesStarting(const QString& text, const QString& prefix) {
        QStringList found;
        for (const QString& line : text.split(QChar('\n')))
            if (line.startsWith(prefix))
                found.append(line);
        return found;
    }

    platform::ScriptedMessages messages;
    netlist::NetlistLog log;
    netlist::ResolvedHierarchy hierarchy;
    bool resolved = false;

private:
    model::ScopedAppContext m_app;
    platform::ScopedMessageService m_messageScope;
    model::CCircuit m_caller;
};

const QString kRule = QString(70, QChar('*'));

} // namespace

TEST_F(SubcktWriter, TopCellLayoutDependsOnTheFormat) {
    const QString base = QStringLiteral(TEST_DATA_DIR "/run/cells/params.trz");
    const QString lines = "R0 net_2 net_3 1k\nR1 net_4 net_1 1k\n";
    struct Case {
        int format;
        QString expected;
    };
    const Case cases[] = {
        // A SPICE top cell stands at the top level: no banner, header or end line.
        {model::NetlistFormat::Spice, lines + "\n"},
        {model::NetlistFormat::Cdl, kRule + "\n* SubCircuit: params (" + base + ")\n" + kRule +
                                        "\n.SUBCKT params a y wp='2u' l='0.5u'\n" + lines +
                                        ".ENDS\n\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Write("params", c.format), c.expected) << c.format;
}

TEST_F(SubcktWriter, VerilogModuleWithPortsWiresAndArrayInstances) {
    const QString path = QStringLiteral(TEST_DATA_DIR "/run/cells/wires.trz");
    const QString rule = "// " + QString(65, QChar('-'));
    const QString head = rule + "\n//  Module : wires (" + path + ")\n" + rule + "\n//\n";
    EXPECT_EQ(Write("wires", model::NetlistFormat::Verilog), head +
                                                                 "module wires( p, q);\n"
                                                                 "  input  [1:0] p;\n"
                                                                 "  output  q;\n"
                                                                 "  wire [3:0] a;\n"
                                                                 "\n"
                                                                 "  inv Uk_1_ (.A(a[3]), .Y(q));\n"
                                                                 "  inv Uk_0_ (.A(a[3]), .Y(q));\n"
                                                                 "endmodule\n\n");

    // Upper case reaches names, ranges and instance lines, not the keywords.
    settings().bNodeUpperCase = 1;
    EXPECT_EQ(Write("wires", model::NetlistFormat::Verilog), head +
                                                                 "module WIRES( P, Q);\n"
                                                                 "  input  [1:0] P;\n"
                                                                 "  output  Q;\n"
                                                                 "  wire [3:0] A;\n"
                                                                 "\n"
                                                                 "  INV UK_1_ (.A(A[3]), .Y(Q));\n"
                                                                 "  INV UK_0_ (.A(A[3]), .Y(Q));\n"
                                                                 "endmodule\n\n");
}

TEST_F(SubcktWriter, VerilogPortsOfOneBusAreOnePort) {
    // Per-bit terminals once listed their base once per bit ("bits( b, b") and were declared
    // "input  b[1];", which Verilog tools reject.
    const QString text = Write("bits", model::NetlistFormat::Verilog);
    QStringList header;
    for (const QString& line : text.split(QChar('\n')))
        if (line.startsWith("module") || line.contains("put "))
            header.append(line);
    EXPECT_EQ(header,
              QStringList({"module bits( a, b, d, q, e);", "  input  a;", "  input  [1:0] b;",
                           "  input  [3:0] d;", "  output  [2:2] q;", "  output  [3:1] e;"}));
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join('|').toStdString();
}

TEST_F(SubcktWriter, VerilogInstanceConnectsABusPortOnce) {
    // An instance of a cell with per-bit terminals connected ".a(in[0]), .a(in[1])", one port
    // per bit, which Verilog tools reject; array elements take their slice of each bit's net.
    const QString text = Write("bustop", model::NetlistFormat::Verilog);
    EXPECT_EQ(LinesStarting(text, "  buspair "),
              QStringList({"  buspair U0 (.a({in[1], in[0] }), .en(en), .y({out[1], out[0] }));",
                           "  buspair UP_1_ (.a({k[1], in[1] }), .en(en), .y({o[3], o[1] }));",
                           "  buspair UP_0_ (.a({k[0], in[0] }), .en(en), .y({o[2], o[0] }));"}))
        << text.toStdString();
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join('|').toStdString();
}

TEST_F(SubcktWriter, VerilogEndsEscapedNamesWithABlank) {
    // An escaped name ran on into the punctuation after it ("\e,f);", ".A(\e,f)"), so no tool
    // could read the module. The cell holds a bit of the escaped bus \u.bus as \u.bus[2].
    struct Name {
        const char* held;
        const char* entry;
        const char* declared;
        const char* connected;
    };
    const Name names[] = {
        {"a", " a", "a", ".a(a)"},
        {"d[2]", " d", "[2:2] d", ".d(d[2])"},
        {"\\s.x", " \\s.x ", "\\s.x ", ".\\s.x (\\s.x )"},
        {"\\e,f", " \\e,f ", "\\e,f ", ".\\e,f (\\e,f )"},
        {"\\g[0].q", " \\g[0].q ", "\\g[0].q ", ".\\g[0].q (\\g[0].q )"},
        {"\\u.bus[2]", " \\u.bus ", "[2:2] \\u.bus ", ".\\u.bus (\\u.bus [2])"},
    };
    // The top cell's ports, its nets and its instance's ports hold the names in table order.
    const QString text = Write("escnames", model::NetlistFormat::Verilog);
    const QStringList declarations = LinesStarting(text, "  input  ");
    QStringList entries;
    QStringList connections;
    for (qsizetype i = 0; i < qsizetype(std::size(names)); ++i) {
        SCOPED_TRACE(names[i].held);
        EXPECT_EQ(declarations.value(i), QStringLiteral("  input  ") + names[i].declared + ";");
        entries.append(names[i].entry);
        connections.append(names[i].connected);
    }
    EXPECT_EQ(LinesStarting(text, "module escnames("),
              QStringList({"module escnames(" + entries.join(QChar(',')) + ");"}))
        << text.toStdString();
    EXPECT_EQ(LinesStarting(text, "  escnamepins "),
              QStringList({"  escnamepins U0 (" + connections.join(", ") + ");"}));
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join('|').toStdString();
}

TEST_F(SubcktWriter, CellsWithoutInstancesOrPortsAreMarked) {
    struct Case {
        QString cell;
        int format;
        QStringList expected; // header and end lines
    };
    const Case cases[] = {
        {"bare", model::NetlistFormat::Cdl, {".SUBCKT bare k='3'", ".ENDS"}},
        {"bare", model::NetlistFormat::Verilog, {"module bare();", "endmodule"}},
        {"hollow", model::NetlistFormat::Cdl, {"*.SUBCKT hollow A Z", "*.ENDS"}},
        {"hollow",
         model::NetlistFormat::Verilog,
         {"// module hollow( A, Z);", "//   input  A;", "//   output  Z;", "// endmodule"}},
    };
    for (const Case& c : cases) {
        const QString text = Write(c.cell, c.format);
        QStringList found;
        for (const QString& line : text.split(QChar('\n')))
            if (line.contains("SUBCKT") || line.contains("ENDS") || line.contains("module") ||
                line.contains("put "))
                found.append(line);
        EXPECT_EQ(found, c.expected) << c.cell.toStdString() << " " << c.format;
    }
}

TEST_F(SubcktWriter, ChildrenDepthFirstOnceEach) {
    const QString text = Write("shared_top", model::NetlistFormat::Cdl);
    QStringList cells;
    for (const QString& line : LinesStarting(text, "* SubCircuit: "))
        cells.append(line.section(QChar(' '), 2, 2));
    // Instance order is mid1, mid2, ripper, res, vdd, leafsub; leafsub comes once, below mid1.
    EXPECT_EQ(cells, QStringList({"shared_top", "mid1", "leafsub", "mid2", "hollow", "Ripper3"}));
    EXPECT_EQ(ChildFiles(),
              QStringList({"mid1.trz", "leafsub.trz", "mid2.trz", "hollow.trz", "Ripper3.trz"}));

    // The ripper writes no line; "#stim" only in the top cell; the global once.
    const QStringList calls = LinesStarting(text, "X");
    EXPECT_EQ(calls.size(), 6) << text.toStdString();
    EXPECT_TRUE(calls.filter("Ripper3").isEmpty());
    EXPECT_EQ(LinesStarting(text, "R#stim").size(), 1);
    EXPECT_EQ(hierarchy.globalNets.Keys(), QStringList({"VDD"}));
}

namespace {

// A window that shows a cell, as the cell sees it.
struct ShownIn : model::ViewedDocument {
    QString GetTitle() const override { return QStringLiteral("mid1.trz"); }
    QString GetPathName() const override { return {}; }
    const model::CCircuit* GetCircuit() const override { return nullptr; }
    bool IsModified() const override { return false; }
};

bool HoldsNetlistWork(const model::CCircuit& cell) {
    bool held = !cell.m_mapNodes.isEmpty();
    for (const auto& e : cell.m_listElements)
        held = held || e->GetNodeCount() > 0 || e->GetNetLineCount() > 0;
    return held;
}

} // namespace

// A written child that no window shows gives up its node map and netlist lines: at 100k
// instances they held about a third of a run's memory. The top cell and a shown cell keep
// theirs for the editor, and a second run builds them again to the same text.
TEST_F(SubcktWriter, WrittenChildrenNoWindowShowsLetTheirNetlistWorkGo) {
    ShownIn window;
    Load("mid1").m_pDoc = &window;
    const QString first = Write("shared_top", model::NetlistFormat::Spice);

    const model::CellCache& cache = model::app().cellCache;
    EXPECT_TRUE(HoldsNetlistWork(*cache.Lookup("shared_top")));
    EXPECT_TRUE(HoldsNetlistWork(*cache.Lookup("mid1")));
    EXPECT_FALSE(cache.Lookup("mid1")->m_mapNodes.begin()->value.m_strNetName.isEmpty());
    for (const char* child : {"leafsub", "mid2", "hollow", "Ripper3"})
        EXPECT_FALSE(HoldsNetlistWork(*cache.Lookup(child))) << child;

    EXPECT_EQ(Write("shared_top", model::NetlistFormat::Spice), first);
    cache.Lookup("mid1")->m_pDoc = nullptr;
}

TEST_F(SubcktWriter, InstancesByOriginThenListOrder) {
    const QStringList lines = LinesStarting(Write("order", model::NetlistFormat::Spice), "R");
    QStringList names;
    for (const QString& line : lines)
        names.append(line.section(QChar(' '), 0, 0));
    EXPECT_EQ(names, QStringList({"Rs", "Rt", "Rq", "Rp"}));
}

TEST_F(SubcktWriter, FileAndPathWordsArraysAndMosOptionsOfTheFormat) {
    const QString filePath = QStringLiteral(TEST_DATA_DIR "/run/cells/fileref.trz");
    struct Case {
        int format;
        int addUSpice;
        int addUCdl;
        bool mosChanged;
    };
    const Case cases[] = {
        {model::NetlistFormat::Spice, 0, 0, false}, {model::NetlistFormat::Spice, 0, 1, false},
        {model::NetlistFormat::Spice, 1, 0, true},  {model::NetlistFormat::Cdl, 1, 0, false},
        {model::NetlistFormat::Cdl, 0, 1, true},
    };
    for (const Case& c : cases) {
        settings().bAddU_Spice = c.addUSpice;
        settings().bAddU_Cdl = c.addUCdl;
        const QString text = Write("refs", c.format);
        EXPECT_EQ(LinesStarting(text, "*ref"), QStringList({"*ref fileref " + filePath}));
        const QStringList array = LinesStarting(text, "Rx");
        ASSERT_EQ(array.size(), 2);
        EXPECT_TRUE(array[0].startsWith("Rx[1] ")) << array[0].toStdString();
        EXPECT_TRUE(array[1].startsWith("Rx[0] ")) << array[1].toStdString();
        const QStringList mos = LinesStarting(text, "M");
        ASSERT_EQ(mos.size(), 1);
        EXPECT_EQ(!mos[0].contains("W=2 L=0.5"), c.mosChanged) << mos[0].toStdString();
    }
}

TEST_F(SubcktWriter, LogShowsTheCellWhileItIsResolved) {
    struct LogProbe : netlist::NetlistLog {
        QStringList atRefresh;
        void Refresh() override { atRefresh.append(Lines().value(0)); }
    } probe;
    netlist::HierarchyResolver(settings(), model::NetlistFormat::Cdl, probe)
        .Resolve(Load("mid1"), hierarchy);
    const QString dir = QStringLiteral(TEST_DATA_DIR "/run/cells/");
    EXPECT_EQ(probe.atRefresh,
              QStringList({dir + "mid1.trz を処理中....", dir + "leafsub.trz を処理中...."}));
    EXPECT_EQ(probe.Lines(), QStringList({dir + "leafsub.trz", dir + "mid1.trz"}));
}

// A cell calling itself used to be written once more below itself, a subcircuit that calls
// itself without end.
TEST_F(SubcktWriter, CellCallingItselfStopsTheWalk) {
    const QString text = Write("loop", model::NetlistFormat::Cdl);
    EXPECT_FALSE(resolved);
    EXPECT_EQ(LinesStarting(text, ".SUBCKT loop").size(), 1);
    EXPECT_TRUE(ChildFiles().isEmpty());
    EXPECT_EQ(hierarchy.selfCall.section('\n', 0, 1),
              "Error : 回路図 loop のインスタンス X0 が、それを含むセル loop を呼んでいます。\n"
              "呼び出し : loop -> loop");
}

TEST_F(SubcktWriter, WarningsComeWhileResolvingAndWritingShowsNone) {
    for (const int format : {model::NetlistFormat::Spice, model::NetlistFormat::Verilog}) {
        SCOPED_TRACE(format);
        const qsizetype before = messages.shownTexts().size();
        settings().NetlistType = format;
        hierarchy = netlist::ResolvedHierarchy();
        netlist::HierarchyResolver(settings(), format, log).Resolve(Load("reversed"), hierarchy);
        const qsizetype resolved = messages.shownTexts().size();
        EXPECT_EQ(resolved - before, 2);
        EXPECT_TRUE(WriteResolved(format).contains("Ry")) << format;
        EXPECT_EQ(messages.shownTexts().size(), resolved);
    }
}

TEST_F(SubcktWriter, ReversedArrayRangeIsReportedAndWrittenUnexpanded) {
    const QString malformed = "バス記述が不正です  %1\n バス記述は、bus_name[m:n]  において、m > n "
                              "でなければなりません";
    // The instance lines stand between the header block and the first blank line.
    struct Case {
        int format;
        QStringList lines;
        QStringList shown;
    };
    const Case cases[] = {
        {model::NetlistFormat::Spice,
         {"Rx[0:3] net_1 net_4 1k ", "Xk[0:1] net_3 net_6 inv ", "Ry[1] net_2 net_5 1k",
          "Ry[0] net_2 net_5 1k"},
         {malformed.arg("Rx[0:3]"), malformed.arg("Xk[0:1]")}},
        {model::NetlistFormat::Verilog,
         {"  tran Rx_0:3_ (net_1, net_4);", "  inv Uk_0:1_ (.A(net_3), .Y(net_6));",
          "  tran Ry_1_ (net_2, net_5);", "  tran Ry_0_ (net_2, net_5);", "endmodule"},
         {malformed.arg("Rx[0:3]"), malformed.arg("Uk[0:1]")}},
    };
    for (const Case& c : cases) {
        const qsizetype before = messages.shownTexts().size();
        const QString text = Write("reversed", c.format);
        const QStringList blocks = text.split("\n\n");
        const QString instances = blocks.value(c.format == model::NetlistFormat::Verilog ? 1 : 0);
        EXPECT_EQ(instances.split(QChar('\n')), c.lines) << text.toStdString();
        EXPECT_EQ(messages.shownTexts().mid(before), c.shown);
    }
}
