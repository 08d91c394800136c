// ngspice judges the RAW reader: it simulates a small circuit, writes both analyses into one
// ASCII RAW file and prints the same vectors; the items read must match what it printed. The
// binary RAW file it writes by default is refused with a message.

#include "tests/plovik/PlovikTestSupport.h"

#include "plovik/core/DataStore.h"
#include "plovik/core/RawReader.h"
#include "plovik/core/ReadDataFile.h"

#include "platform/core/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <map>
#include <sstream>

using namespace plovik;

namespace {

// A pulse source drives an RC low-pass: the control block runs a transient and an AC analysis,
// prints three tables, and writes both plots into rc.raw in the working folder. The "set
// filetype=ascii" line is what makes the file text; the binary test below erases exactly that
// line.
const char* Netlist = R"(rc judge
V1 in 0 DC 0 AC 1 PULSE(0 1 1n 1n 1n 5n 10n)
R1 in out 1k
C1 out 0 1p
.control
set filetype=ascii
set nobreak
tran 1n 10n
print v(in) v(out)
ac dec 2 1k 1g
print real(v(out)) imag(v(out))
print vdb(out) vp(out)
write rc.raw tran1.allv ac1.allv
.endc
.end
)";

using Columns = std::map<std::string, std::vector<double>>;

// The tables ngspice printed: a line "Index name ...", a dashed line, then numbered rows.
std::vector<Columns> PrintedTables(const std::string& output) {
    // Each "Index" header opens one Columns map in output order; names keeps the column names of
    // the latest header, so rows before any header are skipped.
    std::vector<Columns> tables;
    std::vector<std::string> names;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        // "Index" was already taken as the first word, so names holds only the data columns; the
        // row numbers themselves are never stored.
        if (first == "Index") {
            names.clear();
            for (std::string w; words >> w;)
                names.push_back(w);
            tables.emplace_back();
            continue;
        }
        // Only lines whose first word starts with a digit count as rows; dashed lines, blank lines
        // and ngspice's other text fall through here.
        if (names.empty() || first.empty() || !std::isdigit(static_cast<unsigned char>(first[0])))
            continue;
        for (const auto& name : names) {
            double v = 0;
            // A value that does not parse ends the row, so a short or odd row leaves its later
            // columns one entry shorter.
            if (!(words >> v))
                break;
            tables.back()[name].push_back(v);
        }
    }
    return tables;
}

void ExpectClose(double actual, double expected, const std::string& what) {
    // ngspice prints six significant digits; points are stored as floats.
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 2e-5 + 1e-12) << what;
}

// Runs ngspice on the netlist in files' folder; what it printed, or empty when it did not end.
std::string RunNgspice(const QString& ngspice, test::TempFiles& files, const std::string& netlist) {
    // The netlist's "write rc.raw" has no folder, so the working directory must be the temp folder
    // for files.Path("rc.raw") to find it.
    const std::string cir = files.Write("rc.cir", netlist);
    QProcess run;
    run.setWorkingDirectory(QString::fromStdString(files.Path("")));
    run.start(ngspice, {"-b", QString::fromStdString(cir)});
    // After 30 s without an end the output is dropped; the empty string yields no tables and the
    // size assertion fails showing it.
    if (!run.waitForFinished(30000))
        return {};
    return run.readAllStandardOutput().toStdString();
}

