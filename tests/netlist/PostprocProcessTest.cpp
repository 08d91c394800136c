/*
 * Runs CSpiceFileParamOperation::Process end to end on real files and checks what it leaves
 * behind. Each test makes a fresh QTemporaryDir current, writes the input under the name
 * net.sp.tmp3 (plus any included files), and routes message boxes to a ScriptedMessages service.
 * It then calls Process and reads back the output netlist, the report and the box texts, all by
 * relative name. Because of this, the directory and message scopes must stay open until those
 * reads finish. ScopedFileSizeLimit makes writes fail partway, so the tests can check which files
 * survive a failed write.
 */
#include "tests/netlist/PostprocTestSupport.h"

#include "netlist/postproc/SpiceFileParamOperation.h"
#include "platform/core/ScriptedMessages.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/MachineLimit.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstring>

using netlist::CSpiceFileParamOperation;
using namespace postproc_test;

namespace {

// Every report seen here ends with this line: a clean run writes only this, and any ERROR or Left
// to the Simulator sections come before it.
const QByteArray kListingHeader = "********** Listing Messages **********\n";

// Everything one call of process() observed. result stays -1 only if Process is never reached;
// boxes holds the texts shown, in order; errors is op.GetErrors() after the run.
struct ProcessRun {
    int result = -1;
    QByteArray netlist;
    QByteArray report;
    QStringList boxes;
    QStringList errors;
};

// The netlist with the files it includes, and the inclusion budget of the run.
struct Deck {
    QByteArray netlist;
    QList<std::pair<QString, QByteArray>> files;
    // Lowering this (100 or 5000 below) makes an include loop stop early instead of running to the
    // default budget.
    qsizetype budget = CSpiceFileParamOperation::kDefaultInclusionLineBudget;
};

// All reads happen while dir and cd are still in scope, because the file names are relative to the
// temporary directory.
ProcessRun process(const Deck& deck, bool expand = true, bool binning = false) {
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    // The input always goes under this name, so "net.sp" and "net.sp.err" are the only outputs a
    // test needs to read.
    writeBytes("net.sp.tmp3", deck.netlist);
    for (const auto& [name, bytes] : deck.files)
        writeBytes(name, bytes);
    platform::ScriptedMessages answers;
    // Must outlive op.Process, so that every box Process raises is recorded in answers rather than
    // shown.
    platform::ScopedMessageService scoped(answers);
    CSpiceFileParamOperation op;
    op.SetInclusionLineBudget(deck.budget);
    ProcessRun run;
    run.result = op.Process("net.sp.tmp3", "net.sp", "net.sp.err",
                            {.lineWidth = 80, .expandParam = expand, .binning = binning});
    // The tests compare an absent file with "<missing>", so a file that was never written is
    // detected rather than read as empty.
    run.netlist = readBytes("net.sp");
    run.report = readBytes("net.sp.err");
    run.boxes = answers.shownTexts();
    run.errors = op.GetErrors();
    return run;
}

// For a deck with no included files and the default inclusion budget.
ProcessRun process(const QByteArray& input, bool expand = true, bool binning = false) {
    return process(Deck{input, {}}, expand, binning);
}

// Lowers the size a regular file may grow to, so that a write fails partway as on a full disk.
class ScopedFileSizeLimit {
public:
    // Ignoring SIGXFSZ first makes a write past the limit fail with EFBIG instead of killing the
    // test process. The old handler is kept in m_signal for the destructor. If getrlimit fails,
    // the handler is still swapped but no limit is set and active() stays false.
    explicit ScopedFileSizeLimit(rlim_t bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN)) {
        if (::getrlimit(RLIMIT_FSIZE, &m_previous) != 0)
            return;
        rlimit lower = m_previous;
        // The lower of the two wins, so an existing limit tighter than bytes is kept; with an
        // unlimited current limit and bytes 4096, the new soft limit is 4096.
        lower.rlim_cur = std::min(bytes, m_previous.rlim_cur);
        // Tests skip through SKIP_FOR_MACHINE_LIMIT when this is false, rather than run without a
        // limit.
        m_active = ::setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    // The size limit is put back only if it was lowered, but the signal handler is always restored
    // because the constructor always replaced it.
    ~ScopedFileSizeLimit() {
        if (m_active)
            ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_signal);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;
    bool active() const { return m_active; }

private:
    // The SIGXFSZ handler in force before the constructor ran.
    void (*m_signal)(int);
    rlimit m_previous{};
    bool m_active = false;
};

} // namespace

