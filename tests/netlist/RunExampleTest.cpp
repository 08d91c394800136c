#include "tests/netlist/FoldedText.h"
#include "tests/netlist/RunSupport.h"

#include "netlist/import/NetlistImport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace {

// The example design netlisted in each format, checked against its expected text and, where
// they are installed, by a circuit simulator and Verilog tools.
class NetRunExample : public RunFixture {
protected:
    // The expected netlist with the copy's root in place of @ROOT@, in lines folded as the
    // netlister folds its own long lines.
    QString Expected(const QString& name, int format) {
        QStringList lines =
            Read(QStringLiteral(TEST_DATA_DIR "/run/expected/") + name).split(QChar('\n'));
        for (QString& line : lines)
            if (line.contains(QStringLiteral("@ROOT@")))
                line =
                    FoldedAsWritten(line.replace(QStringLiteral("@ROOT@"), m_root.path()), format);
        return lines.join(QChar('\n'));
    }

    // Runs program in the design folder; its standard output and error, or a reason to skip.
    struct Outcome {
        bool started = false;
        int exitCode = -1;
        QString output;
    };
    Outcome Run(const QString& program, const QStringList& args) {
        Outcome outcome;
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return outcome;
        QProcess process;
        process.setWorkingDirectory(Dir("design"));
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(path, args);
        outcome.started = process.waitForStarted();
        // A hang guard only: the tools take a fraction of a second here.
        process.waitForFinished(60000);
        outcome.exitCode = process.exitCode();
        outcome.output = QString::fromUtf8(process.readAll());
        return outcome;
    }

    // Writes synth/<name>.v and imports its module of that index as design/<name>.trz.
    bool ImportModule(const QString& name, const QByteArray& text, int module = 0) {
        Write("synth/" + name + ".v", text);
        return netlist::NetlistImport::ImportVerilogModule(
                   Path("synth/" + name + ".v"),
                   [&](const QStringList&, const QString&) {
                       return netlist::NetlistImport::VerilogChoice{
                           module, Path("design/" + name + ".trz")};
                   })
            .Written();
    }

    // The subcircuit calls of a SPICE netlist, trimmed, each with its "+" lines joined.
    static QStringList CallsOf(const QString& spice) {
        QStringList calls;
        bool inCall = false;
        for (const QString& line : spice.split(QChar('\n'))) {
            if (inCall && line.startsWith(QChar('+')))
                calls.last() += QChar(' ') + line.mid(1).trimmed();
            else if ((inCall = line.startsWith(QChar('X'))))
                calls.append(line.trimmed());
        }
        return calls;
    }

    // Each format's netlist of the example equals its expected text.
    void ExpectNetlistsOfEachFormat() {
        struct Case {
            QString cell;
            int format;
            QString name;
        };
        const Case cases[] = {
            {"top", model::NetlistFormat::Spice, "top.sp"},
            {"top", model::NetlistFormat::Cdl, "top.cdl"},
            {"top", model::NetlistFormat::Verilog, "top.v"},
            {"bench", model::NetlistFormat::Spice, "bench.sp"},
        };
        for (const Case& c : cases) {
            int result = 0;
            EXPECT_EQ(Netlist(Load("design", c.cell), c.format, c.name, &result),
                      Expected(c.name, c.format))
                << c.name.toStdString();
            EXPECT_EQ(result, 1);
        }
        EXPECT_TRUE(messages.shownTexts().isEmpty())
            << messages.shownTexts().join("|").toStdString();
    }

    // The yosys command that reads the files, each quoted: a path may hold blanks.
    static QString ReadVerilog(const QStringList& files) {
        QString command = QStringLiteral("read_verilog");
        for (const QString& file : files)
            command += QStringLiteral(" \"") + file + QChar('"');
        return command;
    }

    // Netlists esctop, whose child escpair takes the scalar "\\e,f" under the given name, and has
    // yosys (or iverilog) read the Verilog, which declares the scalar in the child as given.
    void NetlistEscapedHierarchy(const QString& scalar, const QString& declared) {
        for (const QString cell : {"escpair.trz", "esctop.trz"})
            Write("design/" + cell, Read(QStringLiteral(TEST_DATA_DIR "/run/cells/") + cell)
                                        .replace(QStringLiteral("{\\e,f}"), '{' + scalar + '}')
                                        .toUtf8());
        const QString verilog =
            Netlist(Load("design", "esctop"), model::NetlistFormat::Verilog, "esctop.v");
        EXPECT_TRUE(messages.shownTexts().isEmpty())
            << messages.shownTexts().join("|").toStdString();
        EXPECT_TRUE(verilog.contains(declared)) << verilog.toStdString();

        const QStringList sources = {QStringLiteral(TEST_DATA_DIR "/run/leafcells.v"), "esctop.v"};
        Outcome check =
            Run("yosys", {"-q", "-p", ReadVerilog(sources) + "; hierarchy -check -top esctop"});
        if (!check.started)
            check = Run("iverilog", QStringList({"-t", "null", "-o", "esctop.out"}) + sources);
        if (!check.started)
            GTEST_SKIP() << "neither yosys nor iverilog is installed";
        EXPECT_EQ(check.exitCode, 0) << check.output.toStdString() << verilog.toStdString();
        EXPECT_FALSE(check.output.contains("arning")) << check.output.toStdString();
    }