TEST(PlovikNgspiceRaw, ItemsMatchTheSimulatorsPrintedValues) {
    const QString ngspice = QStandardPaths::findExecutable("ngspice");
    if (ngspice.isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    test::TempFiles files;
    const std::string printed = RunNgspice(ngspice, files, Netlist);
    // tables[0] is the transient print and tables[1], tables[2] the two AC prints; both AC tables
    // carry frequency, and map::insert keeps tables[1]'s copy of any shared key.
    const auto tables = PrintedTables(printed);
    ASSERT_EQ(tables.size(), 3u) << printed;
    const Columns& tran = tables[0];
    Columns ac = tables[1];
    ac.insert(tables[2].begin(), tables[2].end());

    auto state = test::NewState();
    test::RecordingProgress progress;
    TextFile file;
    ASSERT_TRUE(file.Open(files.Path("rc.raw")));
    RawReader(*state, file, progress, true).ReadRaw();

    // The transient vectors come first, then each AC vector splits into four items: real,
    // imaginary, dB and degrees; Items[0] is the X item named "time".
    const std::vector<std::string> names{"v(in)",      "v(out)",     "v(in).Re",  "v(in).Im",
                                         "v(in)[dB]",  "v(in)[deg]", "v(out).Re", "v(out).Im",
                                         "v(out)[dB]", "v(out)[deg]"};
    ASSERT_EQ(state->ItemCount, static_cast<int>(names.size()));
    EXPECT_EQ(state->Items[0].Name, "time");
    for (int i = 1; i <= state->ItemCount; ++i)
        EXPECT_EQ(state->Items[i].Name, names[static_cast<std::size_t>(i) - 1]);

    const auto& time = tran.at("time");
    const auto& freq = ac.at("frequency");
    ASSERT_GT(time.size(), 10u);
    // Items 1 and 2 are checked against time, 7 to 9 against frequency; the v(in) AC items 3 to 6
    // were not printed, so they go unchecked.
    const std::vector<std::pair<int, std::vector<double>>> checks{
        {1, tran.at("v(in)")},      {2, tran.at("v(out)")}, {7, ac.at("real(v(out))")},
        {8, ac.at("imag(v(out))")}, {9, ac.at("vdb(out)")},
    };
    for (const auto& [item, values] : checks) {
        const auto& x = item <= 2 ? time : freq;
        ASSERT_EQ(state->Items[item].Count, static_cast<int>(values.size())) << names[item - 1];
        for (std::size_t k = 0; k < values.size(); ++k) {
            // GetPoint counts points from 1, hence k + 1 for the k-th printed row.
            const auto p = GetPoint(*state, item, static_cast<int>(k) + 1);
            ExpectClose(p.first, x[k], names[item - 1] + " x " + std::to_string(k));
            ExpectClose(p.second, values[k], names[item - 1] + " y " + std::to_string(k));
        }
    }
    // vp prints radians while item 10 holds degrees; the truncated pi is off by about 2e-7
    // relative, well inside ExpectClose's 2e-5.
    const auto& phase = ac.at("vp(out)");
    for (std::size_t k = 0; k < phase.size(); ++k)
        ExpectClose(GetPoint(*state, 10, static_cast<int>(k) + 1).second, phase[k] * 180 / 3.141592,
                    "phase " + std::to_string(k));
}

TEST(PlovikNgspiceRaw, BinaryFileIsNamedAndShowsNothing) {
    const QString ngspice = QStandardPaths::findExecutable("ngspice");
    if (ngspice.isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    test::TempFiles files;
    std::string netlist = Netlist;
    // 19 is the length of "set filetype=ascii" (18 characters) plus its newline.
    netlist.erase(netlist.find("set filetype=ascii\n"), 19); // ngspice's default is binary
    RunNgspice(ngspice, files, netlist);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(files.Path("rc.raw"))));

    // boxes collects the texts of shown messages for the checks below while scope is alive.
    platform::ScriptedMessages boxes;
    platform::ScopedMessageService scope(boxes);
    auto state = test::NewState();
    state->DataFileName = files.Path("rc.raw");
    state->Settings.DataMode = 1;
    test::RecordingProgress progress;
    // The names were listed and an empty graph shown, without a word.
    EXPECT_EQ(ReadDataFile(*state, progress), ReadOutcome::NoData);
    EXPECT_EQ(state->ItemCount, 0);
    // Exactly one message, and it names the binary format.
    ASSERT_EQ(boxes.shownTexts().size(), 1);
    EXPECT_TRUE(boxes.shownTexts()[0].contains(QString::fromUtf8("バイナリ形式")));
}

} // namespace
