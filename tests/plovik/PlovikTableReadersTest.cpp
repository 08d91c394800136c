/*
 * Feeds the HSPICE listing reader and the CSV reader small tables through files in a temporary
 * folder, then checks the items, points, progress reports and truncation flag left in the store.
 * Each test starts from the store made by test::NewState. The fixture's helpers write the text to
 * a file, open it as a TextFile and hand it to a reader, and the test then inspects state->Items
 * and the points GetPoint returns. Tests that read twice call test::StartNewRead between the
 * reads. They then check that rows left short in the second read show no values from the first.
 */
#include "tests/plovik/PlovikTestSupport.h"

#include "plovik/core/CsvReader.h"
#include "plovik/core/DataStore.h"
#include "plovik/core/HspiceListingReader.h"
#include "tests/support/RawFileEnds.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

using namespace plovik;

namespace {

using Point = std::pair<double, double>;

// Holds the store, progress recorder and temporary files shared by the helpers; a test that needs
// a fresh store mid-way assigns test::NewState() to state again.
class PlovikTableReaders : public ::testing::Test {
protected:
    // The listing reader's result is not kept, so listing tests judge it only by the store and
    // progress.
    void ReadListing(const std::string& path) {
        Read(path, [&](TextFile& file) { ReadHspiceListing(*state, file, progress); });
    }
    void ReadCsvFile(const std::string& path) {
        // ReadCsv's return value is kept so tests can check which line, if any, ended the read; 0
        // means none did.
        Read(path, [&](TextFile& file) { tooLongLine = ReadCsv(*state, file, progress); });
    }
    // Each call writes the same file name again, so a second read in one test replaces the first
    // text.
    void ReadListingText(const std::string& text) { ReadListing(files.Write("t.lis", text)); }
    void ReadCsvText(const std::string& text) { ReadCsvFile(files.Write("t.csv", text)); }

    void ExpectPoints(int item, const std::vector<Point>& points) {
        test::ExpectPoints(*state, item, points);
    }

    std::unique_ptr<PlovikState> state = test::NewState();
    test::RecordingProgress progress;
    test::TempFiles files;
    std::int64_t tooLongLine = 0; // what the last CSV read returned

private:
    // ASSERT_TRUE here returns only from this helper, so a file that fails to open skips the
    // reader while the calling test carries on and fails on its own checks.
    void Read(const std::string& path, const std::function<void(TextFile&)>& reader) {
        TextFile file;
        ASSERT_TRUE(file.Open(path));
        reader(file);
    }
};

TEST_F(PlovikTableReaders, HspiceTwoTablesMakeTwoReadBlocks) {
    ReadListing(test::DataPath("two_tables.lis"));
    // Items[0] holds the x column's name and curves are numbered from 1, so five curves fill
    // Items[1] to Items[5].
    ASSERT_EQ(state->ItemCount, 5);
    EXPECT_EQ(state->Items[0].Name, "xtime");
    const char* names[] = {"", "a", "b", "c", "i1", "i2"};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(state->Items[i].Name, names[i]);
        // Stride is the number of curves in the item's own table: 3 for a, b, c and 2 for i1, i2.
        EXPECT_EQ(state->Items[i].Stride, i <= 3 ? 3 : 2);
    }
    ExpectPoints(1, {{0, 1e-3}, {1e-9, 1.5e-3}, {2e-9, 2e-3}});
    ExpectPoints(3, {{0, 3}, {1e-9, 0}, {2e-9, -1e-30}}); // 1e-31 flushed, -1e-30 kept
    ExpectPoints(5, {{0, -5e-6}, {1e-9, -6e-6}});
    // 3 × 3 × 8 = 72: the first table's 3 curves over its 3 rows at 8 bytes each come first, and
    // i1 is column 0 of the second table, hence the added 8 × 0.
    EXPECT_EQ(state->Items[4].DataOffset, 3 * 3 * 8 + 8 * 0);
    // One item count is reported per table: 3 after the first, the running total 5 after the
    // second.
    EXPECT_EQ(progress.itemCounts, (std::vector<int>{3, 5}));
    EXPECT_FALSE(progress.percents.empty());
    EXPECT_GE(progress.percents.back(), 98);
    EXPECT_EQ(state->Data.Truncated, 0);
}