// The input is one unsolved line plus 1000 resistor lines. At about 12 bytes each, the netlist
// runs far past 4096 bytes while the report of one error fits. The loop runs once with an earlier
// net.sp and once without one.
TEST(PostprocProcess, WriteFailingPartwayKeepsTheEarlierNetlist) {
    const QByteArray error = "C1 a b 'cx*2'\n";
    QByteArray input = error;
    for (int i = 0; i < 1000; ++i)
        input += "R" + QByteArray::number(i) + " a b 1k\n";
    const qsizetype limit = 4096; // room for the report, not for the netlist
    for (const QByteArray& earlier : {QByteArray("old netlist\n"), QByteArray()}) {
        QTemporaryDir dir;
        ScopedCurrentDir cd(dir.path());
        writeBytes("net.sp.tmp3", input);
        if (!earlier.isEmpty())
            writeBytes("net.sp", earlier);
        platform::ScriptedMessages answers;
        platform::ScopedMessageService scoped(answers);
        CSpiceFileParamOperation op;
        // Starts at a value the test does not expect, so the check can pass only if Process sets
        // the result.
        int result = CSpiceFileParamOperation::kProcessSucceeded;
        {
            // The inner braces restore the limit and handler right after Process, before any file
            // is read or listed.
            ScopedFileSizeLimit sizeLimit(limit);
            if (!sizeLimit.active())
                SKIP_FOR_MACHINE_LIMIT(MachineLimit::FileSizeLimit);
            result = op.Process("net.sp.tmp3", "net.sp", "net.sp.err",
                                {.lineWidth = 80, .expandParam = true});
        }
        EXPECT_EQ(result, CSpiceFileParamOperation::kNetlistNotWritten);
        // The first box names the netlist and the kernel's message for EFBIG, which is what a
        // write past RLIMIT_FSIZE returns.
        EXPECT_EQ(answers.shownTexts().value(0),
                  "Unable To Write :net.sp\n" + QString::fromLocal8Bit(std::strerror(EFBIG)));
        EXPECT_EQ(readBytes("net.sp"), earlier.isEmpty() ? "<missing>" : earlier);
        // The report is still complete. The failing line comes back with its newline replaced by "
        // \n", as statements are written into the report.
        EXPECT_EQ(readBytes("net.sp.err"), "********** ERROR Messages **********\n"
                                           "Error : Unsolved Parameter(s) : = cx*2\n in "
                                           "following lines\n" +
                                               error.chopped(1) + " \n" + kListingHeader);
        // No half-written file is left beside the netlist.
        QStringList expected{"net.sp.err", "net.sp.tmp3"};
        if (!earlier.isEmpty())
            expected.prepend("net.sp");
        // Sorted by name, the directory must hold only these files. That means no partial output
        // beside them, and the input is kept after a failed write.
        EXPECT_EQ(QDir().entryList(QDir::Files, QDir::Name), expected);
    }
}

