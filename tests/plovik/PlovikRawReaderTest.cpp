/*
 * Checks how raw text files with a Title, Flags, No. Variables, Variables and Values header are
 * read into the state. The first variable is the scale, kept in item 0, and each later one becomes
 * a curve, or four curves per variable when the plot is not real. Each test reads through a
 * fixture that owns a fresh state, a progress recorder and a temporary folder, writing inline text
 * to a file first. Results are checked as stored points, item names and counts, and the recorded
 * progress calls.
 */
#include "tests/plovik/PlovikTestSupport.h"

#include "plovik/core/DataStore.h"
#include "plovik/core/RawReader.h"
#include "plovik/core/TextRoutines.h"
#include "tests/support/RawFileEnds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace plovik;

namespace {

using Point = std::pair<double, double>;

class PlovikRawReader : public ::testing::Test {
protected:
    // ASSERT_TRUE returns only from this helper, so a file that will not open leaves the state
    // unread and the caller's checks fail. Passing false for namesScale leaves the name of item 0
    // as it was.
    void Read(const std::string& path, bool namesScale = true) {
        TextFile file;
        ASSERT_TRUE(file.Open(path));
        RawReader(*state, file, progress, namesScale).ReadRaw();
    }
    void ReadText(const std::string& text, bool namesScale = true) {
        // Every inline text goes to the same t.raw, overwriting the previous one.
        Read(files.Write("t.raw", text), namesScale);
    }
    void ExpectPoints(int item, const std::vector<Point>& points) {
        test::ExpectPoints(*state, item, points);
    }