TEST_F(PlovikTableReaders, HspiceTableOpensOnlyOnALoneX) {
    // "x " with a trailing space and " x" with a leading one are not a lone x, so neither opens a
    // table; the CR LF text that follows shows a CR before the line end is accepted.
    ReadListingText("x \n\n t\n a\n 1 2\ny\n x\n\n t\n a\n 1 2\ny\n");
    EXPECT_EQ(state->ItemCount, 0);
    ReadListingText("x\r\n\r\n t\r\n a\r\n 1 2\r\ny\r\n");
    EXPECT_EQ(state->ItemCount, 1);
}

TEST_F(PlovikTableReaders, HspiceEmptyXNameLineEndsTheRead) {
    // The second table's name line holds only spaces, so the read stops there and never reaches
    // the third table with c.
    ReadListingText("x\n\n t\n a\n 1 2\ny\nx\n\n   \n b\n 1 2\ny\nx\n\n t\n c\n 1 2\ny\n");
    EXPECT_EQ(state->ItemCount, 1);
    EXPECT_EQ(state->Items[1].Name, "a");
}

TEST_F(PlovikTableReaders, HspiceShortRowLeavesNoStaleData) {
    ReadListingText("x\n\n t\n a b\n 1 7 7\n 2 7 7\n 3 7 7\ny\n");
    test::StartNewRead(*state);
    // Row "2 2" has no value for b, which must read as 0 rather than the 7 left by the first read.
    ReadListingText("x\n\n t\n a b\n 1 1 1\n 2 2\n 3 3 3\ny\n");
    ExpectPoints(2, {{1, 1}, {2, 0}, {3, 3}});
}

TEST_F(PlovikTableReaders, HspiceItemTableEndKeepsWhatFits) {
    // With 1999 items already present only one slot is left below the 2000-item table end, so a is
    // kept, b to e are dropped and Truncated is set.
    state->ItemCount = 1999;
    ReadListingText("x\n\n t\n a b c d e\n 1 1 2 3 4 5\n 2 6 7 8 9 10\ny\n");
    EXPECT_EQ(state->ItemCount, 2000);
    EXPECT_EQ(state->Data.Truncated, 1);
    EXPECT_EQ(state->Items[2000].Name, "a");
    // The kept item's stride is still 5, the table's full width, since its data rows carry all
    // five columns.
    EXPECT_EQ(state->Items[2000].Stride, 5);
    ExpectPoints(2000, {{1, 1}, {2, 6}});
    // The progress count is 1999 + 5 = 2004, counting every column of the table and not just the
    // one that fitted.
    EXPECT_EQ(progress.itemCounts, (std::vector<int>{2004}));
}

TEST_F(PlovikTableReaders, HspiceLongNamesAreCut) {
    // 47 ASCII bytes and two 3-byte characters make 53 bytes; the name keeps 47 because the cut
    // stops before a character it cannot keep whole.
    const std::string longName = std::string(47, 'n') + "\xE3\x81\x82\xE3\x81\x84";
    ReadListingText("x\n\n t\n " + longName + "\n 1 2\ny\n");
    EXPECT_EQ(state->Items[1].Name, std::string(47, 'n'));
}

TEST_F(PlovikTableReaders, CsvHeaderAndDataRules) {
    ReadCsvFile(test::DataPath("table.csv"));
    ASSERT_EQ(state->ItemCount, 2);
    // The x column's name lands in Items[0], so ItemCount 2 counts only out and in.
    EXPECT_EQ(state->Items[0].Name, "time");
    EXPECT_EQ(state->Items[1].Name, "out");
    EXPECT_EQ(state->Items[2].Name, "in");
    EXPECT_EQ(state->Items[1].Stride, 2);
    // -1,... is passed over, .5,... is a data row, quoted fields read as 0.
    ExpectPoints(1, {{0, 1.5e-3}, {1e-9, 1.6e-3}, {2e-9, 1.7e-3}, {3e-9, 0}});
    ExpectPoints(2, {{0, 2e-6}, {1e-9, 3e-6}, {2e-9, 4e-6}, {3e-9, 5e-6}});
    EXPECT_EQ(progress.itemCounts, (std::vector<int>{2}));
}

