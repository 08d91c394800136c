#include "tests/plovik/PlovikTestSupport.h"

#include "plovik/core/CsvReader.h"
#include "plovik/core/DataStore.h"
#include "plovik/core/HspiceListingReader.h"
#include "tests/support/RawFileEnds.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace plovik;

namespace {

using Point = std::pair<double, double>;

class PlovikTableReaders : public ::testing::Test {
protected:
    void ReadListing(const std::string& path) { Read(path, ReadHspiceListing); }
    void ReadCsvFile(const std::string& path) { Read(path, ReadCsv); }
    void ReadListingText(const std::string& text) { ReadListing(files.Write("t.lis", text)); }
    void ReadCsvText(const std::string& text) { ReadCsvFile(files.Write("t.csv", text)); }

    void ExpectPoints(int item, const std::vector<Point>& points) {
        test::ExpectPoints(*state, item, points);
    }

    std::unique_ptr<PlovikState> state = test::NewState();
    test::RecordingProgress progress;
    test::TempFiles files;

private:
    void Read(const std::string& path, void (*reader)(PlovikState&, TextFile&, ReadProgress&)) {
        TextFile file;
        ASSERT_TRUE(file.Open(path));
        reader(*state, file, progress);
    }
};

TEST_F(PlovikTableReaders, HspiceTwoTablesMakeTwoReadBlocks) {
    ReadListing(test::DataPath("two_tables.lis"));
    ASSERT_EQ(state->ItemCount, 5);
    EXPECT_EQ(state->Items[0].Name, "xtime");
    const char* names[] = {"", "a", "b", "c", "i1", "i2"};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(state->Items[i].Name, names[i]);
        EXPECT_EQ(state->Items[i].Stride, i <= 3 ? 3 : 2);
    }
    ExpectPoints(1, {{0, 1e-3}, {1e-9, 1.5e-3}, {2e-9, 2e-3}});
    ExpectPoints(3, {{0, 3}, {1e-9, 0}, {2e-9, -1e-30}}); // 1e-31 flushed, -1e-30 kept
    ExpectPoints(5, {{0, -5e-6}, {1e-9, -6e-6}});
    EXPECT_EQ(state->Items[4].DataOffset, 3 * 3 * 8 + 8 * 0);
    EXPECT_EQ(progress.itemCounts, (std::vector<int>{3, 5}));
    EXPECT_FALSE(progress.percents.empty());
    EXPECT_GE(progress.percents.back(), 98);
    EXPECT_EQ(state->Data.Truncated, 0);
}

TEST_F(PlovikTableReaders, HspiceTableOpensOnlyOnALoneX) {
    ReadListingText("x \n\n t\n a\n 1 2\ny\n x\n\n t\n a\n 1 2\ny\n");
    EXPECT_EQ(state->ItemCount, 0);
    ReadListingText("x\r\n\r\n t\r\n a\r\n 1 2\r\ny\r\n");
    EXPECT_EQ(state->ItemCount, 1);
}

TEST_F(PlovikTableReaders, HspiceEmptyXNameLineEndsTheRead) {
    ReadListingText("x\n\n t\n a\n 1 2\ny\nx\n\n   \n b\n 1 2\ny\nx\n\n t\n c\n 1 2\ny\n");
    EXPECT_EQ(state->ItemCount, 1);
    EXPECT_EQ(state->Items[1].Name, "a");
}

TEST_F(PlovikTableReaders, HspiceShortRowLeavesNoStaleData) {
    ReadListingText("x\n\n t\n a b\n 1 7 7\n 2 7 7\n 3 7 7\ny\n");
    test::StartNewRead(*state);
    ReadListingText("x\n\n t\n a b\n 1 1 1\n 2 2\n 3 3 3\ny\n");
    ExpectPoints(2, {{1, 1}, {2, 0}, {3, 3}});
}

TEST_F(PlovikTableReaders, HspiceItemTableEndKeepsWhatFits) {
    state->ItemCount = 1999;
    ReadListingText("x\n\n t\n a b c d e\n 1 1 2 3 4 5\n 2 6 7 8 9 10\ny\n");
    EXPECT_EQ(state->ItemCount, 2000);
    EXPECT_EQ(state->Data.Truncated, 1);
    EXPECT_EQ(state->Items[2000].Name, "a");
    EXPECT_EQ(state->Items[2000].Stride, 5);
    ExpectPoints(2000, {{1, 1}, {2, 6}});
    EXPECT_EQ(progress.itemCounts, (std::vector<int>{2004}));
}

