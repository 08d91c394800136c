#include "TranzoDriver.h"
#include "TranzoTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace tranzo_test;
namespace fs = std::filesystem;

const fs::path kData = TEST_DATA_DIR;

// Runs with the working folder set to where the deck's relative includes are.
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path& folder) : m_previous(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(m_previous); }

private:
    fs::path m_previous;
};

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
    // commands of a control block were translated as devices.
    for (const std::string deck : {"basic", "warnings", "dc_only", "far_pwl", "zero_edge",
                                   "include_no_lf", "ngspice_style"}) {
        ScratchDir out;
        std::ostringstream console;
        {
            WorkingFolder folder(kData);
            ASSERT_EQ(RunTranzo({"tranzo", deck + ".sp", (out / deck).string()}, console), 0);
        }
        ExpectOutputs(deck, out / deck, console.str());
    }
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
    EXPECT_NE(console.str().find("fatal error: can't open '" + (dir / "out.cmd").string() + "'\n"),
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
        GTEST_SKIP() << "no /dev/full";
    {
        TextWriter out(fd);
        out << "c a b 1\n";
        EXPECT_FALSE(out.Flush());
        EXPECT_TRUE(out.Failed());
    }
    ::close(fd);
}

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ProcessResult RunProgram(const std::vector<std::string>& args, const fs::path& scratch) {
    const std::string outPath = (scratch / "stdout.txt").string();
    const std::string errPath = (scratch / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<std::string> all = {TRANZO_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    ProcessResult result;
    pid_t pid = 0;
    if (posix_spawn(&pid, TRANZO_EXE, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
}

TEST(TranzoCommandLine, ExitCodesAndConsoleText) {
    ScratchDir dir;
    const std::string banner = ReadFile(kData / "warnings.console").substr(0, 4 * 53);
    std::ostringstream usage;
    PrintUsage(usage);
    const std::string deck = (kData / "dc_only.sp").string();
    const std::string out = (dir / "run").string();
    const std::string missingDir = (dir / "missing" / "run").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err; // after the banner; empty means "not checked"
        bool outputs;
    };
    const std::vector<Case> cases = {
        {{}, 1, usage.str(), false},
        {{deck}, 1, usage.str(), false},
        {{(dir / "nope.sp").string(), out},
         1,
         "fatal error: can't open '" + (dir / "nope.sp").string() + "'\n",
         false},
        {{dir.Path().string(), out},
         1,
         "fatal error: can't open '" + dir.Path().string() + "'\n",
         false},
        {{deck, missingDir}, 1, "fatal error: can't open '" + missingDir + ".sim'\n", false},
        {{deck, out, "extra", "words"}, 0, "", true},
    };
    for (const Case& c : cases) {
        const ProcessResult result = RunProgram(c.args, dir.Path());
        const std::string label = c.args.empty() ? "(no arguments)" : c.args.front();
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
}

} // namespace