    // The gates an imported cell's SPICE netlist calls, as Verilog instances again: each
    // "X<inst> $PINS <pin>=<net> ... <cell>" gives "<cell> X<inst> (.<pin>(<net>), ...);", the
    // nets of one pin named again and again joined in a concatenation, with the cells renamed as
    // given.
    static QString GatesOf(const QString& spice, const QHash<QString, QString>& renamed = {}) {
        // An escaped name as Verilog: the cell's closing "\\" dropped, a blank after it.
        auto verilog = [](QString name) {
            if (!name.startsWith(QChar('\\')))
                return name;
            if (name.endsWith(QChar('\\')))
                name.chop(1);
            return name + QChar(' ');
        };
        QString gates;
        for (const QString& call : CallsOf(spice)) {
            QStringList words = call.split(QChar(' '), Qt::SkipEmptyParts);
            const QString cell = words.takeLast();
            const QString instance = words.takeFirst();
            words.removeFirst(); // $PINS
            QStringList pins;
            QString named;      // the pin of the last named connection
            QStringList joined; // its nets
            auto flush = [&] {
                if (!joined.isEmpty())
                    pins << QChar('.') + verilog(named) + QChar('(') +
                                (joined.size() == 1
                                     ? joined.front()
                                     : QChar('{') + joined.join(QStringLiteral(", ")) +
                                           QChar('}')) +
                                QChar(')');
                joined.clear();
            };
            for (const QString& pin : words) {
                // "=net" is a positional connection.
                const QString name = pin.section(QChar('='), 0, 0);
                const QString net = verilog(pin.section(QChar('='), 1));
                if (name != named || name.isEmpty())
                    flush();
                named = name;
                if (name.isEmpty())
                    pins << net;
                else
                    joined << net;
            }
            flush();
            // The names of array elements ("Xg[1]") are no plain Verilog names.
            const bool plain = QRegularExpression(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"))
                                   .match(instance)
                                   .hasMatch();
            gates += QStringLiteral("  ") + renamed.value(cell, cell) + QChar(' ') +
                     (plain ? instance : QChar('\\') + instance + QChar(' ')) +
                     QStringLiteral(" (") + pins.join(QStringLiteral(", ")) +
                     QStringLiteral(");\n");
        }
        return gates;
    }

    // The Verilog netlists of the cells, each with the gates of its SPICE netlist in it
    // (GatesOf), as one design.
    QString Rebuilt(const QStringList& cells, const QHash<QString, QString>& renamed) {
        QString rebuilt;
        for (const QString& cell : cells) {
            const QString verilog =
                Netlist(Load("design", cell), model::NetlistFormat::Verilog, cell + ".v");
            const QString spice =
                Netlist(Load("design", cell), model::NetlistFormat::Spice, cell + ".sp");
            rebuilt += QString(verilog).replace(QStringLiteral("endmodule"),
                                                GatesOf(spice, renamed) + "endmodule");
        }
        return rebuilt;
    }

    // yosys proves the design of the file gate equal to that of the file gold, both flattened
    // from top over yosys's own gate cells, ports included.
    Outcome ProveEqual(const QString& gate, const QString& gold, const QString& top) {
        auto read = [&](const QString& file, const QString& as) {
            return ReadVerilog({file}) + "; read_verilog +/simcells.v; hierarchy -top " + top +
                   "; proc; flatten; rename " + top + ' ' + as + "; ";
        };
        return Run("yosys", {"-q", "-p",
                             read(gate, "gate") + "design -stash gate; " + read(gold, "gold") +
                                 "design -copy-from gate -as gate gate; "
                                 "miter -equiv -flatten -make_assert gold gate miter; "
                                 "hierarchy -top miter; sat -verify -prove-asserts miter"});
    }

    // yosys, or else iverilog, reads the Verilog file with top as its top module.
    Outcome ReadByVerilogTool(const QString& file, const QString& top) {
        Outcome check =
            Run("yosys", {"-q", "-p", ReadVerilog({file}) + "; hierarchy -check -top " + top});
        if (!check.started)
            check = Run("iverilog", {"-t", "null", "-o", top + ".out", file});
        return check;
    }
};

} // namespace

TEST_F(NetRunExample, NetlistsOfEachFormat) {
    ExpectNetlistsOfEachFormat();
}

TEST_F(NetRunExample, NgspiceSimulatesTheBench) {
    Netlist(Load("design", "bench"), model::NetlistFormat::Spice, "bench.sp");
    const Outcome run = Run("ngspice", {"-b", "bench.sp"});
    if (!run.started)
        GTEST_SKIP() << "ngspice is not installed";
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    // Rows "index<TAB>sweep<TAB>v(out)" of the printed sweep of in[1] from 0 to 1.8 V.
    std::map<int, double> out;
    for (const QString& line : run.output.split(QChar('\n'))) {
        const QStringList cells = line.split(QChar('\t'), Qt::SkipEmptyParts);
        bool isIndex = false;
        const int index = cells.value(0).toInt(&isIndex);
        if (isIndex && cells.size() >= 3)
            out[index] = cells[2].toDouble();
    }
    ASSERT_EQ(out.size(), 2u) << run.output.toStdString();
    EXPECT_NEAR(out[0], 0.0, 0.05);
    EXPECT_NEAR(out[1], 1.8, 0.05);
}

