#include "tests/support/MachineLimit.h"
#include "tests/tranzo/TranzoTestSupport.h"
#include "tranzo/TranzoDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <linux/capability.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tranzo {

namespace {

using namespace tranzo_test;
namespace fs = std::filesystem;

const fs::path kData = TEST_DATA_DIR;

void ExpectOutputs(const std::string& deck, const fs::path& stem, const std::string& console) {
    const char* suffixes[] = {".sim", ".cmd", ".pre_sim.raw"};
    for (const char* suffix : suffixes) {
        EXPECT_EQ(ReadFile(stem.string() + suffix), ReadFile(kData / (deck + suffix)))
            << deck << suffix;
    }
    EXPECT_EQ(console, ReadFile(kData / (deck + ".console"))) << deck;
}

TEST(TranzoDecks, TranslatesWholeDecks) {
    // far_pwl: a far PWL point and a pulse wider than the run used to walk on to 1 s;
    // zero_edge: ideal pulse edges used to reach IRSIM one event late, inverted;
    // include_no_lf: an included file without a final line feed swallowed the next line;
    // ngspice_style: DC before PULSE/PWL made a constant, V(y) watched a node V, and the
    // commands of a control block were translated as devices;
    // warnings: its unreadable include used to end the run with exit code 0;
    // bare_sources: a source line without its nodes wrote empty node names into all three
    // outputs, and a bare vdd source set the logic threshold to 0;
    // scaled: its option scale was read past, and IRSIM refused transistors 10^8 times too big.
    const struct {
        std::string deck;
        int exitCode;
    } decks[] = {{"basic", 0},         {"warnings", 1},     {"dc_only", 0},
                 {"far_pwl", 0},       {"zero_edge", 0},    {"include_no_lf", 0},
                 {"ngspice_style", 0}, {"bare_sources", 0}, {"scaled", 0}};
    for (const auto& [deck, exitCode] : decks) {
        ScratchDir out;
        std::ostringstream console;
        {
            WorkingFolder folder(kData);
            ASSERT_EQ(RunTranzo({"tranzo", deck + ".sp", (out / deck).string()}, console), exitCode)
                << deck;
        }
        ExpectOutputs(deck, out / deck, console.str());
    }
}

// Generated netlists write sizes in quotes and braces; they used to read as 0 without a word,
// and IRSIM then dropped the transistors.
TEST(TranzoDecks, ReadsSizeWordsOrSaysWhyNot) {
    struct Case {
        std::string size;    // as written in the deck
        std::string width;   // as written in the ".sim" line
        std::string problem; // the warning's reason, empty when there is none
        std::string seen;    // the size as the warning's line shows it
    };
    const std::vector<Case> cases = {
        {"w=2u", "2.000000", "", ""},
        {"W=2.5", "2500000.000000", "", ""},
        {"w='0.9u'", "0.900000", "", ""},
        {"W='2.1*1u'", "2.100000", "", ""},
        {"w={0.9u}", "0.900000", "", ""},
        {"w = { (1+2) * 0.3u }", "0.900000", "", ""},
        {"w='2.1 *\n+ 1u'", "2.100000", "", ""}, // split by a continuation line
        {"w='(0.5u+0.4u)/3'", "0.300000", "", ""},
        {"w={wn}", "0.000000", "w[{wn}] cannot be read", "w {wn}"},
        {"w=wn", "0.000000", "w[wn] cannot be read", "w wn"},
        {"w='2*wn'", "0.000000", "w['2*wn'] cannot be read", "w '2*wn'"},
        {"w='1u", "0.000000", "w['1u] cannot be read", "w '1u"},
        {"w=\"1u\"", "0.000000", "w[\"1u\"] cannot be read", "w \"1u\""},
        {"w", "0.000000", "w has no value", "w"},
    };
    ScratchDir dir;
    std::string deck;
    std::string sim = "| units: 100   tech: scmos\n"
                      "| Time Magnification = x100.000000 (MOS_L and R Values are Multiplied.)\n";
    std::string console = ReadFile(kData / "warnings.console").substr(0, 4 * 53);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string name = "M" + std::to_string(i);
        deck += name + " d g s b nch l=1u " + c.size + "\n";
        sim += "n g d s 100.000000 " + c.width + "\n";
        if (!c.problem.empty()) {
            console += "WARNING : device " + name + " : " + c.problem + ", 0 is used.\n -> " +
                       name + " d g s b nch l 1u " + c.seen + "\n";
        }
    }
    deck += "M99 d g\n.end\n";
    console += "WARNING : device M99 : the line needs drain, gate, source, bulk and model, the "
               "device is left out.\n -> M99 d g\n";
    WriteFile(dir / "sizes.sp", deck);
    std::ostringstream out;
    ASSERT_EQ(RunTranzo({"tranzo", (dir / "sizes.sp").string(), (dir / "sizes").string()}, out), 0);
    EXPECT_EQ(ReadFile(dir / "sizes.sim"), sim);
    EXPECT_EQ(out.str(), console);
}

