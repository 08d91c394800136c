/*
 * Checks the list-printing helpers: PrintLineFeed cuts lines to a width counted in half-width
 * cells and expands tabs to a fixed count of blanks, ListPrintPlan groups printed lines into pages
 * of numbered columns, and ListPageLayout places the columns by page orientation.
 */
#include "velkor/ListPageLayout.h"
#include "velkor/ListPrintPlan.h"
#include "velkor/PrintLineFeed.h"

#include <gtest/gtest.h>

namespace velkor {

namespace {

// Pulls lines until GetPrintLine yields nothing, so every cut piece of every source line is
// collected in order.
QStringList printedLines(const QStringList& text, int tabSpaces, int width) {
    PrintLineFeed feed(text, tabSpaces);
    QStringList lines;
    while (auto line = feed.GetPrintLine(width))
        lines.append(*line);
    return lines;
}

// A tab becomes exactly tabSpaces blanks, not a tab stop. With width 4, "abc電圧" prints "abc"
// first, since 電 needs two cells and only one is left; a single wide character wider than the line
// still prints, so the feed never stalls.
TEST(VelkorListPrint, PrintedLinesExpandTabsAndKeepCharactersWhole) {
    const struct {
        const char* name;
        QStringList text;
        int tabSpaces;
        int width;
        QStringList printed;
    } cases[] = {
        {"tab is six blanks wherever it stands",
         {"a\tb", "\tc\t"},
         6,
         40,
         {"a      b", "      c      "}},
        {"tab count is fixed", {"x\ty"}, 2, 40, {"x  y"}},
        {"long line is cut at the width", {"abcdefghij"}, 6, 4, {"abcd", "efgh", "ij"}},
        {"line that fits exactly", {"abcd", ""}, 6, 4, {"abcd", ""}},
        // Full-width characters count two, half-width kana one.
        {"wide character moves whole to the next line", {"abc電圧"}, 6, 4, {"abc", "電圧"}},
        {"half-width kana count one", {"ｶﾅｶﾅ"}, 6, 4, {"ｶﾅｶﾅ"}},
        {"a character wider than the line still prints", {"電"}, 6, 1, {"電"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printedLines(c.text, c.tabSpaces, c.width), c.printed);
    }
}

// Lines "1" to "count", so a page's first line tells which source line it is.
QStringList numberedLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QString::number(i));
    return lines;
}

// At 65 lines a column, 100 lines give 65 then 35. Landscape holds two columns, 130 lines a sheet:
// 200 lines leave 70 for sheet two, 65 and 5. With one line a page, 10000 lines stop at 500 pages.
TEST(VelkorListPrint, PagesEndWithTheText) {
    const ListPrintPlan portrait(numberedLines(100), 6, 80, 65, false);
    ASSERT_EQ(portrait.Pages().size(), 2u);
    EXPECT_EQ(portrait.Pages()[0][0].lines.size(), 65);
    EXPECT_EQ(portrait.Pages()[1][0].lines.size(), 35);
    EXPECT_EQ(portrait.Pages()[1][0].lines.front(), "66");
    EXPECT_EQ(portrait.Pages()[1][0].nPageNumber, 2);

    // Two columns to a landscape sheet, each column numbered as a page of its own.
    const ListPrintPlan landscape(numberedLines(200), 6, 80, 65, true);
    ASSERT_EQ(landscape.Pages().size(), 2u);
    EXPECT_EQ(landscape.Pages()[0][0].nPageNumber, 1);
    EXPECT_EQ(landscape.Pages()[0][1].nPageNumber, 2);
    EXPECT_EQ(landscape.Pages()[1][0].nPageNumber, 3);
    EXPECT_EQ(landscape.Pages()[1][1].nPageNumber, 4);
    EXPECT_EQ(landscape.Pages()[1][1].lines.size(), 5);

    EXPECT_EQ(ListPrintPlan(numberedLines(130), 6, 80, 65, false).Pages().size(), 2u)
        << "a text that fills its last page exactly has no empty page after it";
    EXPECT_EQ(ListPrintPlan(numberedLines(10000), 6, 80, 1, false).Pages().size(), 500u)
        << "the job stops at the last page allowed";
}

// Width 3 and two lines a column: "1" and "abc" fill page 1, and the rest of the cut line, "def",
// opens page 2.
TEST(VelkorListPrint, LineCutAtAColumnEndGoesOnInTheNextColumn) {
    const ListPrintPlan plan({"1", "abcdef", "2"}, 6, 3, 2, false);
    ASSERT_EQ(plan.Pages().size(), 2u);
    EXPECT_EQ(plan.Pages()[0][0].lines, (QStringList{"1", "abc"}));
    EXPECT_EQ(plan.Pages()[1][0].lines, (QStringList{"def", "2"}));
}

// A page wider than it is tall gets two columns; a taller one gets a single column.
TEST(VelkorListPrint, ColumnsFollowThePageOrientation) {
    const ListPageLayout portrait = ListPageLayout::ForPage(1000, 2000);
    EXPECT_FALSE(portrait.bTwoColumns);
    EXPECT_EQ(portrait.rcColumn1, (platform::Rect{80, 100, 950, 1900}));
    const ListPageLayout landscape = ListPageLayout::ForPage(2000, 1000);
    EXPECT_TRUE(landscape.bTwoColumns);
    EXPECT_EQ(landscape.rcColumn1, (platform::Rect{100, 80, 960, 950}));
    EXPECT_EQ(landscape.rcColumn2, (platform::Rect{1040, 80, 1900, 950}));
}

} // namespace

} // namespace velkor
