/*
 * Runs the whole netlist pipeline on a copied example design plus small cells written by each
 * test. It checks the log, the header and tail of each format, global-net merging, bus-range
 * messages, intermediate files, the simulation folder, write failures, .expand handling, error
 * reports, which settings a run uses, and braced values. Most tests call Netlist, which runs a
 * cell and gives the output file's text. Some build NetlistRun directly to set a simulation folder
 * or settings. Messages are replaced between cases so each case's boxes are counted alone, and the
 * two ngspice tests are skipped when it is not installed.
 */
#include "tests/netlist/FoldedText.h"
#include "tests/netlist/RunSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MachineLimit.h"

#include "model/HashOrderMap.h"
#include "netlist/run/GlobalNetMerge.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs on the copied example design, with a few cells of their own written next to it.
class NetRunPipeline : public RunFixture {
protected:
    // plain is one resistor, the smallest cell that runs. design is the design folder with a
    // trailing separator, so file names are simply appended to it.
    NetRunPipeline() {
        Write("design/plain.trz", "Schema Icon res {0 0} R0  -name {1}\n");
        design = Dir("design");
    }

    // The empty string after a final newline is dropped before the last count lines are taken. For
    // example, "R1 a b\n.END\n" with count 2 gives ["R1 a b", ".END"], and a larger count gives
    // every line.
    QStringList LastLines(const QString& text, int count) {
        QStringList lines = text.split(QChar('\n'));
        if (lines.last().isEmpty())
            lines.removeLast();
        return lines.mid(std::max<qsizetype>(0, lines.size() - count));
    }

    QString design;
};

} // namespace

TEST_F(NetRunPipeline, LogOfARunNewestFirst) {
    struct Case {
        int format;
        int expandParam;
        QStringList afterCells; // between the cell lines and the end lines, newest first
        QStringList beforeCells;
    };
    // The output place lines as the log holds them, newest first.
    const QStringList place = {"出力先  ： " + design, "ファイル： plain.net", ""};
    const Case cases[] = {
        {model::NetlistFormat::Spice, 0, place, {}},
        {model::NetlistFormat::Spice, 1, QStringList{"", "### BINNING 処理中 ###", ""} + place, {}},
        {model::NetlistFormat::Cdl,
         1,
         QStringList{"", "### LIB/PARAM 処理中 ###", ""} + place,
         {"CDL Header を出力"}},
        {model::NetlistFormat::Verilog, 1, place, {}},
    };
    for (const Case& c : cases) {
        // The clock starts at 09:59:58 and advances 4 seconds, so the end reads 10:00:02 and the
        // elapsed time 00 : 00 : 04.
        SetClock(QTime(9, 59, 58), 4);
        // With expandParam on, SPICE gets a BINNING banner and CDL a LIB/PARAM banner, while
        // Verilog gets none.
        settings().bExpandParam = c.expandParam;
        int result = 0;
        Netlist(Load("design", "plain"), c.format, "plain.net", &result);
        EXPECT_EQ(result, 1);
        // Reading from the newest line: elapsed time, end, the format's extra lines, the cell's
        // path, any CDL header line, a blank and the start.
        const QStringList expected =
            QStringList{"要した時間は、00 : 00 : 04 でした。",
                        "ネットリスト作成を終了しました。 (10 : 00 : 02)"} +
            c.afterCells + QStringList{design + "plain.trz"} + c.beforeCells +
            QStringList{"", "ネットリスト作成を開始しました。 (09 : 59 : 58)"};
        EXPECT_EQ(log.Lines(), expected) << c.format;
    }
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join("|").toStdString();
}

TEST_F(NetRunPipeline, ElapsedTimeIsASpanWithinTheDay) {
    const std::pair<qint64, QString> cases[] = {
        {0, "00 : 00 : 00"},
        {3723, "01 : 02 : 03"},
        {86400 + 61, "00 : 01 : 01"},
    };
    // The span is taken within a day: 86400 + 61 seconds shows as 00 : 01 : 01.
    for (const auto& [step, text] : cases) {
        SetClock(QTime(23, 0, 0), step);
        Netlist(Load("design", "plain"), model::NetlistFormat::Spice, "plain.sp");
        EXPECT_EQ(log.Lines().value(0), "要した時間は、" + text + " でした。");
    }
}