// 300 unsolved lines of about 16 bytes give a netlist of roughly 4.8 KB, under 8192. About 75
// bytes of report per line gives roughly 22 KB, over the limit, so only the report write fails.
TEST(PostprocProcess, ReportCutShortIsAnnounced) {
    QByteArray input;
    for (int i = 0; i < 300; ++i)
        input += "C" + QByteArray::number(i) + " a b 'cx*2'\n";
    const qsizetype limit = 8192; // room for the netlist, not for the report
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    writeBytes("net.sp.tmp3", input);
    writeBytes("net.sp.err", "earlier report\n");
    platform::ScriptedMessages answers;
    platform::ScopedMessageService scoped(answers);
    CSpiceFileParamOperation op;
    int result = CSpiceFileParamOperation::kProcessSucceeded;
    {
        ScopedFileSizeLimit sizeLimit(limit);
        if (!sizeLimit.active())
            SKIP_FOR_MACHINE_LIMIT(MachineLimit::FileSizeLimit);
        result = op.Process("net.sp.tmp3", "net.sp", "net.sp.err",
                            {.lineWidth = 80, .expandParam = true});
    }
    EXPECT_EQ(result, CSpiceFileParamOperation::kProcessFoundErrors);
    // The write failure of the report is the second box shown.
    EXPECT_EQ(answers.shownTexts().value(1),
              "Unable To Write :net.sp.err\n" + QString::fromLocal8Bit(std::strerror(EFBIG)));
    // The netlist opens with the title line "* \n" and then holds each input line unchanged, since
    // nothing in them resolves.
    EXPECT_EQ(readBytes("net.sp"), "* \n" + input);
    // A report cut short no longer takes the earlier one's place.
    EXPECT_EQ(readBytes("net.sp.err"), "earlier report\n");
}

// With expandParam false, the other flags have no effect. The input is renamed to the output byte
// for byte (no title line), the input name disappears, and the old report is untouched.
TEST(PostprocProcess, ExpansionOffOnlyRenames) {
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    writeBytes("net.sp.tmp3", "R1 a b 'x'\n");
    writeBytes("net.sp", "old netlist\n");
    writeBytes("net.sp.err", "old report\n");
    CSpiceFileParamOperation op;
    EXPECT_EQ(op.Process("net.sp.tmp3", "net.sp", "net.sp.err",
                         {.lineWidth = 80,
                          .expandParam = false,
                          .binning = true,
                          .renumberLevel = true,
                          .eraseRange = true}),
              CSpiceFileParamOperation::kProcessSucceeded);
    EXPECT_EQ(readBytes("net.sp"), "R1 a b 'x'\n");
    EXPECT_FALSE(QFile::exists("net.sp.tmp3"));
    EXPECT_EQ(readBytes("net.sp.err"), "old report\n");
}