// A size that the scale made infinite or 300 digits long used to go into the netlist as it
// came, which IRSIM refuses with the whole netlist, and the run ended as a success without a word.
TEST(TranzoDecks, SizeThatTheScaleMakesTooLargeIsWarnedOf) {
    ScratchDir dir;
    WriteFile(dir / "huge.sp", ".option scale=1e300\nM1 d g s b nch l=1u w=2u m=1e300\n"
                               "M2 d g s b nch l=1u w=2u\n.end\n");
    std::ostringstream out;
    ASSERT_EQ(RunTranzo({"tranzo", (dir / "huge.sp").string(), (dir / "huge").string()}, out), 0);
    EXPECT_EQ(ReadFile(dir / "huge.sim").substr(ReadFile(dir / "huge.sim").find("\nn ")),
              "\nn g d s 0.000000 0.000000\nn g d s 0.000000 0.000000\n");
    for (const char* warning :
         {"WARNING : device M1 : w[inf] after scale[1.000000e+300] is no finite number, 0 is "
          "used.\n -> M1 d g s b nch l 1u w 2u m 1e300\n",
          "WARNING : device M2 : l[1.000000e+302] after scale[1.000000e+300] is too large for "
          "IRSIM, 0 is used.\n -> M2 d g s b nch l 1u w 2u\n"})
        EXPECT_NE(out.str().find(warning), std::string::npos) << out.str();
}

// IRSIM knows no node 0: the example used to ground on it, and its outputs simulated as X.
TEST(TranzoDecks, ExampleDeckGroundsOnANameIrsimKnows) {
    ScratchDir out;
    std::ostringstream console;
    ASSERT_EQ(RunTranzo({"tranzo", std::string(EXAMPLES_DIR) + "/tranzo/inverter.sp",
                         (out / "inverter").string()},
                        console),
              0);
    EXPECT_EQ(console.str().find("WARNING"), std::string::npos) << console.str();
    std::istringstream sim(ReadFile(out / "inverter.sim"));
    int groundedLines = 0;
    for (std::string line; std::getline(sim, line);) {
        std::istringstream words(line);
        std::vector<std::string> nodes;
        for (std::string word; words >> word;)
            nodes.push_back(word);
        if (nodes.empty() || nodes[0] == "|")
            continue;
        EXPECT_EQ(std::count(nodes.begin(), nodes.end(), "0"), 0) << line;
        groundedLines += std::count(nodes.begin(), nodes.end(), "Gnd") > 0;
    }
    EXPECT_GT(groundedLines, 0);
}

TEST(TranzoDecks, CrLfDeckGivesTheSameOutputs) {
    ScratchDir dir;
    for (const std::string file : {"basic.sp", "basic_models.inc"}) {
        std::string text;
        for (const char c : ReadFile(kData / file))
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        WriteFile(dir / file, text);
    }
    std::ostringstream console;
    {
        WorkingFolder folder(dir.Path());
        ASSERT_EQ(RunTranzo({"tranzo", "basic.sp", (dir / "out").string()}, console), 0);
    }
    ExpectOutputs("basic", dir / "out", console.str());
}