TEST_F(PlovikTableReaders, HspiceLongNamesAreCut) {
    const std::string longName = std::string(47, 'n') + "\xE3\x81\x82\xE3\x81\x84";
    ReadListingText("x\n\n t\n " + longName + "\n 1 2\ny\n");
    EXPECT_EQ(state->Items[1].Name, std::string(47, 'n'));
}

TEST_F(PlovikTableReaders, CsvHeaderAndDataRules) {
    ReadCsvFile(test::DataPath("table.csv"));
    ASSERT_EQ(state->ItemCount, 2);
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
    ReadCsvText("Index,time,out\n1,0,1\nNo,t,y\n1,5,6\n");
    ASSERT_EQ(state->ItemCount, 1);
    EXPECT_EQ(state->Items[1].Name, "y");
    ExpectPoints(1, {{5, 6}});
}

TEST_F(PlovikTableReaders, CsvNoteLineRestartsRowsWithoutCurves) {
    ReadCsvText("No,t,y\n1,1,1\nNote\n1,2,2\nn,u,z\n1,3,3\n");
    ASSERT_EQ(state->ItemCount, 2);
    EXPECT_EQ(state->Items[0].Name, "u");
    ExpectPoints(1, {{1, 1}});
    ExpectPoints(2, {{3, 3}});
}

TEST_F(PlovikTableReaders, CsvLastLineWithoutLineEndIsLost) {
    ReadCsvText("No,t,y\n1,1,1\n2,2,2");
    ExpectPoints(1, {{1, 1}});
    EXPECT_EQ(state->Data.Truncated, 0);
}

TEST_F(PlovikTableReaders, CsvOverlongLineMarksTheReadTruncated) {
    ReadCsvText("No,t,y\n1,1,1\n2,2," + std::string(70000, '2') + "\n3,3,3\n");
    ExpectPoints(1, {{1, 1}});
    EXPECT_EQ(state->Data.Truncated, 1);
}

TEST_F(PlovikTableReaders, CsvShortRowLeavesNoStaleData) {
    ReadCsvText("No,t,a,b\n1,1,7,7\n2,2,7,7\n3,3,7,7\n");
    test::StartNewRead(*state);
    ReadCsvText("No,t,a,b\n1,1,1,1\n2,2,2\n3,3,3,3\n");
    ExpectPoints(2, {{1, 1}, {2, 0}, {3, 3}});
}

TEST_F(PlovikTableReaders, CsvItemTableEndKeepsWhatFits) {
    state->ItemCount = 1999;
    ReadCsvText("No,t,a,b,c,d,e\n1,1,1,2,3,4,5\n");
    EXPECT_EQ(state->ItemCount, 2000);
    EXPECT_EQ(state->Data.Truncated, 1);
    EXPECT_EQ(state->Items[2000].Stride, 1);
    ExpectPoints(2000, {{1, 1}});
}

TEST_F(PlovikTableReaders, RowsBeyondMaxPointsAreDroppedAndReported) {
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
    const struct {
        const char* what;
        std::string text;
        bool csv;
    } cases[] = {
        {"CSV", "No,time,inf1,nano\n1,0,1,2\n2,1, inf,-INF\n3,2,nan,4\n4,3,-1,-nan(ind)\n", true},
        {"listing", "x\n\n time\n inf1 nano\n 0 1 2\n 1 inf -inf\n 2 nan 4\n 3 -1 NaN\ny\n", false},
    };
    const float inf = INFINITY, nan = NAN;
    const rawends::Points expected[] = {{{0, 1}, {1, inf}, {2, nan}, {3, -1}},
                                        {{0, 2}, {1, -inf}, {2, 4}, {3, nan}}};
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
            EXPECT_TRUE(rawends::SamePoints(stored, expected[item - 1]))
                << "item " << item << ": " << rawends::Describe(stored);
            ComputeItemStats(*state, item);
            const Koumoku& k = state->Items[item];
            EXPECT_EQ((std::array{k.Xmin, k.Xmax, k.Ymin, k.Ymax}), finite[item - 1]);
        }
    }
}

} // namespace