TEST_F(NetRunPipeline, HeaderAndTailOfEachFormat) {
    struct Case {
        QString cell;
        int format;
        int expandGlobal;
        int expandGlobalCdl;
        int noDotEnd;
        QStringList tail;
    };
    // Merging the globals (expandGlobal) drops the .GLOBAL line from SPICE. expandGlobalCdl drops
    // the commented *.GLOBAL from CDL. noDotEnd drops .END in both SPICE and CDL.
    const Case cases[] = {
        {"inv",
         model::NetlistFormat::Spice,
         0,
         0,
         0,
         {"M1 Y A 0 0 nch W=1u L=0.18u", ".GLOBAL  VDD", ".END"}},
        {"plain", model::NetlistFormat::Spice, 0, 0, 0, {"R1 net_1 net_2 1k", ".END"}},
        {"inv",
         model::NetlistFormat::Spice,
         0,
         0,
         1,
         {"M1 Y A 0 0 nch W=1u L=0.18u", ".GLOBAL  VDD"}},
        {"inv", model::NetlistFormat::Spice, 1, 0, 0, {"M1 Y A 0 0 nch W=1u L=0.18u", ".END"}},
        {"plain", model::NetlistFormat::Cdl, 0, 0, 0, {".ENDS", "*.GLOBAL ", ".END"}},
        {"inv", model::NetlistFormat::Cdl, 0, 1, 0, {".ENDS", ".END"}},
        {"inv", model::NetlistFormat::Cdl, 0, 0, 1, {".ENDS", "*.GLOBAL  VDD"}},
        {"plain", model::NetlistFormat::Verilog, 0, 0, 0, {"endmodule", "", "//"}},
    };
    for (const Case& c : cases) {
        settings().bExpandGlobal = c.expandGlobal;
        settings().bExpandGlobalCDL = c.expandGlobalCdl;
        settings().bNoDotEnd_Spice = c.noDotEnd;
        // The CDL header's two lines are expected straight after the CDL banner.
        settings().CdlHeader = "*.BIPOLAR\n*.SCALE METER";
        const QString text = Netlist(Load("design", c.cell), c.format, "out.net");
        EXPECT_EQ(LastLines(text, int(c.tail.size())), c.tail)
            << c.cell.toStdString() << " " << c.format << "\n"
            << text.toStdString();
        const QString path = design + c.cell + ".trz";
        const QString rule(70, QChar('*'));
        // The header names the top cell and its schematic path between rules of 70 stars. It is
        // compared after FoldedAsWritten, since a long path makes the header line long.
        const QString head =
            c.format == model::NetlistFormat::Verilog
                ? "//\n// Top Level Schematic File: " + path + "\n//\n"
            : c.format == model::NetlistFormat::Cdl
                ? rule + "\n* Top Level: " + c.cell + " (" + path + ")\n" + rule +
                      "\n*.BIPOLAR\n*.SCALE METER\n"
                : rule + "\n* Top Level: " + c.cell + " (" + path + ")\n" + rule + "\n";
        EXPECT_TRUE(text.startsWith(FoldedAsWritten(head, c.format))) << text.toStdString();
    }
}