TEST(PostprocProcess, NetlistThatCannotBeWrittenFailsTheRun) {
    // Cases that need /dev/full are skipped on systems without it.
    const bool devFull = QFileInfo::exists("/dev/full");
    struct Case {
        const char* title;
        QByteArray input; // empty: no input file
        bool expand;
        QString output;
        bool toDevFull; // the output is a link to a device that takes no bytes
        QStringList boxes;
        QByteArray report;
    };
    const Case cases[] = {
        // The earlier netlist stays: it is replaced only by a copy that succeeds.
        {"input missing",
         {},
         false,
         "net.sp",
         false,
         {"Unable To Write :net.sp\n" + QString::fromLocal8Bit(std::strerror(ENOENT))},
         "old report\n"},
        {"no folder",
         "R1 a b 1k\n",
         true,
         "no/such/dir/net.sp",
         false,
         {"Unable To Write :no/such/dir/net.sp\n" + QString::fromLocal8Bit(std::strerror(ENOENT))},
         kListingHeader},
        // A failed write outranks the errors, whose report is still written.
        {"device full",
         "C1 a b 'cx*2'\n",
         true,
         "net.sp",
         true,
         {"Unable To Write :net.sp\n" + QString::fromLocal8Bit(std::strerror(ENOSPC)),
          QString::fromUtf8("ビニング処理中にエラーが発生しました。\nエラー情報ファイル：net.sp."
                            "errを表示します。")},
         "********** ERROR Messages **********\n"
         "Error : Unsolved Parameter(s) : = cx*2\n in following lines\n"
         "C1 a b 'cx*2' \n" +
             kListingHeader},
    };
    for (const Case& c : cases) {
        // Skips the /dev/full case where the device is absent.
        if (c.toDevFull && !devFull)
            continue;
        QTemporaryDir dir;
        ScopedCurrentDir cd(dir.path());
        if (!c.input.isEmpty())
            writeBytes("net.sp.tmp3", c.input);
        // net.sp becomes a symlink to /dev/full, which accepts opens but fails every write with
        // ENOSPC.
        if (c.toDevFull)
            ASSERT_TRUE(QFile::link("/dev/full", c.output));
        else
            writeBytes("net.sp", "old netlist\n");
        writeBytes("net.sp.err", "old report\n");
        platform::ScriptedMessages answers;
        platform::ScopedMessageService scoped(answers);
        CSpiceFileParamOperation op;
        EXPECT_EQ(op.Process("net.sp.tmp3", c.output, "net.sp.err",
                             {.lineWidth = 80, .expandParam = c.expand}),
                  CSpiceFileParamOperation::kNetlistNotWritten)
            << c.title;
        EXPECT_EQ(answers.shownTexts(), c.boxes) << c.title;
        EXPECT_EQ(readBytes("net.sp.err"), c.report) << c.title;
        // In the /dev/full case, net.sp is the symlink itself, so there is no old netlist to
        // compare.
        if (!c.toDevFull) {
            EXPECT_EQ(readBytes("net.sp"), "old netlist\n") << c.title;
        }
    }
}

// The continuation "+ ac=1" is joined onto V1, the solved .param is commented out with "*", and
// vdd/2 = 0.9 is written in the 15-digit exponent form.
TEST(PostprocProcess, CleanRunWritesTheListingHeaderOnly) {
    const ProcessRun run = process(".param vdd=1.8\nV1 a 0 'vdd/2'\n+ ac=1\nR1 a 0 1k\n.end\n");
    EXPECT_EQ(run.result, CSpiceFileParamOperation::kProcessSucceeded);
    EXPECT_EQ(run.report, kListingHeader);
    EXPECT_EQ(run.netlist,
              "* \n*.param vdd=1.8\nV1 a 0 9.000000000000000e-01 ac=1\nR1 a 0 1k\n.end\n");
    EXPECT_TRUE(run.boxes.isEmpty());
}

// One unsolved name makes the result kProcessFoundErrors and raises a single box naming
// net.sp.err. The netlist is still written, with the line as given.
TEST(PostprocProcess, ErrorsAreAnnouncedReportedAndFailTheRun) {
    const ProcessRun run = process("C1 a b 'cx*2'\n");
    EXPECT_EQ(run.result, CSpiceFileParamOperation::kProcessFoundErrors);
    EXPECT_EQ(run.boxes,
              QStringList({QString::fromUtf8("ビニング処理中にエラーが発生しました。\nエラー情報フ"
                                             "ァイル：net.sp.errを表示します。")}));
    EXPECT_EQ(run.report, "********** ERROR Messages **********\n"
                          "Error : Unsolved Parameter(s) : = cx*2\n in following lines\n"
                          "C1 a b 'cx*2' \n" +
                              kListingHeader);
    EXPECT_EQ(run.netlist, "* \nC1 a b 'cx*2'\n");
}