TEST_F(PlovikTableReaders, CsvLinesThatAreNoHeader) {
    // An "Index" line does not act as a header while "No,t,y" does, and the row "1,0,1" before any
    // header gives no point.
    ReadCsvText("Index,time,out\n1,0,1\nNo,t,y\n1,5,6\n");
    ASSERT_EQ(state->ItemCount, 1);
    EXPECT_EQ(state->Items[1].Name, "y");
    ExpectPoints(1, {{5, 6}});
}

TEST_F(PlovikTableReaders, CsvNoteLineRestartsRowsWithoutCurves) {
    // After "Note", row "1,2,2" gives no point; the next header "n,u,z" adds curve z and renames
    // the x column to u.
    ReadCsvText("No,t,y\n1,1,1\nNote\n1,2,2\nn,u,z\n1,3,3\n");
    ASSERT_EQ(state->ItemCount, 2);
    EXPECT_EQ(state->Items[0].Name, "u");
    ExpectPoints(1, {{1, 1}});
    ExpectPoints(2, {{3, 3}});
}

TEST_F(PlovikTableReaders, CsvLastLineWithoutLineEndIsLost) {
    // The row "2,2,2" with no line end is dropped without setting Truncated.
    ReadCsvText("No,t,y\n1,1,1\n2,2,2");
    ExpectPoints(1, {{1, 1}});
    EXPECT_EQ(state->Data.Truncated, 0);
}

// A line over the limit used to mark the read truncated, which the read procedure reported as
// a lack of memory; the reader now ends there and names the line.
TEST_F(PlovikTableReaders, CsvOverlongLineEndsTheReadAtItsNumber) {
    // row(n) builds a line of exactly n characters, "2,2," and n − 4 digits of 2; row(65534) is
    // the longest line the reader still takes whole.
    const auto row = [](std::size_t chars) { return "2,2," + std::string(chars - 4, '2'); };
    std::string header1800 = "No,time";
    // Each name is ",v(" + 33 n + four digits + ")", 41 characters with its comma, so the header
    // is 7 + 1800 × 41 = 73807 characters.
    for (int i = 0; i < 1800; ++i)
        header1800 += ",v(" + std::string(33, 'n') + std::to_string(1000 + i) + ")";
    // tooLongLine is the 1-based number of the line that ended the read, or 0; points is how many
    // rows curve y ends with.
    const struct {
        const char* what;
        std::string text;
        std::int64_t tooLongLine;
        int points; // of curve y
    } cases[] = {
        {"longest row", "No,t,y\n1,1,1\n" + row(65534) + "\n3,3,3\n", 0, 3},
        {"longest row, CR LF", "No,t,y\r\n1,1,1\r\n" + row(65534) + "\r\n3,3,3\r\n", 0, 3},
        {"a character more", "No,t,y\n1,1,1\n" + row(65535) + "\n3,3,3\n", 3, 1},
        {"after a BOM", "\xEF\xBB\xBFNo,t,y\n1,1,1\n\n" + row(70000) + "\n", 4, 1},
        {"last line, no line end", "No,t,y\n1,1,1\n" + row(65535), 3, 1},
    };
    // Each case gets a fresh store so counts from the previous case cannot carry over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state = test::NewState();
        ReadCsvText(c.text);
        EXPECT_EQ(tooLongLine, c.tooLongLine);
        EXPECT_EQ(state->Data.Truncated, 0);
        ASSERT_EQ(state->ItemCount, 1);
        // 3 points when the long row is read through; 1 when the read ends at it, since the row
        // after it is never reached.
        EXPECT_EQ(state->Items[1].Count, c.points);
    }
    // 1,800 curves with 40-character names: the header line itself is too long.
    ASSERT_GT(header1800.size(), 65534u);
    state = test::NewState();
    ReadCsvText(header1800 + "\n1,0,1\n");
    EXPECT_EQ(tooLongLine, 1);
    EXPECT_EQ(state->ItemCount, 0);
    EXPECT_EQ(state->Data.Truncated, 0);
}

