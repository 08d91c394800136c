/*
 * Runs ngspice in batch mode on a small RC filter in a temporary directory. It then checks the
 * curves the readers build from its ASCII RAW files and its wrdata text against the values ngspice
 * prints for the same vectors. SetUp writes the netlist, waits for the run and parses the printed
 * tables by scale name. Each test reads one output file and compares it row by row within print
 * precision. The suite skips itself when no ngspice is on the path.
 */
#include "graph/core/CurveRebuild.h"
#include "graph/core/RawCurveReader.h"
#include "platform/text/FileBytes.h"
#include "tests/graph/StringLineSource.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace graph {

namespace {

// ngspice prints six significant digits; its phase is in radians with the true pi.
constexpr double kPrintTolerance = 1e-5;
// Turns the printed phase from radians into the degrees of the [deg] curves.
constexpr double kPi = 3.14159265358979323846;

// filetype=ascii makes the RAW files text. The AC sweep at 2 points per decade from 1e6 to 1e10
// spans four decades and so gives 9 points, as AcComplexCurves expects.
const char* const kNetlist = R"(rc filter
V1 in 0 PULSE(0 1 0 1n 1n 5n 10n) AC 1
R1 in out 1k
C1 out 0 1p
.control
set filetype=ascii
set height=100000
tran 1n 20n
write tran.raw v(in) v(out)
wrdata tran.txt v(in) v(out)
print v(in) v(out)
ac dec 2 1e6 1e10
write ac.raw v(out)
print db(v(out)) ph(v(out))
.endc
.end
)";

using Table = std::vector<std::vector<double>>;

// The rows ngspice prints under "Index <scale> ...", keyed by the scale's name.
std::map<std::string, Table> printedTables(const std::string& output) {
    // Maps each scale name to its data rows; the Index column is dropped, so column 0 holds the
    // scale value.
    std::map<std::string, Table> tables;
    std::istringstream lines(output);
    std::string line;
    std::string scale;
    std::size_t columns = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;)
            tokens.push_back(word);
        // A header such as "Index time v(in) v(out)" names the scale and fixes the column count,
        // here 4.
        if (tokens.size() >= 2 && tokens[0] == "Index") {
            scale = tokens[1];
            columns = tokens.size();
            continue;
        }
        // Blank lines, rules and text are skipped: a data row must have the header's word count
        // and begin with a plain index. tokens[0] exists here, because columns is at least 2 once
        // a scale is set.
        if (scale.empty() || tokens.size() != columns ||
            tokens[0].find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::vector<double> row;
        for (std::size_t i = 1; i < tokens.size(); ++i)
            row.push_back(std::stod(tokens[i]));
        tables[scale].push_back(row);
    }
    return tables;
}

void expectClose(double ours, double printed, const std::string& what) {
    // The bound scales with the printed value, and 1e-12 is added so that a printed 0 still allows
    // a tiny difference.
    EXPECT_NEAR(ours, printed, kPrintTolerance * std::fabs(printed) + 1e-12) << what;
}

class GraphNgspiceRaw : public ::testing::Test {
protected:
    void SetUp() override {
        const QString ngspice = QStandardPaths::findExecutable("ngspice");
        if (ngspice.isEmpty())
            GTEST_SKIP() << "ngspice is not installed";
        ASSERT_TRUE(m_dir.isValid());
        const std::string netlist = m_dir.filePath("rc.cir").toStdString();
        // The temporary stream is closed at the end of this statement, so the netlist is complete
        // before ngspice starts.
        std::ofstream(netlist) << kNetlist;
        QProcess process;
        // ngspice writes tran.raw, tran.txt and ac.raw relative to its working directory, where
        // path() looks for them.
        process.setWorkingDirectory(m_dir.path());
        process.start(ngspice, {"-b", "rc.cir"});
        ASSERT_TRUE(process.waitForFinished(30000)) << "ngspice did not finish";
        // Only standard output is parsed, since it holds the print tables.
        m_tables = printedTables(process.readAllStandardOutput().toStdString());
    }