TEST_F(NetRunExample, IverilogRunsTheTopCellWithLeafModels) {
    Netlist(Load("design", "top"), model::NetlistFormat::Verilog, "top.v");
    const Outcome compile =
        Run("iverilog", {"-o", "top.vvp", QStringLiteral(TEST_DATA_DIR "/run/top_tb.v"),
                         QStringLiteral(TEST_DATA_DIR "/run/leafcells.v"), "top.v"});
    if (!compile.started)
        GTEST_SKIP() << "iverilog is not installed";
    ASSERT_EQ(compile.exitCode, 0) << compile.output.toStdString();
    const Outcome simulate = Run("vvp", {"-n", "top.vvp"});
    if (!simulate.started)
        GTEST_SKIP() << "vvp is not installed";
    EXPECT_TRUE(simulate.output.contains("PASS")) << simulate.output.toStdString();
}

TEST_F(NetRunExample, YosysFindsTheWholeHierarchy) {
    Netlist(Load("design", "top"), model::NetlistFormat::Verilog, "top.v");
    const Outcome check =
        Run("yosys", {"-q", "-p",
                      ReadVerilog({QStringLiteral(TEST_DATA_DIR "/run/leafcells.v"), "top.v"}) +
                          "; hierarchy -check -top top"});
    if (!check.started)
        GTEST_SKIP() << "yosys is not installed";
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    // yosys ran with the user's own home and left its ~/.yosys_history there.
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_NE(QDir(QDir::homePath()).canonicalPath(), QDir(account->pw_dir).canonicalPath());
}

TEST_F(NetRunExample, NetgenMatchesTheCdlAndVerilogOfTheTopCell) {
    Netlist(Load("design", "top"), model::NetlistFormat::Cdl, "top.cdl");
    Netlist(Load("design", "top"), model::NetlistFormat::Verilog, "top.v");
    // netgen knows CDL text only under a SPICE file name.
    Write("design/top_cdl.spice", Read(Path("design/top.cdl")).toUtf8());
    const Outcome lvs = Run(
        "netgen-lvs", {"-batch", "lvs", "top_cdl.spice top", "top.v top", "nosetup", "lvs.out"});
    if (!lvs.started)
        GTEST_SKIP() << "netgen-lvs is not installed";
    EXPECT_TRUE(lvs.output.contains("Result: Circuits match uniquely."))
        << lvs.output.toStdString();
}