// Expressions left for the simulator used to fail the run with the error box, as if the netlist
// could not be used.
TEST(PostprocProcess, ExpressionsLeftToTheSimulatorAreListedWithoutFailingTheRun) {
    const QString errorBox = QString::fromUtf8(
        "ビニング処理中にエラーが発生しました。\nエラー情報ファイル：net.sp.errを表示します。");
    // mc is a random function, r depends on a conditional, and l is a subcircuit default, so none
    // of them can be resolved here.
    const QByteArray live = ".param mc = agauss(0, 1, 3) sel=1\n.param r = {sel == 1 ? 2k : 1k}\n"
                            "R1 a 0 {r + mc}\n.subckt cell a l=1\nR2 a 0 {l * 1k}\n.ends\n";
    // Each left-live statement is listed by its keyword or element name, followed by the names it
    // leaves open. The two .param statements are listed separately.
    const QByteArray liveListed = "********** Left to the Simulator **********\n"
                                  ".param : mc sel\n"
                                  ".param : r\n"
                                  "R1 : r mc\n"
                                  "R2 : l\n";
    struct Case {
        const char* title;
        QByteArray input;
        int result;
        QStringList boxes;
        QByteArray report;
    };
    // Left-live entries alone keep the run successful. An undefined name, an unreadable include or
    // a non-finite value fails it, and the live listing still follows the ERROR section. The
    // include message carries no newline of its own.
    const Case cases[] = {
        {"only live entries",
         live,
         CSpiceFileParamOperation::kProcessSucceeded,
         {},
         liveListed + kListingHeader},
        {"a name nothing defines",
         live + "R3 a 0 {zz*2}\n",
         CSpiceFileParamOperation::kProcessFoundErrors,
         {errorBox},
         "********** ERROR Messages **********\n"
         // mc and r, which the simulator evaluates, used to be listed as unsolved with it.
         "Error : Unsolved Parameter(s) : = zz*2\n in following lines\n"
         "R3 a 0 {zz*2} \n" +
             liveListed + kListingHeader},
        {"an unreadable include",
         ".include gone.sp\n" + live,
         CSpiceFileParamOperation::kProcessFoundErrors,
         {errorBox},
         "********** ERROR Messages **********\nError: FAIL to Read in 'gone.sp'" + liveListed +
             kListingHeader},
        {"broken arithmetic",
         "R4 a 0 {1/0}\n",
         CSpiceFileParamOperation::kProcessFoundErrors,
         {errorBox},
         "********** ERROR Messages **********\n"
         "Error : Unsolved Parameter(s) : = 1/0\n in following lines\n"
         "R4 a 0 {1/0} \n" +
             kListingHeader},
    };
    for (const Case& c : cases) {
        const ProcessRun run = process(c.input);
        EXPECT_EQ(run.result, c.result) << c.title;
        EXPECT_EQ(run.boxes, c.boxes) << c.title;
        EXPECT_EQ(run.report, c.report) << c.title;
    }
}

// temper, the formal arguments of a .func and the Laplace variable of a LAPLACE line in a
// subcircuit nothing calls used to raise the error box and fail the run.
TEST(PostprocProcess, NamesTheSimulatorDefinesAreListedWithoutTheBox) {
    // temper, the .func arguments w and l, and s inside a LAPLACE source are names the simulator
    // supplies, so they are listed without a box. A .func is listed by name with no colon.
    const ProcessRun run = process(".param rnom=1k tc=0.01 w=1 l=2\n.func area(w,l) {w*l}\n"
                                   "R1 1 0 {area(3,4)*1k}\nR2 1 0 {rnom*(1+tc*(temper-27))}\n"
                                   ".subckt lp a b\nE1 b 0 LAPLACE {V(a)} {1/(1+s)}\n.ends\n");
    EXPECT_EQ(run.result, CSpiceFileParamOperation::kProcessSucceeded);
    EXPECT_TRUE(run.boxes.isEmpty()) << run.boxes.join(" | ").toStdString();
    EXPECT_EQ(run.report, "********** Left to the Simulator **********\n"
                          ".func area\n"
                          "R1 : area\n"
                          "R2 : rnom tc temper\n"
                          "E1 : s\n" +
                              kListingHeader);
    EXPECT_TRUE(run.netlist.contains("\n.func area(w,l) {w*l}\n")) << run.netlist.toStdString();
    EXPECT_TRUE(run.netlist.contains("\nE1 b 0 LAPLACE {V(a)} {1/(1+s)}\n"));
}