TEST_F(NetRunPipeline, GlobalNetsMergedIntoSubcircuitsAndCalls) {
    Write("design/pct.trz", "Symbol Netlist {0 0} spice {%Xfix a b inv}\n"
                            "Symbol Netlist {0 0} cdl {%Xfix a b inv}\n");
    Write("design/mixed.trz", "Schema Icon top {0 0} R0 \nSchema Icon pct {0 100} R0 \n");
    struct Case {
        int format;
        int expandGlobal;
        int expandGlobalCdl;
        QStringList present;
    };
    // With SPICE merging, VDD leads the pins of headers and calls, and the %Xfix primitive line
    // loses its % without gaining VDD. The CDL flag alone leaves SPICE unmerged, with %Xfix kept.
    const Case cases[] = {
        {model::NetlistFormat::Spice,
         1,
         0,
         {".SUBCKT inv VDD A Y", ".SUBCKT top VDD in[1] in[0] out", "XI[1] VDD in[1] mid[1] inv",
          "X0 VDD a[1] a[0] net_1 top", "Xfix a b inv"}},
        {model::NetlistFormat::Cdl, 0, 1, {".SUBCKT inv VDD A Y", "XI[0] VDD in[0] mid[0] inv"}},
        {model::NetlistFormat::Spice,
         0,
         0,
         {".SUBCKT inv A Y", "XI[1] in[1] mid[1] inv", "%Xfix a b inv", ".GLOBAL  VDD"}},
        {model::NetlistFormat::Spice, 0, 1, {".SUBCKT inv A Y", "%Xfix a b inv"}},
    };
    // This content, which adds a name to the top instance and a bus label a[1:0], replaces the
    // file written above and is what every case runs on.
    Write("design/mixed.trz", "Schema Icon top {0 0} R0  -name {0}\nSchema Icon pct {0 100} R0 \n"
                              "Schema Icon name_net {-50 0} R0  -name {a[1:0]}\n");
    for (const Case& c : cases) {
        settings().bExpandGlobal = c.expandGlobal;
        settings().bExpandGlobalCDL = c.expandGlobalCdl;
        // Lines rebuilt for their buses end in a blank.
        QStringList lines;
        for (const QString& line :
             Netlist(Load("design", "mixed"), c.format, "mixed.net").split(QChar('\n')))
            lines.append(line.trimmed());
        for (const QString& line : c.present)
            EXPECT_TRUE(lines.contains(line)) << c.format << " " << line.toStdString() << "\n"
                                              << lines.join("\n").toStdString();
    }
}

TEST(NetRunMerge, GlobalNetsComeFirstInCallsAndHeaders) {
    struct Case {
        QString globals;
        QString line;
        bool instance;
        QString expected;
    };
    // Globals go after the instance name or the subcircuit name. "VDD={VCC}" on a call puts VCC in
    // VDD's place and is removed, while on a header it is only removed. Runs of blanks and tabs
    // collapse to one space, a bare .SUBCKT is left as it is, and a commented *.SUBCKT is still
    // treated as a header.
    const Case cases[] = {
        {" VDD GND", "X1 a b inv", true, "X1 VDD GND a b inv"},
        {" VDD GND", ".SUBCKT inv a b", false, ".SUBCKT inv VDD GND a b"},
        {" VDD GND", "X1 a b inv VDD={VCC}", true, "X1 VCC GND a b inv"},
        {" VDD GND", ".SUBCKT inv a b VDD={VCC}", false, ".SUBCKT inv VDD GND a b"},
        {" VDD", "X1  a\tb   inv", true, "X1 VDD a b inv"},
        {" VDD", "X1 a VDD=x inv", true, "X1 x a inv"},
        {"", "X1  a b", true, "X1 a b"},
        {" VDD", ".SUBCKT", false, ".SUBCKT"},
        {" VDD", "*.SUBCKT hollow A", false, "*.SUBCKT hollow VDD A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(netlist::MergeGlobalNets(c.globals, c.line, c.instance), c.expected)
            << c.line.toStdString();
}

TEST_F(NetRunPipeline, GlobalNetsFollowTheMapOrder) {
    Write("lib/gnet.trz", "Symbol Property {0 10} name {}\n"
                          "Symbol Terminal pin {0 0} R0  -name {$name} -priority {global}\n"
                          "Symbol Netlist {0 20} primitive {*global}\n");
    // Six global pins, met in this order while the schematic is read.
    const QStringList met = {"VDD", "GND", "VPP", "VBB", "AVDD", "VSS"};
    QByteArray cell;
    for (int i = 0; i < met.size(); ++i)
        cell += "Schema Icon gnet {" + QByteArray::number(i * 10) + " 0} R0  -name {" +
                met[i].toUtf8() + "}\n";
    Write("design/globals.trz", cell);

    // Buckets 0 to 16 of the names' hashes, the later-met name first within a bucket.
    QStringList expected = met;
    std::stable_sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) {
        const int ba = model::HashOrderMap<QString>::BucketOf(a);
        const int bb = model::HashOrderMap<QString>::BucketOf(b);
        return ba != bb ? ba < bb : met.indexOf(a) > met.indexOf(b);
    });
    // Guards that the map order differs from the order of meeting; otherwise the test could not
    // tell them apart.
    ASSERT_NE(expected, met);
    const QString text = Netlist(Load("design", "globals"), model::NetlistFormat::Spice, "g.sp");
    // The .GLOBAL line has two spaces after the keyword, then the names in map order.
    EXPECT_TRUE(text.contains("\n.GLOBAL  " + expected.join(' ') + "\n")) << text.toStdString();
}