TEST(TranzoDecks, OutputThatCannotBeCreatedLeavesNothingBehind) {
    ScratchDir dir;
    WriteFile(dir / "out.sim", "earlier run\n");
    fs::create_directory(dir / "out.cmd"); // a folder where an output file must go
    std::ostringstream console;
    EXPECT_EQ(
        RunTranzo({"tranzo", (kData / "dc_only.sp").string(), (dir / "out").string()}, console), 1);
    EXPECT_NE(console.str().find("fatal error: can't open '" + (dir / "out.cmd").string() +
                                 "': is a folder\n"),
              std::string::npos)
        << console.str();
    EXPECT_EQ(ReadFile(dir / "out.sim"), "earlier run\n");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"out.cmd", "out.sim"}));
}

TEST(TranzoDecks, WriterReportsAFullDisk) {
    const int fd = ::open("/dev/full", O_WRONLY);
    if (fd < 0)
        SKIP_FOR_MACHINE_LIMIT(MachineLimit::FullDevice);
    {
        TextWriter out(fd);
        out << "c a b 1\n";
        EXPECT_FALSE(out.Flush());
        EXPECT_TRUE(out.Failed());
    }
    {
        // The run used to compute a whole output after its first write had failed.
        TextWriter out(fd);
        const std::string line(4096, 'x');
        EXPECT_THROW(for (int i = 0; i < 1024; ++i) out << line, TextWriter::WriteFailed);
        EXPECT_THROW(out << std::string(2 << 20, 'y'), TextWriter::WriteFailed);
    }
    ::close(fd);
}

struct ProcessResult {
    int exitCode = -1; // -1 when ended by a signal
    int signal = 0;
    std::string out;
    std::string err;
};

// Runs in the child before tranzo starts: limits, signal actions, privileges.
using ChildSetup = std::function<void()>;

constexpr int kSetupFailed = 125;

// Starts tranzo with its standard output and error streams in files of the scratch folder.
pid_t StartProgram(const std::vector<std::string>& args, const fs::path& scratch,
                   const ChildSetup& setup = {}) {
    const std::string outPath = (scratch / "stdout.txt").string();
    const std::string errPath = (scratch / "stderr.txt").string();
    std::vector<std::string> all = {TRANZO_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(kSetupFailed);
        if (setup)
            setup();
        ::execv(TRANZO_EXE, argv.data());
        ::_exit(kSetupFailed);
    }
    return pid;
}

ProcessResult FinishProgram(pid_t pid, const fs::path& scratch) {
    ProcessResult result;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            result.signal = WTERMSIG(status);
    }
    result.out = ReadFile(scratch / "stdout.txt");
    result.err = ReadFile(scratch / "stderr.txt");
    return result;
}

ProcessResult RunProgram(const std::vector<std::string>& args, const fs::path& scratch,
                         const ChildSetup& setup = {}) {
    return FinishProgram(StartProgram(args, scratch, setup), scratch);
}