// The report used to copy every statement left live whole: megabytes for a PDK library.
TEST(PostprocProcess, ManyStatementsLeftLiveAreListedShortThenCounted) {
    // 4000 model lines, each with two 61-term sums, make the deck more than 2 MB. The listing must
    // still stay under 64 KiB.
    QByteArray deck = ".param mc=agauss(0,1,3)\n";
    QByteArray sum = "mc";
    for (int i = 0; i < 60; ++i)
        sum += "+mc*" + QByteArray::number(i);
    const int statements = 4000;
    for (int i = 0; i < statements; ++i)
        deck += ".model n" + QByteArray::number(i) + " nmos vth0={" + sum + "} k1={" + sum + "}\n";
    ASSERT_GT(deck.size(), 2'000'000);
    const ProcessRun run = process(deck);
    EXPECT_EQ(run.result, CSpiceFileParamOperation::kProcessSucceeded);
    EXPECT_LT(run.report.size(), 64 * 1024);
    const QList<QByteArray> lines = run.report.split('\n');
    const qsizetype listed = CSpiceFileParamOperation::kMaxLeftListed;
    ASSERT_GT(lines.size(), listed + 2);
    EXPECT_EQ(lines[1], ".param : mc");
    EXPECT_EQ(lines[2], ".model n0 : mc");
    EXPECT_EQ(lines[listed + 1], "... and " + QByteArray::number(statements + 1 - listed) +
                                     " more statements left to the simulator");
    EXPECT_EQ(lines[listed + 2] + '\n', kListingHeader);
}

// A missing input still counts as success. It gives a netlist of only the title line, a report of
// only the closing header, and one box naming the input.
TEST(PostprocProcess, UnreadableInputGivesTitleLineOnly) {
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    platform::ScriptedMessages answers;
    platform::ScopedMessageService scoped(answers);
    CSpiceFileParamOperation op;
    EXPECT_EQ(
        op.Process("missing.tmp3", "net.sp", "net.sp.err", {.lineWidth = 80, .expandParam = true}),
        CSpiceFileParamOperation::kProcessSucceeded);
    EXPECT_EQ(readBytes("net.sp"), "* \n");
    EXPECT_EQ(readBytes("net.sp.err"), kListingHeader);
    EXPECT_EQ(answers.shownTexts(), QStringList({"Unable To Read :missing.tmp3"}));
}

// A report that cannot be written does not fail the run. Its box is the only one shown, so the
// error announcement box does not appear here, and the netlist is written as usual.
TEST(PostprocProcess, UnwritableReportIsAnnouncedAndCountsAsSuccess) {
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    writeBytes("net.sp.tmp3", "C1 a b 'cx*2'\n");
    platform::ScriptedMessages answers;
    platform::ScopedMessageService scoped(answers);
    CSpiceFileParamOperation op;
    EXPECT_EQ(op.Process("net.sp.tmp3", "net.sp", "no/such/dir/net.sp.err",
                         {.lineWidth = 80, .expandParam = true}),
              CSpiceFileParamOperation::kProcessSucceeded);
    EXPECT_EQ(answers.shownTexts(), QStringList({"Unable To Write :no/such/dir/net.sp.err\n" +
                                                 QString::fromLocal8Bit(std::strerror(ENOENT))}));
    EXPECT_EQ(readBytes("net.sp"), "* \nC1 a b 'cx*2'\n");
}

// Reader errors are written one after another with no separator, straight into the closing header.
TEST(PostprocProcess, ReaderErrorsRunOnInTheReport) {
    const ProcessRun run = process(".include a.sp\n.lib b.lib tt\n");
    EXPECT_EQ(run.result, CSpiceFileParamOperation::kProcessFoundErrors);
    EXPECT_EQ(run.report, "********** ERROR Messages **********\n"
                          "Error: FAIL to Read in 'a.sp'FAIL to Read b.lib" +
                              kListingHeader);
}