// A range running upwards used to be shown while resolving and again while its line was
// expanded.
TEST_F(NetRunPipeline, MalformedRangeIsShownOncePerRun) {
    Write("design/reversed.trz",
          Read(QStringLiteral(TEST_DATA_DIR "/run/cells/reversed.trz")).toUtf8());
    const QString malformed = "バス記述が不正です  %1\n バス記述は、bus_name[m:n]  において、m > n "
                              "でなければなりません";
    for (const int format : {model::NetlistFormat::Spice, model::NetlistFormat::Cdl}) {
        SCOPED_TRACE(format);
        const qsizetype before = messages.shownTexts().size();
        int result = 0;
        const QString text = Netlist(Load("design", "reversed"), format, "reversed.net", &result);
        EXPECT_EQ(result, 1);
        // The reversed range is still written out as it stands.
        EXPECT_TRUE(text.contains("Rx[0:3] ")) << text.toStdString();
        // Each malformed range gets exactly one box in each run, in the order shown, for both
        // formats.
        EXPECT_EQ(messages.shownTexts().mid(before),
                  QStringList({malformed.arg("Rx[0:3]"), malformed.arg("Xk[0:1]")}));
    }
}

TEST_F(NetRunPipeline, RunsRepeatIdenticallyAndLeaveNoTemporaryFiles) {
    for (int format :
         {model::NetlistFormat::Spice, model::NetlistFormat::Cdl, model::NetlistFormat::Verilog}) {
        const QString first = Netlist(Load("design", "top"), format, "top.net");
        const QString second = Netlist(Load("design", "top"), format, "top.net");
        EXPECT_EQ(first, second);
        EXPECT_NE(first, "<missing>");
        // None of the intermediate, temporary or error-report files may remain beside the netlist
        // after a successful run.
        for (const char* ext : {".tmp1", ".tmp2", ".tmp3", ".err"})
            EXPECT_FALSE(QFile::exists(design + "top.net" + ext)) << ext;
    }
}

TEST_F(NetRunPipeline, SimulationFolderFromTheSchematicFolder) {
    // Dir is used here for design/sim, so the $0sim case has a folder to write into.
    Dir("design/sim");
    const QString before = QDir::currentPath();
    struct Case {
        QString simDir;
        QString folder; // empty: the run fails
    };
    const Case cases[] = {
        {"$0", design}, {"$0sim", design + "sim"}, {"$0nosuch", {}}, {"$0$1", {}}, {"$0sim/$0", {}},
    };
    for (const Case& c : cases) {
        messages.answer(platform::MsgAnswer::Ok);
        netlist::NetlistRun run(Load("design", "plain"), settings(), model::NetlistFormat::Spice,
                                "p.sp", log);
        run.SetSimDir(c.simDir);
        const int result = run.MakeNetlist();
        // The run must not leave the process's current directory changed, whether it succeeds or
        // fails.
        EXPECT_EQ(QDir::currentPath(), before);
        if (c.folder.isEmpty()) {
            EXPECT_EQ(result, 0) << c.simDir.toStdString();
            // The box shows the path with only the leading $0 replaced, so "$0$1" appears as
            // design + "$1".
            const QString resolved = design + c.simDir.mid(2);
            EXPECT_EQ(messages.shownTexts().value(0),
                      "SIM ディレクトリ：" + resolved + " は無効です。");
        } else {
            EXPECT_EQ(result, 1) << c.simDir.toStdString();
            EXPECT_TRUE(QFile::exists(QDir(c.folder).filePath("p.sp")));
            // The third-newest log line is the output folder line when no expansion banner is
            // logged.
            EXPECT_EQ(log.Lines().value(2), "出力先  ： " + design + c.simDir.mid(2));
            EXPECT_TRUE(messages.shownTexts().isEmpty());
        }
        messages = platform::ScriptedMessages();
    }
}