// A blank line numbered by a conversion script ("2,") used to be a point at (0, 0): a line back
// to the origin and axes stretched to 0.
TEST_F(PlovikTableReaders, CsvRowOfItsNumberAloneIsNoPoint) {
    // Rows "2,", "3,,", the blank and CR LF lines, "4, ,\t" and "6" each give no point, so y and z
    // both keep only rows 1 and 5.
    ReadCsvText("No,t,y,z\n1,1,1,1\n2,\n3,,\n\n\r\n4, ,\t\r\n5,2,2,2\n6\n");
    ExpectPoints(1, {{1, 1}, {2, 2}});
    ExpectPoints(2, {{1, 1}, {2, 2}});
}

// The README's conversion line, run as written there, used to number blank lines too: the
// trailing one became a row "4," of its number alone; and a units row or a "#" line after the
// header became a point at (0, 0).
TEST_F(PlovikTableReaders, ReadmeRecipeNumbersTheRowsOnly) {
    // The README is found relative to EXAMPLES_DIR; the loop stops at the first indented line that
    // runs awk and writes plovik.csv.
    std::ifstream readme(EXAMPLES_DIR "/../README.md");
    std::string recipe;
    for (std::string line; recipe.empty() && std::getline(readme, line);) {
        if (line.starts_with("    awk ") && line.ends_with("> plovik.csv"))
            recipe = line;
    }
    ASSERT_FALSE(recipe.empty()) << "no recipe in the README";
    // The check goes through the shell's command -v, so the test is skipped rather than failed
    // where awk is absent.
    if (std::system("command -v awk > /dev/null") != 0)
        GTEST_SKIP() << "no awk on this machine";
    // The input mixes "#" lines, a units row "s,V,V", blank, space-only and CR LF lines; only the
    // three data rows may be numbered.
    files.Write("table.csv", "# from the simulator\ntime,v(a),v(b)\ns,V,V\n0,1,2\n\n"
                             "1n,1.5,2.5\r\n  # cut here\r\n\r\n  \n2n,3,4\n\n");
    // The folder is the shell's working folder, never a word of its command line.
    QProcess shell;
    // The recipe names its files without a folder, so running it in the temporary folder makes
    // table.csv and plovik.csv resolve there.
    shell.setWorkingDirectory(QString::fromStdString(files.Path("")));
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromStdString(recipe)});
    ASSERT_TRUE(shell.waitForFinished()) << recipe;
    ASSERT_EQ(shell.exitStatus(), QProcess::NormalExit) << recipe;
    ASSERT_EQ(shell.exitCode(), 0) << recipe << "\n" << shell.readAllStandardError().toStdString();
    // Binary mode keeps the CR that the expected text carries on the second row.
    std::ifstream written(files.Path("plovik.csv"), std::ios::binary);
    // The header gains a "No," column and the data rows are numbered 1 to 3, each keeping its own
    // line end.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}),
              "No,time,v(a),v(b)\n1,0,1,2\n2,1n,1.5,2.5\r\n3,2n,3,4\n");
    ReadCsvFile(files.Path("plovik.csv"));
    ASSERT_EQ(state->ItemCount, 2);
    EXPECT_EQ(state->Items[0].Name, "time");
    EXPECT_EQ(state->Items[2].Name, "v(b)");
    // "1n" and "2n" read with the nano suffix as 1e-9 and 2e-9.
    ExpectPoints(1, {{0, 1}, {1e-9, 1.5}, {2e-9, 3}});
    ExpectPoints(2, {{0, 2}, {1e-9, 2.5}, {2e-9, 4}});
}

TEST_F(PlovikTableReaders, CsvShortRowLeavesNoStaleData) {
    ReadCsvText("No,t,a,b\n1,1,7,7\n2,2,7,7\n3,3,7,7\n");
    test::StartNewRead(*state);
    ReadCsvText("No,t,a,b\n1,1,1,1\n2,2,2\n3,3,3,3\n");
    ExpectPoints(2, {{1, 1}, {2, 0}, {3, 3}});
}

