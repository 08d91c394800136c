/*
 * Tests the Plovik data store, where MakeBlock and StartItem place a read block, StorePoint writes
 * points into it, GetPoint and ItemPoints read them back, and ComputeItemStats derives each item's
 * ranges and average. The items of a block are interleaved row by row from DataUsed, with 8 bytes
 * per item per row, so an item's DataOffset and Stride fix where each of its rows lies. The memory
 * starts at 33554432 bytes and grows in 8388608-byte steps before a 1024-byte reserve at its end
 * is reached. When growth fails, one warning is shown and MaxPoints is lowered, so the rest of the
 * read is dropped. Each test builds a fresh state with test::NewState.
 */
#include "tests/plovik/PlovikTestSupport.h"
#include "tests/support/MachineLimit.h"

#include "platform/core/ScriptedMessages.h"
#include "plovik/core/DataStore.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <unistd.h>

using namespace plovik;

namespace {

// Multiplies the resident page count, the second field of /proc/self/statm, by the page size; if
// the file yields nothing, both counts stay 0 and so does the result.
std::int64_t ResidentBytes() {
    std::int64_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// A read block of n items starting at the given byte offset of the data memory.
void MakeBlock(PlovikState& s, int firstItem, int n, std::int64_t at) {
    // StartItem takes each item's offset from DataUsed and uses n as its stride, so 3 items at 0
    // get offsets 0, 8 and 16 and stride 3.
    s.Data.DataUsed = at;
    for (int j = 0; j < n; ++j)
        StartItem(s, firstItem + j, "item" + std::to_string(j), n);
}

// Item 1 alone in its block, with its stats.
void StoreItemOne(PlovikState& s, const std::vector<std::pair<double, double>>& points) {
    // Item 1 starts at offset 0 with stride 1, and its points are numbered from 1 in the order
    // given.
    MakeBlock(s, 1, 1, 0);
    int i = 0;
    for (auto [x, y] : points)
        StorePoint(s, 1, ++i, x, y);
    ComputeItemStats(s, 1);
}

// Two rows of three items fill 2 * 3 * 8 = 48 bytes.
TEST(PlovikDataStore, ReadBlockInterleavesRows) {
    auto s = test::NewState();
    MakeBlock(*s, 1, 3, 0);
    for (int row = 1; row <= 2; ++row)
        for (int j = 0; j < 3; ++j)
            StorePoint(*s, 1 + j, row, row, 10 * row + j);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(s->Items[1 + j].DataOffset, 8 * j);
        EXPECT_EQ(s->Items[1 + j].Stride, 3);
        EXPECT_EQ(s->Items[1 + j].Count, 2);
        EXPECT_EQ(GetPoint(*s, 1 + j, 2), std::make_pair(2.0, 20.0 + j));
    }
    // Point 2 of item j lies 24 + 8j bytes behind the block's first point.
    EXPECT_EQ(s->Data.DataUsed, 48);
    // Row 1 of item 1 still reads back after row 2 is written, so rows of different items never
    // overlap.
    EXPECT_EQ(GetPoint(*s, 1, 1), std::make_pair(1.0, 10.0));
}

TEST(PlovikDataStore, GetPointOutsideTheStoredRangeIsZero) {
    auto s = test::NewState();
    MakeBlock(*s, 1, 1, 0);
    StorePoint(*s, 1, 1, 5, 6);
    const std::pair<double, double> zero{0, 0};
    EXPECT_EQ(GetPoint(*s, 1, 2), zero); // beyond Count
    EXPECT_EQ(GetPoint(*s, 1, 0), zero);
    EXPECT_EQ(GetPoint(*s, -1, 1), zero);
    EXPECT_EQ(GetPoint(*s, MaxItems, 1), zero);
    EXPECT_EQ(GetPoint(*s, 0, 1), zero); // item 0 never holds points
    // MaxPoints caps reads as well as stores: a point that is already stored reads as zero once
    // the cap is 0.
    s->Data.MaxPoints = 0;
    EXPECT_EQ(GetPoint(*s, 1, 1), zero);
}

// Mode 1 on either Y range makes GetPoint return |y| while X keeps its sign.
TEST(PlovikDataStore, LogarithmicAxisReturnsAbsoluteY) {
    auto s = test::NewState();
    MakeBlock(*s, 1, 1, 0);
    StorePoint(*s, 1, 1, -3, -2);
    EXPECT_EQ(GetPoint(*s, 1, 1), std::make_pair(-3.0, -2.0));
    s->Y2Range.Mode = 1;
    EXPECT_EQ(GetPoint(*s, 1, 1), std::make_pair(-3.0, 2.0));
    s->Y2Range.Mode = -1;
    s->Y1Range.Mode = 1;
    EXPECT_EQ(GetPoint(*s, 1, 1), std::make_pair(-3.0, 2.0));
    // The stats go through the same path, so Ymin is 2 rather than -2.
    ComputeItemStats(*s, 1);
    EXPECT_EQ(s->Items[1].Ymin, 2.0f);
}

TEST(PlovikDataStore, ItemPointsWalkOneItemOfABlock) {
    auto s = test::NewState();
    // The block starts at byte 16 and holds items 1 to 3, each with 5 rows.
    MakeBlock(*s, 1, 3, 16);
    for (int j = 1; j <= 5; ++j)
        for (int n = 1; n <= 3; ++n)
            StorePoint(*s, n, j, j * 10 + n, -j);
    const std::pair<double, double> zero{0, 0};
    const ItemPoints points(*s, 2);
    EXPECT_EQ(points.Count(), 5);
    EXPECT_EQ(points.At(1), std::make_pair(12.0, -1.0));
    EXPECT_EQ(points.At(5), std::make_pair(52.0, -5.0));
    EXPECT_EQ(points.At(0), zero);
    EXPECT_EQ(points.At(6), zero);
    // With the cap at 3, At(4) is zero although 5 points were stored, and log mode turns Y -3 into
    // 3.
    s->Data.MaxPoints = 3;
    s->Y1Range.Mode = 1;
    const ItemPoints limited(*s, 3);
    EXPECT_EQ(limited.At(3), std::make_pair(33.0, 3.0));
    EXPECT_EQ(limited.At(4), zero);
    EXPECT_EQ(ItemPoints(*s, MaxItems).At(1), zero);
}

// Yavg matches the area under the line divided by the X span: for (0,1),(1,1),(3,4) that is (1 +
// 5) / 3 = 2. When the span is 0, as with a single point or equal X, Yavg is 0. With no points,
// the min and max keep ±1e30.
TEST(PlovikDataStore, ItemStats) {
    struct Case {
        std::vector<std::pair<double, double>> points;
        float xmin, xmax, ymin, ymax, yavg;
    } cases[] = {
        {{}, 1e30f, -1e30f, 1e30f, -1e30f, 0}, {{{0, 1}, {1, 1}, {3, 4}}, 0, 3, 1, 4, 2},
        {{{2, 1}, {2, 5}}, 2, 2, 1, 5, 0},     {{{0, 2}, {4, 2}}, 0, 4, 2, 2, 2},
        {{{1, -1}}, 1, 1, -1, -1, 0},
    };
    for (const auto& c : cases) {
        auto s = test::NewState();
        // Select and Xoff are set before storing, and the test checks that neither storing nor the
        // stats reset them.
        s->Items[1].Select = 1;
        s->Items[1].Xoff = 7;
        StoreItemOne(*s, c.points);
        const Koumoku& k = s->Items[1];
        EXPECT_EQ(k.Xmin, c.xmin);
        EXPECT_EQ(k.Xmax, c.xmax);
        EXPECT_EQ(k.Ymin, c.ymin);
        EXPECT_EQ(k.Ymax, c.ymax);
        EXPECT_FLOAT_EQ(k.Yavg, c.yavg);
        EXPECT_EQ(k.Select, 1);
        EXPECT_EQ(k.Xoff, 7);
    }
}

// Infinite and NaN values are left out of the mins and maxes, so they stay finite and Yavg stays
// finite.
TEST(PlovikDataStore, DivergedValuesSetNoScale) {
    const double inf = INFINITY, nan = NAN;
    const struct {
        const char* what;
        std::vector<std::pair<double, double>> points;
        float xmin, xmax, ymin, ymax;
        bool ascending;
    } cases[] = {
        {"inf and nan in Y", {{0, 1}, {1, inf}, {2, nan}, {3, -inf}, {4, -1}}, 0, 4, -1, 1, true},
        // The Y of a point without an X, never drawn, set the Y scale (ymax 5).
        {"nan in X", {{0, 1}, {nan, 5}, {2, 3}}, 0, 2, 1, 3, false},
        {"X falls back", {{0, 1}, {2, 1}, {1, 1}}, 0, 2, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = test::NewState();
        StoreItemOne(*s, c.points);
        const Koumoku& k = s->Items[1];
        EXPECT_EQ((std::array{k.Xmin, k.Xmax, k.Ymin, k.Ymax}),
                  (std::array{c.xmin, c.xmax, c.ymin, c.ymax}));
        EXPECT_TRUE(std::isfinite(k.Yavg));
        // XAscending holds only when X never falls; a NaN X counts as not ascending.
        EXPECT_EQ(k.XAscending, c.ascending);
    }
}

TEST(PlovikDataStore, GrowsBy8MegabytesBeforeTheReserveIsReached) {
    auto s = test::NewState();
    const std::int64_t size = s->Data.DataSize;
    EXPECT_EQ(size, 33'554'432);
    // The point ending exactly at DataSize - 1024 fits; the next one makes the block grow.
    MakeBlock(*s, 1, 1, size - 1024 - 8);
    StorePoint(*s, 1, 1, 1, 1);
    EXPECT_EQ(s->Data.DataSize, size);
    StorePoint(*s, 1, 2, 2, 2);
    // Growth keeps the stored contents, so both points read back.
    EXPECT_EQ(s->Data.DataSize, size + 8'388'608);
    EXPECT_EQ(GetPoint(*s, 1, 2), std::make_pair(2.0, 2.0));
    EXPECT_EQ(GetPoint(*s, 1, 1), std::make_pair(1.0, 1.0));
}

TEST(PlovikDataStore, GrowthFailureWarnsOnceAndStopsTheRead) {
    platform::ScriptedMessages answers{platform::MsgAnswer::Ok};
    platform::ScopedMessageService scope(answers);
    auto s = test::NewState();
    const std::int64_t size = s->Data.DataSize;
    // Capping growth at the current size makes the next growth fail.
    s->Data.SetGrowthCeiling(size);
    // An earlier block with 6000 points.
    MakeBlock(*s, 1, 1, 0);
    for (int i = 1; i <= 6000; ++i)
        StorePoint(*s, 1, i, i, i);
    // Three items whose middle one reaches into the reserve at point 5000.
    MakeBlock(*s, 2, 3, size - 1024 - 8 - 4999 * 24);
    for (int row = 1; row <= 5001; ++row)
        for (int j = 0; j < 3; ++j)
            StorePoint(*s, 2 + j, row, row, j);

    // Only one warning is shown, although StorePoint is called many more times after the failure.
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(
        answers.shown()[0].text.toStdString(),
        std::to_string(size + 8'388'608) +
            "バイトにメモリ拡張できません。\nとりあえず、これ以降のデータを切り捨てて読み込みます");
    EXPECT_EQ(answers.shown()[0].caption.toStdString(), "Plovik エラー");
    EXPECT_EQ(answers.shown()[0].icon, platform::MsgIcon::Warning);
    EXPECT_EQ(s->Data.DataSize, size);
    // MaxPoints drops to the row that hit the limit, so item 4's row 5000 is dropped and item 1's
    // points beyond 5000 read as zero.
    EXPECT_EQ(s->Data.MaxPoints, 5000);
    EXPECT_EQ(s->Items[2].Count, 5000);
    EXPECT_EQ(s->Items[3].Count, 5000); // the point that hit the limit is kept
    EXPECT_EQ(s->Items[4].Count, 4999);
    EXPECT_EQ(GetPoint(*s, 3, 5000), std::make_pair(5000.0, 1.0));
    EXPECT_EQ(GetPoint(*s, 1, 5001), std::make_pair(0.0, 0.0));
    EXPECT_EQ(GetPoint(*s, 1, 5000), std::make_pair(5000.0, 5000.0));
    EXPECT_LE(s->Data.DataUsed, s->Data.DataSize);

    // The next read may store again, below the lowered limit.
    s->Data.BeginRead();
    // BeginRead keeps the lowered MaxPoints but lets a new block store again.
    EXPECT_EQ(s->Data.MaxPoints, 5000);
    MakeBlock(*s, 5, 1, 0);
    StorePoint(*s, 5, 1, 1, 1);
    EXPECT_EQ(s->Items[5].Count, 1);
}

TEST(PlovikDataStore, WideRowJumpingPastTheReserveNeverWritesBehindTheBlock) {
    platform::ScriptedMessages answers{platform::MsgAnswer::Ok};
    platform::ScopedMessageService scope(answers);
    auto s = test::NewState();
    const std::int64_t size = s->Data.DataSize;
    s->Data.SetGrowthCeiling(size);
    // A table of 300 columns of which only the first is kept: each row jumps 2400 bytes.
    s->Data.DataUsed = size - 1024 - 2400 - 8;
    StartItem(*s, 1, "kept", 300);
    StorePoint(*s, 1, 1, 1, 1);
    StorePoint(*s, 1, 2, 2, 2);
    EXPECT_EQ(s->Items[1].Count, 2);
    // Row 3 would end 2392 bytes past the reserve, behind the block's end.
    StorePoint(*s, 1, 3, 3, 3);
    // With growth capped, row 3 lies wholly past DataSize, so it is dropped with one warning
    // instead of being written.
    EXPECT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(s->Items[1].Count, 2);
    EXPECT_LE(s->Data.DataUsed, s->Data.DataSize);
    EXPECT_EQ(GetPoint(*s, 1, 3), std::make_pair(0.0, 0.0));
}

TEST(PlovikDataStore, WideRowGrowsTheBlockBeforeWriting) {
    auto s = test::NewState();
    const std::int64_t size = s->Data.DataSize;
    s->Data.DataUsed = size - 1024 - 2400 - 8;
    StartItem(*s, 1, "kept", 300);
    for (int i = 1; i <= 3; ++i)
        StorePoint(*s, 1, i, i, i);
    // Without the cap, the same row triggers one growth step before the write, and row 3 reads
    // back.
    EXPECT_EQ(s->Data.DataSize, size + 8'388'608);
    EXPECT_EQ(GetPoint(*s, 1, 3), std::make_pair(3.0, 3.0));
}

TEST(PlovikDataStore, OffsetsStayRightPastTwoGibibytes) {
    auto s = test::NewState();
    // At 3 GiB + 16, offsets pass 2^31, so they need 64-bit arithmetic.
    const std::int64_t at = (std::int64_t{3} << 30) + 16;
    const std::int64_t residentBefore = ResidentBytes();
    MakeBlock(*s, 1, 2, at);
    StorePoint(*s, 1, 1, 1, 10);
    StorePoint(*s, 2, 1, 1, 20);
    StorePoint(*s, 1, 2, 2, 11);
    // Storing stops when the machine can't reserve that much address space, and the test is then
    // skipped.
    if (s->Data.StoringStopped)
        SKIP_FOR_MACHINE_LIMIT(MachineLimit::AddressSpace);
    // Large-page advice on part of the block once made each growth copy it, all of it resident.
    EXPECT_LT(ResidentBytes() - residentBefore, std::int64_t{256} << 20);
    EXPECT_EQ(s->Items[2].DataOffset, at + 8);
    EXPECT_GT(s->Data.DataSize, at);
    // DataSize only ever grows by whole steps from its initial size.
    EXPECT_EQ((s->Data.DataSize - DataMemory::InitialSize) % DataMemory::Growth, 0);
    EXPECT_EQ(GetPoint(*s, 1, 2), std::make_pair(2.0, 11.0));
    EXPECT_EQ(GetPoint(*s, 2, 1), std::make_pair(1.0, 20.0));
}

TEST(PlovikDataStore, ItemNamesAreCutWithoutSplittingCharacters) {
    Koumoku k;
    // 48 bytes plus a three-byte character exceed the limit, so the whole character is cut rather
    // than part of it.
    k.SetName(std::string(48, 'a') + "\xE3\x81\x82");
    EXPECT_EQ(k.Name, std::string(48, 'a'));
    k.SetName(std::string(60, 'b'));
    // Plain ASCII is cut at 49 bytes.
    EXPECT_EQ(k.Name, std::string(49, 'b'));
}

} // namespace