// Links planted at the intermediate files' names (here to /dev/full) used to be written through
// and then deleted; the run now makes files of its own beside them and leaves the links alone.
TEST_F(NetRunPipeline, LinksAtTheIntermediateNamesAreLeftAlone) {
    for (int format : {model::NetlistFormat::Spice, model::NetlistFormat::Verilog}) {
        Write("design/p.net", kEarlierNetlist);
        for (const char* ext : {".tmp1", ".tmp2", ".tmp3"})
            ASSERT_TRUE(QFile::link("/dev/full", design + "p.net" + ext));
        int result = 0;
        EXPECT_NE(Netlist(Load("design", "plain"), format, "p.net", &result),
                  QString::fromUtf8(kEarlierNetlist));
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(messages.shownTexts().isEmpty());
        for (const char* ext : {".tmp1", ".tmp2", ".tmp3"}) {
            EXPECT_EQ(QFileInfo(design + "p.net" + ext).symLinkTarget(), "/dev/full") << ext;
            QFile::remove(design + "p.net" + ext);
        }
        // System also lists special files and links, so nothing of any kind may be left under the
        // netlist's name.
        EXPECT_EQ(QDir(design).entryList({"p.net.*"}, QDir::Files | QDir::System), QStringList());
    }
}

TEST_F(NetRunPipeline, WriteErrorFailsTheRunAndKeepsTheEarlierNetlist) {
    for (int format : {model::NetlistFormat::Spice, model::NetlistFormat::Verilog}) {
        Write("design/p.net", kEarlierNetlist);
        messages.answer(platform::MsgAnswer::Ok);
        // Room for no more than the start of the first intermediate file.
        const int outcome = runWithFileSizeLimit(64, [&] {
            int result = 1;
            const bool kept = Netlist(Load("design", "plain"), format, "p.net", &result) ==
                              QString::fromUtf8(kEarlierNetlist);
            const QStringList shown = messages.shownTexts();
            const bool told = shown.size() == 1 &&
                              shown.front().startsWith("(Netlister)Unable To Output :p.net.tmp1.");
            const bool unfinished = !log.Lines().join('\n').contains("要した時間は、");
            return (result == 0 ? 1 : 0) | (kept ? 2 : 0) | (told ? 4 : 0) | (unfinished ? 8 : 0);
        });
        EXPECT_EQ(outcome, 15) << format;
        // A failed run used to leave its intermediate files, the partial one included.
        EXPECT_EQ(QDir(design).entryList({"p.net.*"}, QDir::Files), QStringList());
    }
}

TEST_F(NetRunPipeline, PostProcessorWriteErrorFailsTheRun) {
    if (!QFileInfo::exists("/dev/full"))
        SKIP_FOR_MACHINE_LIMIT(MachineLimit::FullDevice);
    // Parameter expansion adds the pass whose output goes to the netlist itself, here a link to
    // /dev/full.
    settings().bExpandParam = 1;
    for (int format : {model::NetlistFormat::Spice, model::NetlistFormat::Cdl}) {
        const QString netlist = design + "p.net";
        QFile::remove(netlist);
        ASSERT_TRUE(QFile::link("/dev/full", netlist));
        messages.answer(platform::MsgAnswer::Ok);
        // Not read back: the device gives zeros without end.
        netlist::NetlistRun run(Load("design", "plain"), settings(), format, "p.net", log);
        EXPECT_EQ(run.MakeNetlist(), 0) << format;
        // The box names the netlist and the system's text for ENOSPC, the error that /dev/full
        // gives on writing.
        EXPECT_EQ(messages.shownTexts(),
                  QStringList({"Unable To Write :p.net\n" +
                               QString::fromLocal8Bit(std::strerror(ENOSPC))}));
        EXPECT_FALSE(log.Lines().join('\n').contains("要した時間は、"));
        messages = platform::ScriptedMessages();
    }
}