// The netlist is read twice (parameters first, then the statements); each problem of the
// reading must still be listed once and the run announced by one box, and a .param after its
// use still counts.
TEST(PostprocProcess, ReadingProblemsAreAnnouncedOnce) {
    // self.sp includes itself twice, so inclusion stops at the 100-line budget, and a.sp does not
    // exist. R1 still gets r=2 from the .param below it. Each reading error appears once in the
    // netlist and once in the report, and one box names the report.
    const ProcessRun run =
        process(Deck{".include a.sp\nR1 x y 'r'\n.include self.sp\n.param r=2\n",
                     {{"self.sp", "* self\n.include self.sp\n.include self.sp\n"}},
                     100});
    EXPECT_EQ(run.result, CSpiceFileParamOperation::kProcessFoundErrors);
    ASSERT_EQ(run.boxes.size(), 1) << run.boxes.join(" | ").toStdString();
    EXPECT_TRUE(run.boxes[0].contains("net.sp.err")) << run.boxes[0].toStdString();
    const QByteArray stopped = "Error: inclusion stopped, included files exceed 100 lines in";
    EXPECT_EQ(run.netlist.count("FAIL to Read in 'a.sp'"), 1);
    EXPECT_EQ(run.netlist.count(stopped), 1);
    EXPECT_EQ(run.netlist.count("\nR1 x y 2.000000000000000e+00\n"), 1);
    EXPECT_EQ(run.report, "********** ERROR Messages **********\n"
                          "Error: FAIL to Read in 'a.sp'" +
                              stopped + " 'self.sp'\n" + kListingHeader);
}

// A missing file named inside an include loop used to show one box per inclusion (90,950 of
// them), each waiting for the user, and was listed as often in the report.
TEST(PostprocProcess, MissingFileInsideAnIncludeLoopIsListedOnceInOneBox) {
    // loop.sp includes itself twice, so gone.sp is reached many times before the 5000-line budget.
    // The netlist shows the failure at each inclusion, but the report, GetErrors and the boxes
    // each carry it once.
    const ProcessRun run = process(
        Deck{".include loop.sp\nR1 a b 1\n",
             {{"loop.sp", "* loop\n.include gone.sp\n.include loop.sp\n.include loop.sp\n"}},
             5000});
    EXPECT_EQ(run.result, CSpiceFileParamOperation::kProcessFoundErrors);
    EXPECT_EQ(run.boxes.size(), 1) << run.boxes.join(" | ").toStdString();
    const QByteArray missing = "Error: FAIL to Read in 'gone.sp'";
    EXPECT_GT(run.netlist.count(missing), 10);
    EXPECT_EQ(run.report.count(missing), 1);
    EXPECT_EQ(run.errors.count(missing), 1);
}