TEST_F(PlovikTableReaders, CsvItemTableEndKeepsWhatFits) {
    // Unlike the listing reader, the CSV reader gives the one kept curve stride 1, the number of
    // curves actually stored.
    state->ItemCount = 1999;
    ReadCsvText("No,t,a,b,c,d,e\n1,1,1,2,3,4,5\n");
    EXPECT_EQ(state->ItemCount, 2000);
    EXPECT_EQ(state->Data.Truncated, 1);
    EXPECT_EQ(state->Items[2000].Stride, 1);
    ExpectPoints(2000, {{1, 1}});
}

TEST_F(PlovikTableReaders, RowsBeyondMaxPointsAreDroppedAndReported) {
    // MaxPoints set once still holds after StartNewRead, so the listing read below is cut at two
    // rows too.
    state->Data.MaxPoints = 2;
    ReadCsvText("No,t,a\n1,1,1\n2,2,2\n3,3,3\n");
    ExpectPoints(1, {{1, 1}, {2, 2}});
    EXPECT_EQ(state->Data.Truncated, 1);
    test::StartNewRead(*state);
    ReadListingText("x\n\n t\n a\n 1 1\n 2 2\n 3 3\ny\n");
    ExpectPoints(1, {{1, 1}, {2, 2}});
    EXPECT_EQ(state->Data.Truncated, 1);
}

// inf, -inf and nan, as C prints values that diverged, used to be stored as 0 (their letters
// read as a scale suffix) and set the Y scale.
TEST_F(PlovikTableReaders, DivergedValuesAreGapsThatSetNoScale) {
    // The names inf1 and nano begin with the letters of inf and nan yet must still read as names,
    // while inf, -INF, nan, NaN and -nan(ind) read as non-finite values.
    const struct {
        const char* what;
        std::string text;
        bool csv;
    } cases[] = {
        {"CSV", "No,time,inf1,nano\n1,0,1,2\n2,1, inf,-INF\n3,2,nan,4\n4,3,-1,-nan(ind)\n", true},
        {"listing", "x\n\n time\n inf1 nano\n 0 1 2\n 1 inf -inf\n 2 nan 4\n 3 -1 NaN\ny\n", false},
    };
    // Points are compared as floats, so the expected values are floats too.
    const float inf = INFINITY, nan = NAN;
    const rawends::Points expected[] = {{{0, 1}, {1, inf}, {2, nan}, {3, -1}},
                                        {{0, 2}, {1, -inf}, {2, 4}, {3, nan}}};
    // Finite ranges as {Xmin, Xmax, Ymin, Ymax}: x runs 0 to 3 for both; y of item 1 spans its
    // finite values 1 and −1, of item 2 the values 2 and 4.
    const std::array<float, 4> finite[] = {{0, 3, -1, 1}, {0, 3, 2, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state = test::NewState();
        if (c.csv)
            ReadCsvText(c.text);
        else
            ReadListingText(c.text);
        ASSERT_EQ(state->ItemCount, 2);
        for (int item : {1, 2}) {
            EXPECT_EQ(state->Items[item].Name, item == 1 ? "inf1" : "nano");
            rawends::Points stored;
            for (int j = 1; j <= state->Items[item].Count; ++j)
                stored.push_back(GetPoint(*state, item, j));
            // NaN never equals itself, so plain equality cannot compare these points;
            // rawends::SamePoints does the comparison.
            EXPECT_TRUE(rawends::SamePoints(stored, expected[item - 1]))
                << "item " << item << ": " << rawends::Describe(stored);
            // The ranges on the item are filled only by ComputeItemStats, so it must run before
            // Xmin to Ymax are read.
            ComputeItemStats(*state, item);
            const Koumoku& k = state->Items[item];
            EXPECT_EQ((std::array{k.Xmin, k.Xmax, k.Ymin, k.Ymax}), finite[item - 1]);
        }
    }
}

} // namespace