    std::unique_ptr<PlovikState> state = test::NewState();
    test::RecordingProgress progress;
    test::TempFiles files;
};

// The header always announces one point and takes the variable count separately from the names, so
// a test can announce more variables than it names.
std::string RealHeader(int variables, const std::vector<std::string>& names) {
    std::ostringstream out;
    out << "Title: t\nFlags: real\nNo. Variables: " << variables << "\nNo. Points: 1\nVariables:\n";
    for (std::size_t i = 0; i < names.size(); ++i)
        out << "\t" << i << "\t" << names[i] << "\tvoltage\n";
    out << "Values:\n";
    return out.str();
}

TEST_F(PlovikRawReader, RowsLongerThanTheTokenLineAreReadWhole) {
    // 300 variables, each row on one line of about 5000 bytes.
    const int variables = 300;
    std::vector<std::string> names{"time"};
    for (int v = 1; v < variables; ++v)
        names.push_back("v(n" + std::to_string(v) + ")");
    std::string text = RealHeader(variables, names);
    for (int row = 0; row < 3; ++row) {
        // Row r has time r × 1e-9, and variable v holds v.0078125e-3, so a shifted value or row
        // shows up at once.
        text += std::to_string(row) + "\t" + std::to_string(row) + "e-9";
        for (int v = 1; v < variables; ++v)
            text += "\t" + std::to_string(v) + ".0078125e-3";
        text += "\n";
    }
    ReadText(text);
    ASSERT_EQ(state->ItemCount, variables - 1);
    // A number split at the 4094-byte cut used to shift every later value and the rows.
    for (int item : {1, 150, 299}) {
        // Item k holds variable k, so its value is (k + 0.0078125) × 1e-3 in every row; item 299
        // is the last.
        const double y = (item + 0.0078125) * 1e-3;
        ExpectPoints(item, {{0, y}, {1e-9, y}, {2e-9, y}});
    }
}

// The file holds a real plot of time, v(in) and v(out), then a non-real plot of one variable over
// 1e3 and 1e4 that yields Re, Im, dB and degree curves. Item 0 keeps the first plot's scale name.
// Progress records one count per plot, the variables less the scale, not the curves made.
TEST_F(PlovikRawReader, RealAndComplexPlotsInOneFile) {
    Read(test::DataPath("two_plots.raw"));
    ASSERT_EQ(state->ItemCount, 6);
    EXPECT_EQ(state->Items[0].Name, "time");
    const char* names[] = {"",          "v(in)",      "v(out)",     "v(out).Re",
                           "v(out).Im", "v(out)[dB]", "v(out)[deg]"};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(state->Items[i].Name, names[i]);
    EXPECT_EQ(state->Items[1].Stride, 2);
    EXPECT_EQ(state->Items[3].Stride, 4);
    ExpectPoints(1, {{0, 1}, {1e-9, 1.5}, {2e-9, -1}});
    ExpectPoints(2, {{0, 2}, {1e-9, 2.5}, {2e-9, 3}});
    ExpectPoints(3, {{1e3, 3}, {1e4, 0}});
    ExpectPoints(4, {{1e3, 4}, {1e4, -2}});
    ExpectPoints(5, {{1e3, 20 * std::log10(5.0)}, {1e4, 20 * std::log10(2.0)}});
    // The degree curve is expected to convert with 3.141592, hence the M_PI / 3.141592 factor in
    // the -90 case.
    ExpectPoints(6, {{1e3, std::atan2(4.0, 3.0) * 180 / 3.141592}, {1e4, -90 * M_PI / 3.141592}});
    EXPECT_EQ(progress.itemCounts, (std::vector<int>{2, 1}));
}

// With namesScale false, the three curves already there push the six new ones to items 4 to 9.
TEST_F(PlovikRawReader, AppendReadKeepsTheScaleName) {
    state->Items[0].SetName("kept");
    state->ItemCount = 3;
    Read(test::DataPath("two_plots.raw"), false);
    EXPECT_EQ(state->Items[0].Name, "kept");
    EXPECT_EQ(state->ItemCount, 9);
    EXPECT_EQ(state->Items[4].Name, "v(in)");
}

// The announced count of 0 does not limit the rows read.
TEST_F(PlovikRawReader, AnnouncedZeroPointsStillReadsEveryRow) {
    Read(test::DataPath("zero_points.raw"));
    ASSERT_EQ(state->ItemCount, 1);
    ExpectPoints(1, {{0, 5}, {1e-9, 6}});
}

TEST_F(PlovikRawReader, FilesAsARunLeavesThem) {
    for (const rawends::Case& c : rawends::Cases()) {
        SCOPED_TRACE(c.what);
        state = test::NewState();
        ReadText(c.text);
        ASSERT_EQ(state->ItemCount, 2);
        for (int item : {1, 2}) {
            rawends::Points stored, expected;
            for (int j = 1; j <= state->Items[item].Count; ++j)
                stored.push_back(GetPoint(*state, item, j));
            // Points are kept in single precision.
            for (const auto& [x, y] : item == 1 ? c.a : c.b)
                expected.push_back({float(x), float(y)});
            EXPECT_TRUE(rawends::SamePoints(stored, expected))
                << "item " << item << ": " << rawends::Describe(stored);
        }
    }
    EXPECT_TRUE(std::isinf(ParseComplexValue("-inf,0", 2)));
    EXPECT_TRUE(std::isnan(ParseComplexValue("1,nan", 3)));
}

// Only the exact flag real gives one curve per variable; any other word, including Real with a
// capital, gives four.
TEST_F(PlovikRawReader, FlagsOtherThanRealMakeAComplexPlot) {
    for (const char* kind : {"complex", "cmplx", "Real"}) {
        SCOPED_TRACE(kind);
        state = test::NewState();
        ReadText(std::string("Flags: ") + kind +
                 "\nNo. Variables: 2\nVariables:\n 0 f f\n 1 v v\nValues:\n0 1,0 3,4\n");
        EXPECT_EQ(state->ItemCount, 4);
        ExpectPoints(1, {{1, 3}});
    }
    state = test::NewState();
    ReadText("Flags: real\nNo. Variables: 2\nVariables:\n 0 f f\n 1 v v\nValues:\n0 1 3\n");
    EXPECT_EQ(state->ItemCount, 1);
}

TEST_F(PlovikRawReader, ShortVariableListStoresOnlyIntoItsCurves) {
    state->Items[2].Count = 77; // left from an earlier read
    // Three variables are announced but only two named, so one curve is made and the extra column
    // of each row is not stored.
    ReadText(RealHeader(3, {"time", "v(a)"}) + "0 0 1 2\n1 1 3 4\n");
    ASSERT_EQ(state->ItemCount, 1);
    EXPECT_EQ(state->Items[1].Stride, 1);
    ExpectPoints(1, {{0, 1}, {1, 3}});
}

TEST_F(PlovikRawReader, FewerThanTwoVariablesStoreNothing) {
    // The lowest int used to overflow when the count of curves was shown.
    for (const char* count : {"1", "0", "-3", "", "-2147483648", "-99999999999"}) {
        SCOPED_TRACE(count);
        state = test::NewState();
        state->Items[1].Count = 5;
        ReadText(std::string("Flags: real\nNo. Variables: ") + count +
                 "\nVariables:\n 0 t t\nValues:\n0 0 1\n1 1 2\n");
        EXPECT_EQ(state->ItemCount, 0);
        EXPECT_EQ(state->Data.DataUsed, 0);
    }
}

TEST_F(PlovikRawReader, ItemTableEndKeepsRowsAligned) {
    state->ItemCount = 1998;
    // 1998 items plus three new curves would pass 2000, so only a and b are kept and the store is
    // marked as cut. Their points still come from the right columns.
    ReadText(RealHeader(4, {"t", "a", "b", "c"}) + "0 0 1 2 3\n1 1 4 5 6\n");
    EXPECT_EQ(state->ItemCount, 2000);
    EXPECT_EQ(state->Data.Truncated, 1);
    EXPECT_EQ(state->Items[2000].Name, "b");
    ExpectPoints(1999, {{0, 1}, {1, 4}});
    ExpectPoints(2000, {{0, 2}, {1, 5}});
}

TEST_F(PlovikRawReader, ComplexNamesKeepTheirSuffix) {
    // The 60-character name is shortened so that name and suffix fit in 49 characters: 46 + 3 for
    // .Re and 44 + 5 for [deg].
    const std::string name(60, 'v');
    ReadText("Flags: complex\nNo. Variables: 2\nVariables:\n 0 f f\n 1 " + name +
             " v\nValues:\n0 1,0 3,4\n");
    EXPECT_EQ(state->Items[1].Name, std::string(46, 'v') + ".Re");
    EXPECT_EQ(state->Items[4].Name, std::string(44, 'v') + "[deg]");
}

TEST_F(PlovikRawReader, ProgressIsCheckedAtRows102And204) {
    const std::string header = RealHeader(2, {"t", "a"});
    std::vector<std::string> rows;
    for (int i = 0; i < 250; ++i)
        rows.push_back(std::to_string(i) + " " + std::to_string(i) + " 1\n");
    std::string text = header;
    for (const auto& r : rows)
        text += r;
    // Before row n (from 1) the file has been read up to the end of row n - 1.
    auto percentBefore = [&](int n) {
        std::size_t pos = header.size();
        for (int i = 0; i < n - 1; ++i)
            pos += rows[static_cast<std::size_t>(i)].size();
        return static_cast<int>(pos * 100 / text.size());
    };
    ReadText(text);
    EXPECT_EQ(state->Items[1].Count, 250);
    EXPECT_EQ(progress.percents, (std::vector<int>{percentBefore(102), percentBefore(204)}));
}

} // namespace