// CDL's $ words came out cut off (MM1 d g s b nch W=2e-06 L=1e-06), so no LVS could match the
// netlist; and statements came out respaced where nothing was resolved in them.
TEST(PostprocProcess, StatementsGoOutAsWrittenWithTheirDollarWords) {
    // Statements pass through as written, including $ words, tabs and extra blanks, except where a
    // value is solved: MM1 and M2 keep their spacing and get only W replaced. Continuations are
    // joined (Xg0, U1). XI1, at 83 characters, is over lineWidth 80 and comes out split onto a +
    // continuation line.
    const ProcessRun run = process(
        ".param wn=2u\n"
        "XI0 a y / INV $PINS A=a Y=y\n"
        "MM1 d g s b nch W=wn L=1u $SUB=vss $[nch]\n"
        "RR1 a b $[rpoly] 1k $.MODEL=rp\n"
        "Xg0 a\n"
        "+ y cell $PINS A=a Y=y\n"
        "M2 d g s b\tnch  W = {wn*2}   L=1u $ kept\n"
        "XI1 n1 n2 n3 n4 n5 / NAND4 $PINS A=n1 B=n2 C=n3 D=n4 Y=n5 VDD=vdd VSS=vss EXTRA=xyz\n"
        "U1 jkff(1) $G_DPWR $G_DGND\n+ $D_HI clk $D_NC q qb dly io $ PSpice's nodes\n"
        "V1 a 0 pulse(0 1 0 1n 1n 5n 10n)\n");
    EXPECT_EQ(run.netlist,
              "* \n*.param wn=2u\n"
              "XI0 a y / INV $PINS A=a Y=y\n"
              "MM1 d g s b nch W=2.000000000000000e-06 L=1u $SUB=vss $[nch]\n"
              "RR1 a b $[rpoly] 1k $.MODEL=rp\n"
              "Xg0 a y cell $PINS A=a Y=y\n"
              "M2 d g s b\tnch  W = 4.000000000000000e-06   L=1u $ kept\n"
              "XI1 n1 n2 n3 n4 n5 /\n"
              "+NAND4 $PINS A=n1 B=n2 C=n3 D=n4 Y=n5 VDD=vdd VSS=vss EXTRA=xyz\n"
              "U1 jkff(1) $G_DPWR $G_DGND $D_HI clk $D_NC q qb dly io $ PSpice's nodes\n"
              "V1 a 0 pulse(0 1 0 1n 1n 5n 10n)\n");
    EXPECT_EQ(run.result, CSpiceFileParamOperation::kProcessSucceeded) << run.report.toStdString();
}

// The last statement of each included file and library section came out behind the box that
// ends it, as if it were the next file's; a continuation line at the start of the next file
// still continues it, as in ngspice.
TEST(PostprocProcess, IncludedFilesEndBehindTheirLastStatement) {
    const ProcessRun run =
        process(Deck{".include inc.sp\n.lib lib.sp sec\n.include last.sp\nV1 1 0 1\n",
                     {{"inc.sp", "R1 1 0 1k\nR2 1 0\n"},
                      {"lib.sp", ".lib sec\n+ 2k\nR3 1 0 3k\n.endl\n"},
                      {"last.sp", "R4 1 0 4k\n"}}});
    // at() returns the index of the first output line containing the text, or -1 when no line
    // does.
    const QStringList lines = QString::fromUtf8(run.netlist).split(u'\n');
    const auto at = [&](const QString& text) {
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [&](const QString& line) { return line.contains(text); });
        return found == lines.end() ? qsizetype(-1) : qsizetype(found - lines.begin());
    };
    EXPECT_LT(at("HEAD of '.include inc.sp'"), at("R1 1 0 1k"));
    // The "+ 2k" that opens lib.sp's section continues R2 from inc.sp, so R2 comes out whole.
    EXPECT_GE(at("R2 1 0 2k"), 0) << run.netlist.toStdString();
    EXPECT_LT(at("R3 1 0 3k"), at("END of .lib lib.sp sec"));
    EXPECT_LT(at("R4 1 0 4k"), at("END of '.include last.sp'"));
    EXPECT_LT(at("END of '.include last.sp'"), at("V1 1 0 1"));
    EXPECT_EQ(run.result, CSpiceFileParamOperation::kProcessSucceeded) << run.report.toStdString();
}

// Under a locale whose decimal separator is a comma, 0.5u times 3 must still be written with a
// point, as 1.500000000000000e-06.
TEST(PostprocProcess, NumbersAreWrittenInTheCLocaleUnderAGermanLocale) {
    DecimalCommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << DecimalCommaLocale::missingNote;
    const ProcessRun run = process(".param w=0.5u\nM1 d g s b nch W='w*3' L=0.18u\n");
    EXPECT_EQ(run.netlist, "* \n*.param w=0.5u\nM1 d g s b nch W=1.500000000000000e-06 L=0.18u\n");
}