TEST_F(NetRunExample, ImportedModuleNetlistsBackWithTheExampleLibrary) {
    // The import's cells were missing from the library (a Retry/Cancel question for each and no
    // instance lines), and a bus port came out as "gates( a, a" with "input  a[1];".
    ASSERT_TRUE(ImportModule("gates", "module gates(a, c, y, z);\n"
                                      "  input [1:0] a;\n"
                                      "  input c;\n"
                                      "  output y;\n"
                                      "  output [1:0] z;\n"
                                      "  wire [1:0] \\u.n ;\n"
                                      "  nand2_1 _1_ (.A(a[1]), .B(c), .Y(\\u.n [1]));\n"
                                      "  nand2_1 _2_ (.A(a[0]), .B(), .Y(\\u.n [0]));\n"
                                      "  nor2_1 _3_ (.A(\\u.n [1]), .B(\\u.n [0]), .Y(y));\n"
                                      "  buf_1 _4_ (.A(c), .X(z[1]));\n"
                                      "  conb_1 _5_ (.LO(z[0]));\n"
                                      "endmodule\n"));

    const QStringList gateLines = {"X_1_ $PINS A=a[1] B=c Y=\\u.n[1] nand2_1",
                                   "X_2_ $PINS A=a[0] B= Y=\\u.n[0] nand2_1",
                                   "X_3_ $PINS A=\\u.n[1] B=\\u.n[0] Y=y nor2_1",
                                   "X_4_ $PINS A=c X=z[1] buf_1", "X_5_ $PINS LO=z[0] conb_1"};
    const QString spice = Netlist(Load("design", "gates"), model::NetlistFormat::Spice, "gates.sp");
    EXPECT_EQ(CallsOf(spice), gateLines);
    // With parameter expansion on, the post-processor cut the lines to X_1_ ... X_5_.
    settings().bExpandParam = 1;
    EXPECT_EQ(CallsOf(Netlist(Load("design", "gates"), model::NetlistFormat::Spice, "gates_pp.sp")),
              gateLines);
    settings().bExpandParam = 0;

    const QString verilog =
        Netlist(Load("design", "gates"), model::NetlistFormat::Verilog, "gates.v");
    EXPECT_TRUE(verilog.contains("module gates( a, c, y, z);\n"
                                 "  input  [1:0] a;\n"
                                 "  input  c;\n"
                                 "  output  y;\n"
                                 "  output  [1:0] z;\n"))
        << verilog.toStdString();
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join("|").toStdString();

    const Outcome check = ReadByVerilogTool("gates.v", "gates");
    if (!check.started)
        GTEST_SKIP() << "neither yosys nor iverilog is installed";
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

TEST_F(NetRunExample, ImportedFormsNetlistBackWithOnePinPerConnection) {
    const struct {
        const char* text; // its last module is imported
        QStringList terminals;
        QStringList calls;
        int leftOut;
        QStringList declared = {}; // lines its Verilog netlist holds
    } cases[] = {
        // An escaped name holding a range gave a flip-flop two D pins, and an escaped scalar
        // two ports.
        {"module r(clk, \\u[1:0].n , q);\n  input clk, \\u[1:0].n ;\n  output [1:0] q;\n"
         "  wire [1:0] \\$0\\q[1:0] ;\n"
         "  DFFX1 r0 (.CK(clk), .D(\\$0\\q[1:0] [0]), .Q(q[0]));\n"
         "  inv_1 g (.A(\\u[1:0].n ), .Y(q[1]));\nendmodule\n",
         {"clk", "\\u[1:0].n", "q[1]", "q[0]"},
         {"Xr0 $PINS CK=clk D=\\$0\\q[1:0][0] Q=q[0] DFFX1", "Xg $PINS A=\\u[1:0].n Y=q[1] inv_1"},
         0},
        // A concatenation holding a part-select was cut apart, b reaching both pieces; an escaped
        // name in it lost its end, "\\b}" reading as one name, and now is the port b it spells.
        // Then the concatenation was one word "d={a[3:2],b}": now its bits are the pins.
        {"module c(a, b, y);\n  input [3:0] a;\n  input b;\n  output y;\n"
         "  sub3 u (.d({ a[3:2], b }), .y(y));\n  sub3 v (.d({a[1:0], \\b }), .y(y));\n"
         "endmodule\n",
         {"a[3]", "a[2]", "a[1]", "a[0]", "b", "y"},
         {"Xu $PINS d=a[3] d=a[2] d=b y=y sub3", "Xv $PINS d=a[1] d=a[0] d=b y=y sub3"},
         0},
        // Constants, replications and buses named whole in concatenations, as yosys writes its
        // hierarchies, reached the SPICE lines as one word each.
        {"module cat(a, b, y);\n  input [1:0] a;\n  input b;\n  output [1:0] y;\n"
         "  sub4 u (.d({1'b0, a[1:0], b}), .q({y, y}));\n  sub4 v (.d({{2{b}}, a}), .q());\n"
         "endmodule\n",
         {"a[1]", "a[0]", "b", "y[1]", "y[0]"},
         {"Xu $PINS d=1'b0 d=a[1] d=a[0] d=b q=y[1] q=y[0] q=y[1] q=y[0] sub4",
          "Xv $PINS d=b d=b d=a[1] d=a[0] q= sub4"},
         0},
        // A macro used as a net became a net "`DIN", the gate's output left undriven.
        {"`define DIN a\n`define DOUT y\nmodule mac(a, y);\n  input a;\n  output y;\n"
         "  inv_1 g (.A(`DIN), .Y(`DOUT));\nendmodule\n",
         {"a", "y"},
         {"Xg $PINS A=a Y=y inv_1"},
         0},
        // Buses declared from their lower bound up came back declared [3:0] and [7:4], a bench
        // connecting them whole taking their bits reversed.
        {"module asc(a, q);\n  input [0:3] a;\n  output [4:7] q;\n"
         "  inv_1 g (.A(a[0]), .Y(q[4]));\n  sub4 s (.d(a), .q(q[4:7]));\nendmodule\n",
         {"a[0]", "a[1]", "a[2]", "a[3]", "q[4]", "q[5]", "q[6]", "q[7]"},
         {"Xg $PINS A=a[0] Y=q[4] inv_1",
          "Xs $PINS d=a[0] d=a[1] d=a[2] d=a[3] q=q[4] q=q[5] q=q[6] q=q[7] sub4"},
         0,
         {"  input  [0:3] a;", "  output  [4:7] q;"}},
        // The module line was folded at a backslash inside the escaped name that yosys gives a
        // port of a derived module, which then was two names that no tool read.
        {"module esc(clk, rst, data_in, valid, data_out, \\$paramod\\core\\W=32.out2 , y);\n"
         "  input clk, rst, data_in, valid;\n  output data_out, \\$paramod\\core\\W=32.out2 , y;\n"
         "  inv_1 g (.A(data_in), .Y(\\$paramod\\core\\W=32.out2 ));\nendmodule\n",
         {"clk", "rst", "data_in", "valid", "data_out", "\\$paramod\\core\\W=32.out2", "y"},
         {"Xg $PINS A=data_in Y=\\$paramod\\core\\W=32.out2 inv_1"},
         0,
         {" \\$paramod\\core\\W=32.out2 , y);"}},
        // Negative bounds were illegal lines, and their ports vanished.
        {"module n(a, y);\n  input [-1:0] a;\n  output y;\n  wire [-2:-1] w;\n"
         "  nand2_1 g (.A(a[-1]), .B(a[0]), .Y(w[-1]));\n  inv_1 h (.A(w[-1]), .Y(y));\n"
         "endmodule\n",
         {"a[-1]", "a[0]", "y"},
         {"Xg $PINS A=a[-1] B=a[0] Y=w[-1] nand2_1", "Xh $PINS A=w[-1] Y=y inv_1"},
         0},
        // Names holding ":" before their brackets, as yosys writes them, gave a box for every pin
        // of the SPICE run, whose lines were right.
        {"module f(\\a:1[0] , y);\n  input \\a:1[0] ;\n  output y;\n"
         "  wire \\$fsm_map.cc:170:map_fsm$3986[0] ;\n  wire [1:0] \\s:t ;\n"
         "  inv_1 g (.A(\\a:1[0] ), .Y(\\$fsm_map.cc:170:map_fsm$3986[0] ));\n"
         "  inv_1 h (.A(\\$fsm_map.cc:170:map_fsm$3986[0] ), .Y(\\s:t [1]));\n"
         "  inv_1 k (.A(\\s:t [1]), .Y(y));\nendmodule\n",
         {"\\a:1[0]\\", "y"},
         {"Xg $PINS A=\\a:1[0]\\ Y=\\$fsm_map.cc:170:map_fsm$3986[0]\\ inv_1",
          "Xh $PINS A=\\$fsm_map.cc:170:map_fsm$3986[0]\\ Y=\\s:t[1] inv_1",
          "Xk $PINS A=\\s:t[1] Y=y inv_1"},
         0},
        // Values given to an instance vanished without a word, the cell importing the defaults.
        {"module leaf #(parameter W = 1) (input [W-1:0] a);\nendmodule\n"
         "module p(x, y);\n  input [1:0] x;\n  output y;\n  leaf #(.W(2)) u1 (.a(x));\n"
         "  leaf #(2) u2 (x);\n  leaf #() u3 (.a(y));\n  buf #1 b (y, x[0]);\nendmodule\n",
         {"x[1]", "x[0]", "y"},
         {"Xu3 $PINS a=y leaf", "Xb $PINS =y =x[0] buf"},
         2},
    };
    int index = 0;
    for (const auto& c : cases) {
        // A cell of its own per case: the cache keeps a cell once loaded.
        const QString cell = QStringLiteral("form%1").arg(++index);
        const QByteArray text(c.text);
        const int module = int(text.count("endmodule")) - 1;
        const qsizetype before = messages.shownTexts().size();
        ASSERT_TRUE(ImportModule(cell, text, module)) << c.text;
        const QStringList boxes = messages.shownTexts().mid(before);
        EXPECT_EQ(boxes.isEmpty() ? 0 : boxes.last().section(' ', 3, 3).toInt(), c.leftOut)
            << c.text << boxes.join('|').toStdString();

        QStringList terminals;
        const QRegularExpression terminal(
            QStringLiteral("^Symbol Terminal \\w+ .* -name \\{(.*)\\}$"));
        for (const QString& line : Read(Path("design/" + cell + ".trz")).split(QChar('\n')))
            if (const auto match = terminal.match(line); match.hasMatch())
                terminals << match.captured(1);
        EXPECT_EQ(terminals, c.terminals) << c.text;

        const QString spice =
            Netlist(Load("design", cell), model::NetlistFormat::Spice, cell + ".sp");
        EXPECT_EQ(CallsOf(spice), c.calls) << c.text << spice.toStdString();
        // The Verilog netlist of the cell declares its ports as the tools read them, and as the
        // source is read by them.
        const QString verilog =
            Netlist(Load("design", cell), model::NetlistFormat::Verilog, cell + ".v");
        for (const QString& line : c.declared)
            EXPECT_TRUE(verilog.contains(line + '\n'))
                << line.toStdString() << verilog.toStdString();
        const Outcome check = ReadByVerilogTool(cell + ".v", cell);
        if (check.started) {
            EXPECT_EQ(check.exitCode, 0) << c.text << check.output.toStdString();
        }
        const Outcome source = Run("yosys", {"-q", "-p", ReadVerilog({"../synth/" + cell + ".v"})});
        if (source.started) {
            EXPECT_EQ(source.exitCode, 0) << c.text << source.output.toStdString();
        }
        EXPECT_EQ(messages.shownTexts().size(), before + boxes.size())
            << messages.shownTexts().join('|').toStdString();
    }
}

TEST_F(NetRunExample, CommaDeclaredPortsNetlistBackAsValidVerilog) {
    // "input a, b;" gave a port "a," and a Verilog netlist no tool could read.
    ASSERT_TRUE(ImportModule("commas", "module commas(a, b, c, d, y, z);\n"
                                       "  input a, b;\n"
                                       "  input [1:0] c,d;\n"
                                       "  output y ,z;\n"
                                       "  wire n1 , n2;\n"
                                       "  nand2_1 _1_ (.A(a), .B(b), .Y(n1));\n"
                                       "  nor2_1 _2_ (.A(c[1]), .B(d[0]), .Y(n2));\n"
                                       "  nand2_1 _3_ (.A(n1), .B(n2), .Y(y));\n"
                                       "  buf_1 _4_ (.A(c[0]), .X(z));\n"
                                       "endmodule\n"));

    const QString verilog =
        Netlist(Load("design", "commas"), model::NetlistFormat::Verilog, "commas.v");
    EXPECT_TRUE(verilog.contains("module commas( a, b, c, d, y, z);\n"
                                 "  input  a;\n"
                                 "  input  b;\n"
                                 "  input  [1:0] c;\n"
                                 "  input  [1:0] d;\n"
                                 "  output  y;\n"
                                 "  output  z;\n"))
        << verilog.toStdString();
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join("|").toStdString();

    const Outcome check = ReadByVerilogTool("commas.v", "commas");
    if (!check.started)
        GTEST_SKIP() << "neither yosys nor iverilog is installed";
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

TEST_F(NetRunExample, NetTypesGluedRangesAndEmptyPinsImportFaithfully) {
    // "input wire a;" gave the ports "wire" and "a", "output reg [1:0] q;" the ports "[1:0]"
    // and "q" without bounds, "input [1:0]b;" no port, and "(a, , n1)" put n1 on the second pin.
    ASSERT_TRUE(ImportModule("types", "module types(a, b, c, y, q);\n"
                                      "  input wire a;\n"
                                      "  input [1:0]b;\n"
                                      "  input wire signed [1:0] c;\n"
                                      "  output y;\n"
                                      "  output reg [1:0] q;\n"
                                      "  wire n1;\n"
                                      "  nand2_1 _1_ (a, , n1);\n"
                                      "  nor2_1 _2_ (b[1], c[0], y);\n"
                                      "  buf_1 _3_ (.A(n1), .X(q[1]));\n"
                                      "  conb_1 _4_ (, q[0]);\n"
                                      "endmodule\n"));

    const QString spice = Netlist(Load("design", "types"), model::NetlistFormat::Spice, "types.sp");
    EXPECT_EQ(CallsOf(spice),
              QStringList({"X_1_ $PINS =a = =n1 nand2_1", "X_2_ $PINS =b[1] =c[0] =y nor2_1",
                           "X_3_ $PINS A=n1 X=q[1] buf_1", "X_4_ $PINS = =q[0] conb_1"}));

    const QString verilog =
        Netlist(Load("design", "types"), model::NetlistFormat::Verilog, "types.v");
    EXPECT_TRUE(verilog.contains("module types( a, b, c, y, q);\n"
                                 "  input  a;\n"
                                 "  input  [1:0] b;\n"
                                 "  input  [1:0] c;\n"
                                 "  output  y;\n"
                                 "  output  [1:0] q;\n"))
        << verilog.toStdString();
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join("|").toStdString();

    const Outcome check = ReadByVerilogTool("types.v", "types");
    if (!check.started)
        GTEST_SKIP() << "neither yosys nor iverilog is installed";
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

TEST_F(NetRunExample, HierarchyWithABusPortChildReadsBack) {
    // The child's per-bit terminals gave its instances one ".a(...)" per bit, so the parent's
    // netlist did not read back; here each bit must also reach the gate it is drawn to.
    for (const QString cell : {"buspair.trz", "bustop.trz"})
        Write("design/" + cell, Read(QStringLiteral(TEST_DATA_DIR "/run/cells/") + cell).toUtf8());
    Netlist(Load("design", "bustop"), model::NetlistFormat::Verilog, "bustop.v");
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join("|").toStdString();

    const QStringList sources = {QStringLiteral(TEST_DATA_DIR "/run/leafcells.v"),
                                 QStringLiteral(TEST_DATA_DIR "/run/bustop_check.v"), "bustop.v"};
    Outcome check =
        Run("yosys", {"-q", "-p",
                      ReadVerilog(sources) + "; hierarchy -check -top bustop_check; proc; flatten; "
                                             "sat -verify -prove ok 1"});
    if (!check.started)
        check = Run("iverilog", QStringList({"-t", "null", "-o", "bustop.out"}) + sources);
    if (!check.started)
        GTEST_SKIP() << "neither yosys nor iverilog is installed";
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    // A port connected with the wrong number of bits is only a warning to the tools.
    EXPECT_FALSE(check.output.contains("arning")) << check.output.toStdString();
}

TEST_F(NetRunExample, HierarchyWithEscapedNamesReadsBack) {
    // Escaped port and net names ran on into the ",", ")" or ";" after them, and neither yosys
    // nor iverilog could read the netlist.
    NetlistEscapedHierarchy("\\e,f", "  input  \\e,f ;\n");
}

TEST_F(NetRunExample, HierarchyWithASplitScalarPortReadsBack) {
    // The cell's "\\s[0]\\" is the scalar "\\s[0] " that splitnets writes, not bit 0 of "\\s".
    NetlistEscapedHierarchy("\\s[0]\\", "  input  \\s[0] ;\n");
}

TEST_F(NetRunExample, SynthesisedHierarchyImportsWithItsPortsAndLogic) {
    // yosys's netlist of a small design: attributes everywhere, a derived module
    // "\\$paramod\\mix\\W=..." and the scalar ports "\\i_TX_Byte[0] " of splitnets -ports. The
    // attributes hid every module, the derived instances were illegal lines, and the split
    // ports came back as the bus "\\i_TX_Byte [7:0]" that yosys could not match.
    const QString synthesised = QStringLiteral(TEST_DATA_DIR "/import/yosys_split.v");
    const QByteArray text = Read(synthesised).toUtf8();
    ASSERT_TRUE(ImportModule("mix4", text, 0));
    ASSERT_TRUE(ImportModule("spi_top", text, 1));
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join("|").toStdString();

    const QString derived =
        QStringLiteral("\\$paramod\\mix\\W=s32'00000000000000000000000000000100");
    const QString rebuilt = Rebuilt({"mix4", "spi_top"}, {{derived, "mix4"}});
    EXPECT_TRUE(rebuilt.contains("  input  \\i_TX_Byte[0] ;\n")) << rebuilt.toStdString();
    EXPECT_EQ(rebuilt.count(QStringLiteral("  mix4 X")), 2) << rebuilt.toStdString();
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join("|").toStdString();

    // yosys proves the rebuilt design equal to its own; a copy with one gate changed must fail
    // the same proof.
    Write("design/rebuilt.v", rebuilt.toUtf8());
    Write("design/altered.v",
          QString(rebuilt)
              .replace(QStringLiteral("\\$_XNOR_ X"), QStringLiteral("\\$_XOR_ X"))
              .toUtf8());
    const Outcome same = ProveEqual("rebuilt.v", synthesised, "spi_top");
    if (!same.started)
        GTEST_SKIP() << "yosys is not installed";
    EXPECT_EQ(same.exitCode, 0) << same.output.toStdString();
    const Outcome altered = ProveEqual("altered.v", synthesised, "spi_top");
    EXPECT_NE(altered.exitCode, 0) << altered.output.toStdString();
    EXPECT_TRUE(altered.output.contains("proof did fail")) << altered.output.toStdString();
}

TEST_F(NetRunExample, SynthesisedConcatenationsConnectBitByBit) {
    // yosys's netlist of a hierarchy connects its derived modules through concatenations
    // ("{ d[1:0], d[3:2] }", "{ e, 1'h0, e, d[0] }", "{ e, e }") and buses named whole
    // (".y(w)"): each reached the SPICE lines as one word, "a={d[1:0],d[3:2]}", no bit of it
    // connected.
    const QString synthesised = QStringLiteral(TEST_DATA_DIR "/import/yosys_hier.v");
    const QByteArray text = Read(synthesised).toUtf8();
    ASSERT_TRUE(ImportModule("mix2", text, 0));
    ASSERT_TRUE(ImportModule("mix4", text, 1));
    ASSERT_TRUE(ImportModule("hier_top", text, 2));
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join("|").toStdString();

    const QString derived = QStringLiteral("\\$paramod\\mix\\W=s32'000000000000000000000000000");
    // The cell holds no wires: the bus between the gates is declared here.
    const QString rebuilt =
        Rebuilt({"mix2", "mix4", "hier_top"},
                {{derived + "00010", "mix2"}, {derived + "00100", "mix4"}})
            .replace("  output  [1:0] r;\n", "  output  [1:0] r;\n  wire [3:0] w;\n");
    const QString m1 = "  mix4 Xm1 (.a({d[1], d[0], d[3], d[2]}), .b({e, 1'b0, e, d[0]}), "
                       ".y({w[3], w[2], w[1], w[0]}));\n";
    EXPECT_TRUE(rebuilt.contains(m1)) << rebuilt.toStdString();
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join("|").toStdString();

    // yosys proves the rebuilt design equal to its own; with two bits of a concatenation
    // swapped the same proof must fail.
    Write("design/rebuilt.v", rebuilt.toUtf8());
    Write("design/altered.v",
          QString(rebuilt).replace(m1, QString(m1).replace("d[1], d[0]", "d[0], d[1]")).toUtf8());
    const Outcome same = ProveEqual("rebuilt.v", synthesised, "hier_top");
    if (!same.started)
        GTEST_SKIP() << "yosys is not installed";
    EXPECT_EQ(same.exitCode, 0) << same.output.toStdString() << rebuilt.toStdString();
    const Outcome altered = ProveEqual("altered.v", synthesised, "hier_top");
    EXPECT_TRUE(altered.output.contains("proof did fail")) << altered.output.toStdString();
}

TEST_F(NetRunExample, HandWrittenNetlistImportsWithItsLogic) {
    // Forms written by hand used to reach the cell altered: the second instance of a statement
    // lost, an unnamed gate's output lost, a port narrowed by its parameter range, an array as
    // one gate on whole buses, both branches of a conditional, a macro's net as a net "`CARRY".
    const QByteArray text = "`define CARRY n1\n"
                            "module hand (a, b, y, z, w);\n"
                            "  parameter W = 2;\n"
                            "  input [W-1:0] a;\n"
                            "  input b;\n"
                            "  output [W-1:0] y;\n"
                            "  output z;\n"
                            "  output [0:1] w;\n"
                            "  wire n1, n2;\n"
                            "`ifdef ALT\n"
                            "  or g0 (n1, a[0], b);\n"
                            "`else\n"
                            "  and g0 (n1, a[0], b);\n"
                            "`endif\n"
                            "  nand (n2, `CARRY, a[W-1]), (z, n2, b);\n"
                            "  not g[W-1:0] (y, a);\n"
                            "  xor x[0:1] (w, a, {b,\n"
                            "n1});\n"
                            "endmodule\n";
    ASSERT_TRUE(ImportModule("hand", text));
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join("|").toStdString();
    const QString verilog =
        Netlist(Load("design", "hand"), model::NetlistFormat::Verilog, "hand.v");
    const QString spice = Netlist(Load("design", "hand"), model::NetlistFormat::Spice, "hand.sp");
    const QString rebuilt = QString(verilog)
                                .replace(QStringLiteral("endmodule"), GatesOf(spice) + "endmodule")
                                .replace(QStringLiteral("module hand"), "module rebuilt");
    EXPECT_EQ(rebuilt.count(QStringLiteral("  not \\Xg[")), 2) << rebuilt.toStdString();

    // iverilog runs the original and the rebuilt module side by side on every input; a copy
    // with one gate changed must differ.
    Write("design/hand.v", text);
    // The rebuilt module declares w [0:1] as hand does, so w is compared whole: declared [1:0],
    // its bits reached a bench connecting it whole reversed.
    Write("design/bench.v", "module bench;\n"
                            "  reg [1:0] a; reg b; integer k; reg bad;\n"
                            "  wire [1:0] y1, y2; wire z1, z2; wire [0:1] w1, w2;\n"
                            "  hand h1 (a, b, y1, z1, w1);\n"
                            "  rebuilt h2 (a, b, y2, z2, w2);\n"
                            "  initial begin\n"
                            "    bad = 0;\n"
                            "    for (k = 0; k < 8; k = k + 1) begin\n"
                            "      {a, b} = k; #1;\n"
                            "      if ({y1, z1, w1} !== {y2, z2, w2}) bad = 1;\n"
                            "    end\n"
                            "    if (bad) $display(\"differ\"); else $display(\"same\");\n"
                            "  end\n"
                            "endmodule\n");
    auto simulate = [&](const QString& gates) {
        Write("design/rebuilt.v", gates.toUtf8());
        const Outcome built =
            Run("iverilog", {"-o", "bench.out", "hand.v", "rebuilt.v", "bench.v"});
        if (!built.started)
            return built;
        EXPECT_EQ(built.exitCode, 0) << built.output.toStdString() << gates.toStdString();
        return Run("vvp", {"-n", "bench.out"});
    };
    const Outcome same = simulate(rebuilt);
    if (!same.started)
        GTEST_SKIP() << "iverilog is not installed";
    EXPECT_TRUE(same.output.contains("same")) << same.output.toStdString() << rebuilt.toStdString();
    const Outcome altered = simulate(QString(rebuilt).replace(QStringLiteral("  nand "), "  and "));
    EXPECT_TRUE(altered.output.contains("differ")) << altered.output.toStdString();
}

namespace {

// While it lives, TMPDIR names a folder of the given name inside a scratch folder, so that a
// fixture built after it puts its files there.
class TemporaryFolderNamed {
protected:
    explicit TemporaryFolderNamed(const QString& name)
        : m_hadTmpDir(qEnvironmentVariableIsSet("TMPDIR")), m_savedTmpDir(qgetenv("TMPDIR")) {
        const QString folder = m_outer.path(name);
        QDir().mkpath(folder);
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderNamed() {
        if (m_hadTmpDir)
            qputenv("TMPDIR", m_savedTmpDir);
        else
            qunsetenv("TMPDIR");
    }

private:
    ScratchDir m_outer;
    bool m_hadTmpDir;
    QByteArray m_savedTmpDir;
};

struct FolderCase {
    const char* name;
    const char* folder;
};

class NetRunInAnyFolder : public TemporaryFolderNamed,
                          public NetRunExample,
                          public ::testing::WithParamInterface<FolderCase> {
protected:
    NetRunInAnyFolder() : TemporaryFolderNamed(QString::fromUtf8(GetParam().folder)) {}
};

} // namespace

TEST_P(NetRunInAnyFolder, NetlistsMatchAndYosysReadsThem) {
    // A temporary folder of 18 characters or more folded the header lines the tests expected
    // whole, and a blank in a path split the yosys script into two file names.
    ASSERT_TRUE(m_root.path().contains(QString::fromUtf8(GetParam().folder)));
    ExpectNetlistsOfEachFormat();

    Write("verilog/leaf cells.v", Read(QStringLiteral(TEST_DATA_DIR "/run/leafcells.v")).toUtf8());
    const Outcome check =
        Run("yosys", {"-q", "-p",
                      ReadVerilog({Path("verilog/leaf cells.v"), Path("design/top.v")}) +
                          "; hierarchy -check -top top"});
    if (!check.started)
        GTEST_SKIP() << "yosys is not installed";
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Folders, NetRunInAnyFolder,
    ::testing::Values(FolderCase{"Long", "a-folder-name-long-enough-to-fold-each-header-line"},
                      FolderCase{"WithBlanks", "checkout with blanks"},
                      FolderCase{"LongWithBlanks", "a rather long folder name with blanks in it"}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return info.param.name; });