    std::string path(const char* name) const { return m_dir.filePath(name).toStdString(); }

    // Removed together with its files when the fixture is destroyed.
    QTemporaryDir m_dir;
    std::map<std::string, Table> m_tables;
};

TEST_F(GraphNgspiceRaw, TransientRealCurves) {
    XgCurveList curves;
    ASSERT_TRUE(graph::ReadRawFile(path("tran.raw"), curves));
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0]->m_strName, "v(in)");
    EXPECT_EQ(curves[1]->m_strName, "v(out)");
    // operator[] adds an empty table when none was printed, and the next check then fails.
    const Table& printed = m_tables["time"];
    ASSERT_GT(printed.size(), 10u);
    for (const auto& curve : curves)
        ASSERT_EQ(curve->m_listPoints.size(), printed.size()) << curve->m_strName;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const std::string at = "row " + std::to_string(i);
        // The printed columns after the dropped index are time, v(in) and v(out).
        expectClose(curves[0]->m_listPoints[i].m_dX, printed[i][0], at + " time");
        expectClose(curves[0]->m_listPoints[i].m_dY, printed[i][1], at + " v(in)");
        expectClose(curves[1]->m_listPoints[i].m_dY, printed[i][2], at + " v(out)");
    }
}

// wrdata writes rows without a line of names, each vector after its own scale column; velkor
// used to show them as an empty graph.
TEST_F(GraphNgspiceRaw, WrdataColumnsAreNumberedCurves) {
    XgCurveList curves;
    std::string text;
    ASSERT_TRUE(platform::readFileBytes(path("tran.txt"), text));
    EXPECT_EQ(graph::RebuildCurves(StringLineSource(text), curves), UnreadData::None);
    // wrdata writes time, v(in), time, v(out). The first column is X and the rest are named by
    // column number, so curve "3" is the repeated time and v(out) is curve "4".
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0]->m_strName, "2");
    EXPECT_EQ(curves[2]->m_strName, "4");
    const Table& printed = m_tables["time"];
    ASSERT_EQ(curves[0]->m_listPoints.size(), printed.size());
    ASSERT_EQ(curves[2]->m_listPoints.size(), printed.size());
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const std::string at = "row " + std::to_string(i);
        expectClose(curves[0]->m_listPoints[i].m_dX, printed[i][0], at + " time");
        expectClose(curves[0]->m_listPoints[i].m_dY, printed[i][1], at + " v(in)");
        expectClose(curves[2]->m_listPoints[i].m_dY, printed[i][2], at + " v(out)");
    }
}

TEST_F(GraphNgspiceRaw, AcComplexCurves) {
    XgCurveList curves;
    ASSERT_TRUE(graph::ReadRawFile(path("ac.raw"), curves));
    // The one complex vector gives four curves: real part, imaginary part, dB and degrees.
    ASSERT_EQ(curves.size(), 4u);
    const char* names[] = {"v(out).Re", "v(out).Im", "v(out)[dB]", "v(out)[deg]"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(curves[i]->m_strName, names[i]);
    const Table& printed = m_tables["frequency"];
    ASSERT_EQ(printed.size(), 9u);
    for (const auto& curve : curves)
        ASSERT_EQ(curve->m_listPoints.size(), printed.size()) << curve->m_strName;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const std::string at = "row " + std::to_string(i);
        expectClose(curves[2]->m_listPoints[i].m_dX, printed[i][0], at + " frequency");
        expectClose(curves[2]->m_listPoints[i].m_dY, printed[i][1], at + " dB");
        // printed[i][2] is ph(v(out)) in radians.
        expectClose(curves[3]->m_listPoints[i].m_dY, printed[i][2] * 180.0 / kPi, at + " phase");
        const double re = curves[0]->m_listPoints[i].m_dY;
        const double im = curves[1]->m_listPoints[i].m_dY;
        // Also checks that the Re and Im curves agree with the printed dB through 20 log10 of the
        // magnitude.
        expectClose(20 * std::log10(std::hypot(re, im)), printed[i][1], at + " |re,im|");
    }
}

} // namespace

} // namespace graph