TEST_F(NetRunPipeline, FileDirectivesStayWholeWhileLongLinesFold) {
    // The ".expand" finds its file only when its line was not folded.
    const QString relative = QString(40, QChar('d')) + "/" + QString(50, QChar('f')) + ".lib";
    Write("design/" + relative, "* expanded\n");
    const QString longPath = design + relative;
    Write("design/dirs.trz", ("Symbol Property {0 0} p {" + longPath +
                              "}\n"
                              "Symbol Netlist {0 10} spice {.include $p}\n"
                              "Symbol Netlist {0 20} spice {.lib $p tt}\n"
                              "Symbol Netlist {0 30} spice {.expand $p}\n"
                              "Symbol Netlist {0 40} spice {*note $p}\n")
                                 .toUtf8());
    Write("design/dirtop.trz", "Schema Icon dirs {0 0} R0 \n");
    netlist::NetlistRun run(Load("design", "dirtop"), settings(), model::NetlistFormat::Spice,
                            "d.sp", log);
    messages.answer(platform::MsgAnswer::Ok);
    EXPECT_EQ(run.MakeNetlist(), 1);
    const QStringList lines = Read(design + "d.sp").split(QChar('\n'));
    // .include, .lib and .expand lines keep the path whole on one line.
    EXPECT_TRUE(lines.contains(".include " + longPath));
    EXPECT_TRUE(lines.contains(".lib " + longPath + " tt"));
    EXPECT_TRUE(lines.contains("* expanded"));
    // The comment folds as any long line does, also at blanks of the folder's own path.
    EXPECT_TRUE(lines.join('\n').contains(
        FoldedAsWritten("*note " + longPath, model::NetlistFormat::Spice)))
        << lines.join('\n').toStdString();
}

TEST_F(NetRunPipeline, FailedExpandStopsBeforeTheNetlistIsReplaced) {
    Write("design/exp.trz", "Symbol Netlist {0 10} spice {.expand missing.inc}\n"
                            "Symbol Netlist {0 10} cdl {.expand missing.inc}\n");
    Write("design/exptop.trz", "Schema Icon exp {0 0} R0 \n");
    for (int format : {model::NetlistFormat::Spice, model::NetlistFormat::Cdl}) {
        Write("design/e.net", kEarlierNetlist);
        messages.answer(platform::MsgAnswer::Ok);
        int result = 1;
        // A missing .expand file fails the run and leaves the earlier netlist in place.
        EXPECT_EQ(Netlist(Load("design", "exptop"), format, "e.net", &result),
                  QString::fromUtf8(kEarlierNetlist));
        EXPECT_EQ(result, 0);
        EXPECT_EQ(messages.shownTexts(), QStringList({"Unable To Read :missing.inc"}));
        // Newest first: the failure line, then the line announcing the read that failed.
        EXPECT_EQ(log.Lines().value(0), ".expand処理に失敗しました。");
        EXPECT_EQ(log.Lines().value(1),
                  "missing.incをネットリストに取り込んでいます。(.expand処理)");
        // Only the earlier netlist is left in the folder; no intermediate file remains.
        EXPECT_EQ(QDir(design).entryList({"e.net*"}, QDir::Files), QStringList({"e.net"}));
        messages = platform::ScriptedMessages();
    }
}