// Root passes over file permissions; without that capability it is held to them like the
// owner of a write-protected file.
void HonourFilePermissions() {
    if (::geteuid() == 0 && ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0)
        ::_exit(kSetupFailed);
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TranzoCommandLine, ExitCodesAndConsoleText) {
    ScratchDir dir;
    const std::string banner = ReadFile(kData / "warnings.console").substr(0, 4 * 53);
    std::ostringstream usage;
    PrintUsage(usage);
    const std::string deck = (kData / "dc_only.sp").string();
    const std::string out = (dir / "run").string();
    const std::string missingDir = (dir / "missing" / "run").string();
    const std::string protectedOut = (dir / "protected").string();
    const std::string warned = (dir / "warned.sp").string();
    WriteFile(warned, "L1 a b 1n\nV2 osc 0 sin(0 1 1meg)\nR1 a b 1k\n.end\n");
    const std::string lostInclude = (dir / "lost_include.sp").string();
    // Named as the run's working folder sees it: the folder's own path may hold blanks.
    const std::string missingInclude = "missing.inc";
    WriteFile(lostInclude, ".include " + missingInclude + "\nR1 a b 1k\n.end\n");
    const std::string overlong = (dir / "overlong.sp").string();
    WriteFile(overlong, "* " + std::string(300000, 'x') + "\nR1 a b 1k\n.end\n");
    WriteFile(protectedOut + ".sim", "earlier run\n");
    fs::permissions(protectedOut + ".sim",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err; // after the banner; empty means "not checked"
        bool outputs;
        ChildSetup setup = {};
    };
    const std::vector<Case> cases = {
        {{}, 1, usage.str(), false},
        {{deck}, 1, usage.str(), false},
        // The lines that cannot open an input or an output used to give no reason.
        {{(dir / "nope.sp").string(), out},
         1,
         "fatal error: can't open '" + (dir / "nope.sp").string() + "': " + std::strerror(ENOENT) +
             "\n",
         false},
        {{dir.Path().string(), out},
         1,
         "fatal error: can't open '" + dir.Path().string() + "': " + std::strerror(EISDIR) + "\n",
         false},
        {{deck, missingDir},
         1,
         "fatal error: can't open '" + missingDir + ".sim': " + std::strerror(ENOENT) + "\n",
         false},
        // A write-protected output used to be replaced by the rename of the new one.
        {{deck, protectedOut},
         1,
         "fatal error: can't open '" + protectedOut + ".sim': " + std::strerror(EACCES) + "\n",
         false,
         HonourFilePermissions},
        {{deck, out, "extra", "words"}, 0, "", true},
        {{warned, out},
         0,
         "WARNING : device L1 is not supported. \nWARNING : VSOURCE sin is not supported. \n",
         true},
        // An error the run goes on after used to end it with exit code 0, as a success.
        {{lostInclude, out},
         1,
         "ERROR : Cannot Open " + missingInclude + ": No such file or directory\n",
         true},
        {{overlong, out}, 1, "", true},
    };
    for (const Case& c : cases) {
        for (const char* suffix : {".sim", ".cmd", ".pre_sim.raw"})
            fs::remove(out + suffix);
        const ProcessResult result = RunProgram(c.args, dir.Path(), c.setup);
        const std::string label = c.args.empty() ? "(no arguments)" : c.args.front();
        if (result.exitCode == kSetupFailed) {
            ADD_FAILURE() << label << ": the child could not be set up";
            continue;
        }
        EXPECT_EQ(result.exitCode, c.exitCode) << label;
        EXPECT_EQ(result.out, "") << label;
        EXPECT_EQ(result.err.substr(0, banner.size()), banner) << label;
        if (!c.err.empty()) {
            EXPECT_EQ(result.err.substr(banner.size()), c.err) << label;
        }
        for (const char* suffix : {".sim", ".cmd", ".pre_sim.raw"})
            EXPECT_EQ(fs::exists(out + suffix), c.outputs) << label << suffix;
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_EQ(ReadFile(protectedOut + ".sim"), "earlier run\n");
    for (const char* suffix : {".cmd", ".pre_sim.raw"})
        EXPECT_FALSE(fs::exists(protectedOut + suffix)) << suffix;
}

// A walk of 1.5 * 10^7 steps, some 200 MB, keeps tranzo writing its command file until the
// signal comes.
const char kEndlessDeck[] = "V1 in 0 pwl(0 0 1n 1)\n.tran 1n 15m\n.end\n";

// In the child: working files go to a folder of the test's own, and a run that misbehaves
// stops at a size limit instead of filling the disk. No core file is written.
void LimitTheChild(const fs::path& tmp, rlim_t maxFileSize) {
    ::setenv("TMPDIR", tmp.c_str(), 1);
    const rlimit size{maxFileSize, maxFileSize};
    const rlimit noCore{0, 0};
    if (::setrlimit(RLIMIT_FSIZE, &size) != 0 || ::setrlimit(RLIMIT_CORE, &noCore) != 0)
        ::_exit(kSetupFailed);
}

TEST(TranzoCommandLine, SignalsLeaveNoTemporaryFiles) {
    for (const int signal :
         {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGXCPU, SIGALRM, SIGUSR1}) {
        ScratchDir dir;
        WriteFile(dir / "endless.sp", kEndlessDeck);
        fs::create_directory(dir / "out");
        fs::create_directory(dir / "tmp");
        const pid_t pid =
            StartProgram({(dir / "endless.sp").string(), (dir / "out" / "run").string()},
                         dir.Path(), [signal, tmp = dir / "tmp"] {
                             ::signal(signal, SIG_DFL);
                             LimitTheChild(tmp, RLIM_INFINITY);
                         });
        ASSERT_GT(pid, 0);
        // Wait until the command file is being written.
        bool writing = false;
        for (int i = 0; i < 6000 && !writing; ++i) {
            for (const auto& entry : fs::directory_iterator(dir / "out")) {
                std::error_code ignored;
                writing = writing || (entry.path().filename().string().rfind("run.cmd.", 0) == 0 &&
                                      fs::file_size(entry.path(), ignored) > 0);
            }
            if (!writing)
                ::usleep(10000);
        }
        ::kill(pid, signal);
        const ProcessResult result = FinishProgram(pid, dir.Path());
        EXPECT_TRUE(writing) << signal;
        EXPECT_EQ(result.signal, signal);
        // Only SIGINT, SIGTERM and SIGHUP used to remove the unfinished outputs.
        EXPECT_EQ(FolderEntries(dir / "out"), std::vector<std::string>{}) << signal;
        EXPECT_EQ(FolderEntries(dir / "tmp"), std::vector<std::string>{}) << signal;
        // Console text used to stay in a buffer until exit and was lost with a killed run.
        EXPECT_NE(result.err.find("report : .TRAN is found."), std::string::npos) << result.err;
    }
}

// Killed by SIGXFSZ at a file-size limit, a run used to leave its temporaries behind (some
// 2 GB of them after a long run).
TEST(TranzoCommandLine, FileSizeLimitLeavesNoTemporaries) {
    std::string bigDeck;
    for (int i = 0; i < 100000; ++i)
        bigDeck += "R" + std::to_string(i) + " a b 1k\n";
    const struct {
        std::string name;
        std::string deck;
        std::string failedFile; // the start of the name in the message
    } cases[] = {
        // 10^5 step lines, about 1.3 MB of command file.
        {"long_walk", "V1 in 0 pwl(0 0 1n 1)\nR1 in out 1k\n.tran 10p 1u\n.end\n", "out/run.cmd"},
        // The include expansion's working file meets the limit first.
        {"big_deck", bigDeck + ".end\n", "tmp/tranzo"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        WriteFile(dir / "deck.sp", c.deck);
        fs::create_directory(dir / "out");
        fs::create_directory(dir / "tmp");
        // The signal's action as a shell leaves it.
        const ProcessResult result =
            RunProgram({(dir / "deck.sp").string(), (dir / "out" / "run").string()}, dir.Path(),
                       [tmp = dir / "tmp"] {
                           ::signal(SIGXFSZ, SIG_DFL);
                           LimitTheChild(tmp, 256 * 1024);
                       });
        EXPECT_EQ(result.signal, 0) << c.name;
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_NE(result.err.find("fatal error: can't write '" + (dir / c.failedFile).string()),
                  std::string::npos)
            << c.name << result.err;
        EXPECT_NE(result.err.find("': File too large\n"), std::string::npos) << result.err;
        EXPECT_EQ(FolderEntries(dir / "out"), std::vector<std::string>{}) << c.name;
        EXPECT_EQ(FolderEntries(dir / "tmp"), std::vector<std::string>{}) << c.name;
    }
}

// One missing unit ('.tran 1n 20' meant as 20n) used to write for an hour, some 430 GB; runs
// under 10^9 lines still wrote gigabytes.
TEST(TranzoCommandLine, RefusesARunNoIrsimRunCanUse) {
    const std::string tail =
        " the 250 MB any IRSIM run or waveform viewer can use. Nothing is written.\n";
    const struct {
        std::string deck;
        std::string message;
    } cases[] = {
        {"V1 in 0 pwl(0 0 1n 1)\nR1 in out 1k\n.tran 1n 20\n.end\n",
         "fatal error: '.tran 1n 20' asks for 2.000000e+10 time steps (end[2.000000e+01] / "
         "step[1.000000e-09]): the command and waveform files would take at least 260 GB, more "
         "than" +
             tail},
        // An end time of infinity used to walk for ever.
        {"R1 in out 1k\n.tran 1n 1e999\n.end\n",
         "fatal error: '.tran 1n 1e999' asks for inf time steps (end[inf] / step[1.000000e-09]): "
         "the command and waveform files would grow without end, past" +
             tail},
        // A stop time of "inf" or "nan" used to be read as 0: an empty run, ending as a success.
        {"R1 in out 1k\n.tran 1n inf\n.end\n",
         "fatal error: '.tran 1n inf' has a stop time that is no finite number. Nothing is "
         "written.\n"},
        {"R1 in out 1k\n.tran 1n NaN\n.end\n",
         "fatal error: '.tran 1n NaN' has a stop time that is no finite number. Nothing is "
         "written.\n"},
        // A clock of 4 ps over a millisecond: few steps, but a row for every edge.
        {"V1 clk 0 pulse(0 1 0 1p 1p 1p 4p)\n.tran 1u 1m\n.end\n",
         "fatal error: '.tran 1u 1m' asks for 1.000000e+03 time steps (end[1.000000e-03] / "
         "step[1.000000e-06]) and 1 source(s) give at least 250000000 events: the command and "
         "waveform files would take at least 13 GB, more than" +
             tail},
        // A zero step over a millisecond: 1.1 GB.
        {"V1 in 0 pwl(0 0 1n 1)\n.tran 0 1m\n.end\n",
         "fatal error: '.tran 0 1m' asks for 1.000000e+08 time steps (end[1.000000e-03] / "
         "step[1.000000e-11]): the command and waveform files would take at least 1.1 GB, more "
         "than" +
             tail},
        // A stop time of 1 meant as 1u: 6.5 GB.
        {"V1 clk 0 pulse(0 1 0 1n 1n 5n 10n)\n.tran 2n 1\n.end\n",
         "fatal error: '.tran 2n 1' asks for 5.000000e+08 time steps (end[1.000000e+00] / "
         "step[2.000000e-09]): the command and waveform files would take at least 6.5 GB, more "
         "than" +
             tail},
        // Only DC sources, whose walk is all steps: 13 GB.
        {"V1 en 0 1\n.tran 1n 1\n.end\n",
         "fatal error: '.tran 1n 1' asks for 1.000000e+09 time steps (end[1.000000e+00] / "
         "step[1.000000e-09]): the command and waveform files would take at least 13 GB, more "
         "than" +
             tail},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        WriteFile(dir / "deck.sp", c.deck);
        fs::create_directory(dir / "out");
        fs::create_directory(dir / "tmp");
        const ProcessResult result =
            RunProgram({(dir / "deck.sp").string(), (dir / "out" / "run").string()}, dir.Path(),
                       [tmp = dir / "tmp"] { LimitTheChild(tmp, 16 << 20); });
        EXPECT_EQ(result.exitCode, 1) << c.deck;
        const std::size_t at = result.err.find("fatal error:");
        EXPECT_EQ(at == std::string::npos ? result.err : result.err.substr(at), c.message);
        EXPECT_EQ(FolderEntries(dir / "out"), std::vector<std::string>{}) << c.deck;
        EXPECT_EQ(FolderEntries(dir / "tmp"), std::vector<std::string>{}) << c.deck;
    }
}

TEST(TranzoCommandLine, StopsAtTheFirstFailedWrite) {
    ScratchDir dir;
    // Past the 1 MB writing buffer, so the include expansion meets the size limit mid-way.
    std::string deck;
    for (int i = 0; i < 100000; ++i)
        deck += "R" + std::to_string(i) + " a b 1k\n";
    deck += ".include missing.inc\n.end\n";
    WriteFile(dir / "big.sp", deck);
    fs::create_directory(dir / "out");
    const ProcessResult result =
        RunProgram({(dir / "big.sp").string(), (dir / "out" / "run").string()}, dir.Path(), [] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("fatal error: can't write '"), std::string::npos) << result.err;
    // The run used to go on to the end of the deck, and its include, after the failure.
    EXPECT_EQ(result.err.find("ERROR : Cannot Open"), std::string::npos) << result.err;
    EXPECT_EQ(FolderEntries(dir / "out"), std::vector<std::string>{});
}

// A stop time given by a parameter ('ttime' in ngspice's own OpWien.sp, {ttime}) used to end
// the run with exit code 1 and nothing written; only infinity and NaN are refused. A card with
// no stop time at all ('.tran 1n') used to end at 0 without a word.
TEST(TranzoDecks, StopTimeFormsAreTranslatedOrRefused) {
    const std::string atZero = "; end[0] is used: the .cmd file holds the levels at time 0 only.\n";
    const std::string unread = "] cannot be read" + atZero;
    const std::string refused = "' has a stop time that is no finite number. Nothing is written.\n";
    const struct {
        std::string stop;
        int exitCode;
        std::string message; // the warning or error, empty when there is none
        bool stepsInCmd;     // the .cmd file walks on from time 0
    } cases[] = {
        {"10n", 0, "", true},
        {"'2*5n'", 0, "", true},
        {"'ttime'", 0, "WARNING : .TRAN stop time['ttime'" + unread, false},
        {"{ttime}", 0, "WARNING : .TRAN stop time[{ttime}" + unread, false},
        {"", 0, "WARNING : .TRAN has no stop time" + atZero, false},
        {"inf", 1, "fatal error: '.tran 1n inf" + refused, false},
        {"NaN", 1, "fatal error: '.tran 1n NaN" + refused, false},
        {"{1/0}", 1, "fatal error: '.tran 1n {1/0}" + refused, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        ScratchDir dir;
        WriteFile(dir / "deck.sp", ".param ttime=10n\nV1 in gnd pwl(0 0 5n 1)\nR1 in out 1k\n"
                                   ".tran 1n " +
                                       c.stop + "\n.end\n");
        fs::create_directory(dir / "out");
        std::ostringstream console;
        EXPECT_EQ(RunTranzo({"tranzo", (dir / "deck.sp").string(), (dir / "out" / "run").string()},
                            console),
                  c.exitCode);
        const std::string text = console.str();
        const std::size_t warning = text.find("WARNING"), fatal = text.find("fatal error");
        const std::size_t at = std::min(warning, fatal);
        EXPECT_EQ(at == std::string::npos ? "" : text.substr(at, c.message.size()), c.message)
            << text;
        const std::vector<std::string> written =
            c.exitCode == 0 ? std::vector<std::string>{"run.cmd", "run.pre_sim.raw", "run.sim"}
                            : std::vector<std::string>{};
        EXPECT_EQ(FolderEntries(dir / "out"), written);
        if (c.exitCode == 0) {
            EXPECT_EQ(ReadFile(dir / "out" / "run.cmd").find("\ns ") != std::string::npos,
                      c.stepsInCmd);
        }
    }
}

} // namespace

} // namespace tranzo