// A run (of any format: the passes are the same) held its three intermediate files at once,
// four times the netlist's size with the netlist itself. The ".expand" file here is a pipe:
// when the third pass opens it, the files beside the netlist are listed, and only the second
// and third intermediate are there.
TEST_F(NetRunPipeline, EachIntermediateGoesOnceTheNextIsWritten) {
    Write("design/exp.trz", "Symbol Netlist {0 10} spice {.expand pass.inc}\n"
                            "Symbol Netlist {0 10} cdl {.expand pass.inc}\n");
    Write("design/exptop.trz", "Schema Icon exp {0 0} R0 \n");
    const QByteArray pipe = QFile::encodeName(design + "pass.inc");
    for (int format : {model::NetlistFormat::Spice, model::NetlistFormat::Cdl}) {
        // A FIFO per format, removed at the end of each loop so mkfifo can make it again.
        ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
        QStringList during;
        std::thread feeder([&] {
            // Waits, a few seconds at most, for the pass to open the pipe for reading.
            for (int i = 0; i < 1000; ++i) {
                // Opening a FIFO for writing with O_NONBLOCK fails until a reader has it open, so
                // success means the third pass is reading it now.
                const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    during = QDir(design).entryList({"x.net.tmp*"}, QDir::Files);
                    const char line[] = "* expanded\n";
                    // sizeof line - 1 leaves out the terminating null byte.
                    EXPECT_EQ(::write(fd, line, sizeof line - 1), ssize_t(sizeof line - 1));
                    ::close(fd);
                    return;
                }
                ::usleep(10000);
            }
        });
        int result = 0;
        const QString netlist = Netlist(Load("design", "exptop"), format, "x.net", &result);
        feeder.join();
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(netlist.contains("* expanded")) << netlist.toStdString();
        // Exactly the second and third intermediates exist while the third pass reads, each name
        // followed by a suffix.
        ASSERT_EQ(during.size(), 2) << during.join(' ').toStdString();
        EXPECT_TRUE(during[0].startsWith("x.net.tmp2.") && during[1].startsWith("x.net.tmp3."))
            << during.join(' ').toStdString();
        EXPECT_EQ(QDir(design).entryList({"x.net.*"}, QDir::Files), QStringList());
        QFile::remove(design + "pass.inc");
        messages = platform::ScriptedMessages();
    }
}

TEST_F(NetRunPipeline, ReportWithErrorsOpensTheEditor) {
    Write("design/inc.trz", "Symbol Netlist {0 10} spice {.include missing.sp}\n"
                            "Symbol Netlist {0 10} verilog {.include missing.sp}\n");
    Write("design/inctop.trz", "Schema Icon inc {0 0} R0 \n");
    const QString editorMessage = "ファイルが作成されていないか、または、テキストエディタの設定が"
                                  "できていません。\n\n";
    struct Case {
        int format;
        QString editor;
        bool report;
        bool editorMessageShown;
    };
    // A missing editor raises the editor box. An empty editor raises none, and neither does
    // "true", a command that runs and exits. Verilog writes no report for its missing include.
    const Case cases[] = {
        {model::NetlistFormat::Spice, "/nonexistent/editor", true, true},
        {model::NetlistFormat::Spice, "", true, false},
        {model::NetlistFormat::Spice, "true", true, false},
        {model::NetlistFormat::Verilog, "/nonexistent/editor", false, false},
    };
    for (const Case& c : cases) {
        // An earlier report is removed so that the existence check sees only this run's file.
        QFile::remove(design + "i.net.err");
        settings().bExpandParam = 1;
        settings().Editor = c.editor;
        int result = 0;
        Netlist(Load("design", "inctop"), c.format, "i.net", &result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(QFile::exists(design + "i.net.err"), c.report);
        EXPECT_EQ(messages.shownTexts().contains(editorMessage), c.editorMessageShown)
            << c.editor.toStdString() << "\n"
            << messages.shownTexts().join("|").toStdString();
        messages = platform::ScriptedMessages();
    }
}

// The run used to read its options from the application's record and write its format there.
TEST_F(NetRunPipeline, TheRunTakesTheSettingsItIsHandedAndLeavesTheApplicationsAlone) {
    model::EditorSettings handed;
    // The CDL net prefix "handed_" shows up in the netlist's net names only if the run reads these
    // settings.
    handed.CdlNetHeader = "handed_";
    netlist::NetlistRun run(Load("design", "top"), handed, model::NetlistFormat::Cdl, "t.cdl", log);
    EXPECT_EQ(run.MakeNetlist(), 1);
    EXPECT_TRUE(Read(design + "t.cdl").contains("M3 handed_1 B 0 0 nch"));
    // The application's settings must still equal a default-built set after the run.
    EXPECT_EQ(settings(), model::EditorSettings());
}

// A cell whose values are written in braces, a whole deck for ngspice: a source, a resistor,
// a capacitor and a MOS on ground, parameters, and an analysis whose times are expressions.
void WriteBracedCell(ScratchDir& root) {
    // Every value is braced, and the capacitor's value has a blank inside its outer braces. The
    // wires tie the MOS's three other terminals to ground, which is why its line reads M1 0 0 0 0.
    root.write("design/braced.trz",
               "Schema Icon vsource {0 60} R0  -name {1} -dc {{v}}\n"
               "Schema Icon gnd {0 100} R0 \n"
               "Schema Icon res {60 60} R0  -name {1} -r {{r}}\n"
               "Schema Icon cap {120 100} R0  -name {1} -c {{c} }\n"
               "Schema Icon gnd {120 140} R0 \n"
               "Schema Icon nmos {200 60} R0  -name {1} -w {{wn}} -l {{lm}}\n"
               "Schema Icon gnd {200 120} R0 \n"
               "Schema Icon netlist_line_SPICE {300 0} R0  -command {.model nch nmos level=1}\n"
               "Schema Icon netlist_line_SPICE {300 20} R0  "
               "-command {.param v=1 r=1k c=1p t=1n wn=1u lm=0.18u}\n"
               "Schema Icon netlist_line_SPICE {300 40} R0  -command {.tran 1p {t} {t / 2}}\n"
               "Schema Wire {0 80} {0 100} \n"
               "Schema Wire {0 40} {60 40} \n"
               "Schema Wire {60 80} {120 80} \n"
               "Schema Wire {120 120} {120 140} \n"
               "Schema Wire {200 80} {200 120} \n"
               "Schema Wire {180 60} {180 120} \n"
               "Schema Wire {180 120} {200 120} \n"
               "Schema Wire {220 60} {220 120} \n"
               "Schema Wire {220 120} {200 120} \n"
               "Schema Wire {200 40} {240 40} \n"
               "Schema Wire {240 40} {240 120} \n"
               "Schema Wire {240 120} {200 120} \n");
}

TEST_F(NetRunPipeline, ValuesKeepTheBracesTheyAreWrittenWith) {
    // Building the lines dropped a word's outer braces: "{r}" came out "r", ".tran 1p {t}" as
    // ".tran 1p t", which ngspice refuses, and "{t / 2}" as three words; braces within a word
    // ("W={wn}") survived.
    WriteBracedCell(m_root);
    for (const int format : {model::NetlistFormat::Spice, model::NetlistFormat::Cdl}) {
        const QString netlist = Netlist(Load("design", "braced"), format, "braced.sp");
        // Patterns are regular expressions, so braces and the dot are escaped. Each must fill a
        // whole line, and " ?$" allows a trailing blank.
        const QStringList lines = {"V1 \\S+ 0 DC \\{v\\}", "R1 \\S+ \\S+ \\{r\\}",
                                   "C1 \\S+ 0 \\{c\\}", "M1 0 0 0 0 nch W=\\{wn\\} L=\\{lm\\}",
                                   // Only the SPICE format has the texts' lines.
                                   "\\.tran 1p \\{t\\} \\{t / 2\\}"};
        for (const QString& line : lines)
            EXPECT_EQ(netlist.contains(QRegularExpression('^' + line + " ?$",
                                                          QRegularExpression::MultilineOption)),
                      format == model::NetlistFormat::Spice || !line.startsWith("\\."))
                << format << " " << line.toStdString() << "\n"
                << netlist.toStdString();
    }
    // The unit added to MOS sizes is no number's after an expression.
    settings().bAddU_Spice = 1;
    // With the unit option on, no "u" is appended after a braced size, and the line ends in a
    // blank.
    EXPECT_TRUE(Netlist(Load("design", "braced"), model::NetlistFormat::Spice, "braced.sp")
                    .contains("M1 0 0 0 0 nch W={wn} L={lm} \n"));
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join('|').toStdString();
}

TEST_F(NetRunPipeline, NgspiceRunsTheDeckOfBracedValues) {
    const QString ngspice = QStandardPaths::findExecutable("ngspice");
    if (ngspice.isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    WriteBracedCell(m_root);
    Netlist(Load("design", "braced"), model::NetlistFormat::Spice, "braced.sp");
    QProcess run;
    run.setWorkingDirectory(design);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // Batch mode, with results written to braced.raw in the design folder.
    run.start(ngspice, {"-b", "-r", "braced.raw", "braced.sp"});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString log = QString::fromUtf8(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << log.toStdString() << Read(design + "braced.sp").toStdString();
    // "rror" catches both "Error" and "error" in the merged output.
    EXPECT_FALSE(log.contains("rror")) << log.toStdString();
}
