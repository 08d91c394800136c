/*
 * Feeds texts in each layout the curve readers know through curvesOfText and checks the names,
 * points and colours of the curves they give. The layouts are X/Y blocks, column tables with or
 * without a header line, and ALTER sweep listings. Further tests cover how each layout is
 * detected, numbers printed without a space between them, and inf and nan values with the data
 * bounds they leave. They also check what RebuildCurves reports for text it could not read. The
 * texts are strings read through StringLineSource, so no file is needed.
 */
#include "graph/core/AlterListingReader.h"
#include "graph/core/XYBlockReader.h"
#include "graph/core/XgGraph.h"
#include "tests/graph/CurveTestSupport.h"
#include "tests/support/RawFileEnds.h"

#include <cmath>

#include <gtest/gtest.h>
#include <string>

namespace graph {

using namespace graphtest;

namespace {

// Colour indices in curve order, for checking how colours are handed out.
std::vector<int> coloursOf(const XgCurveList& curves) {
    std::vector<int> colours;
    for (const auto& curve : curves)
        colours.push_back(curve->m_nColor);
    return colours;
}

// A name line gives the X column's name and then one curve name per column. A line X opens a block
// of rows and a line Y closes it.
TEST(GraphXYBlocks, BlocksAppendCurves) {
    const XgCurveList curves = curvesOfText("time v1 v2\n"
                                            "X\n"
                                            "0 1 2\n"
                                            "1 3 4\n"
                                            "Y\n"
                                            "Y\n" // closes no block: must not shift the next one
                                            "freq g\n"
                                            "X\n"
                                            "5 6 7\n"
                                            "Y\n");
    ASSERT_EQ(namesOf(curves), (std::vector<std::string>{"v1", "v2", "g"}));
    EXPECT_EQ(pointsOf(*curves[0]), (Points{{0, 1}, {1, 3}}));
    EXPECT_EQ(pointsOf(*curves[1]), (Points{{0, 2}, {1, 4}}));
    EXPECT_EQ(pointsOf(*curves[2]), (Points{{5, 6}}));
    // Colours run on across blocks, 0 to 2, whereas a new column table starts again at 0.
    EXPECT_EQ(coloursOf(curves), (std::vector<int>{0, 1, 2}));
    // The defaults every curve is read with: visible, style 0, width 1.
    for (const auto& curve : curves) {
        EXPECT_EQ(curve->m_bVisible, 1);
        EXPECT_EQ(curve->m_nStyle, 0);
        EXPECT_EQ(curve->m_nWidth, 1);
    }
}

TEST(GraphXYBlocks, TextRowEndsAllReading) {
    // The text row "note" stops all reading, not just its block. b keeps only the row before it,
    // and block c gives no curve.
    const XgCurveList curves = curvesOfText("t a\nX\n1 2\nY\nt b\nX\n3 4\nnote\n5 6\nY\n"
                                            "t c\nX\n7 8\nY\n");
    ASSERT_EQ(namesOf(curves), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(pointsOf(*curves[1]), (Points{{3, 4}}));
}

TEST(GraphXYBlocks, Detection) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"n a\n  X \n1 2\n\n2 3\nY\n", true},
        {"X\nY\n", true},
        {"n a\nX\n1 2\n", false},
        {"n a\nX\n1 2\ntext\nY\n", false},
        {"Y\nn a\nX\n1 2\nY\n", false},
        {"n a\nx\n1 2\ny\n", false},
        {"n a\nX Y\n1 2\nY\n", false},
        {"n a\nX\n1 2\n-inf nan\nY\n", true},
        {"n a\nX\n1 2\ninfo 3\nY\n", false},
    };
    // Accepted are spaces around X, blank lines and inf or nan inside a block, and an X/Y pair
    // with no rows. Rejected are a block with no Y, a text row, a Y before any X, lowercase x and
    // y, X and Y on one line, and a row that starts with a word like "info".
    for (const auto& c : cases) {
        const StringLineSource source(c.text);
        TextWordReader reader(source);
        EXPECT_EQ(graph::IsXYBlockListing(reader), c.expected) << c.text;
    }
}

TEST(GraphColumnTable, TablesWithHeaders) {
    // Columns past the header are dropped, as the 40 is. A text line ends the table, and a new
    // header line starts another.
    const XgCurveList curves = curvesOfText("freq gain phase\n"
                                            "1 2 3\n"
                                            "10\t20\t30 40\n"
                                            "end of table\n"
                                            "\n"
                                            "x a b c\n"
                                            "5 6\n"
                                            "7 8 9 n/a 11\n");
    ASSERT_EQ(namesOf(curves), (std::vector<std::string>{"gain", "phase", "a", "b", "c"}));
    EXPECT_EQ(pointsOf(*curves[0]), (Points{{1, 2}, {10, 20}}));
    EXPECT_EQ(pointsOf(*curves[1]), (Points{{1, 3}, {10, 30}}));
    // "5 6" fills only a. In "7 8 9 n/a 11" the word n/a ends the row, so c gets nothing and 11 is
    // lost.
    EXPECT_EQ(pointsOf(*curves[2]), (Points{{5, 6}, {7, 8}}));
    EXPECT_EQ(pointsOf(*curves[3]), (Points{{7, 9}}));
    EXPECT_TRUE(curves[4]->m_listPoints.empty());
    // Colours restart at 0 with the second table.
    EXPECT_EQ(coloursOf(curves), (std::vector<int>{0, 1, 0, 1, 2}));
}

TEST(GraphColumnTable, ACommentMarkBeforeTheHeaderIsNoName) {
    // "# time vout vin" named the X column "#", so "time" labelled vout's data and vin got none.
    for (const char* header : {"# time vout vin\n", "#time vout vin\n", "## time vout vin\n"}) {
        // The mark may stand alone, touch the first name or be doubled.
        const XgCurveList curves = curvesOfText(std::string(header) + "0 1 2\n1 3 4\n");
        ASSERT_EQ(namesOf(curves), (std::vector<std::string>{"vout", "vin"})) << header;
        EXPECT_EQ(pointsOf(*curves[0]), (Points{{0, 1}, {1, 3}})) << header;
        EXPECT_EQ(pointsOf(*curves[1]), (Points{{0, 2}, {1, 4}})) << header;
    }
}

// Rows with no line above them, as ngspice's wrdata writes them, used to give no curve: the
// graph window stayed white without a word.
TEST(GraphColumnTable, RowsWithoutHeaderNameTheirColumnsByNumber) {
    // Without a header, columns are named by their 1-based number. Column 1 is X, so the curves
    // are "2", "3" and "4", and the line "t p q" then opens a new table.
    const XgCurveList curves = curvesOfText(" 0.0e+00  1.0e+00  0.0e+00  5.0e-01 \n"
                                            " 1.0e-09  2.0e+00  1.0e-09  1.5e+00 \n"
                                            "t p q\n"
                                            "7 8 9\n");
    ASSERT_EQ(namesOf(curves), (std::vector<std::string>{"2", "3", "4", "p", "q"}));
    EXPECT_EQ(pointsOf(*curves[0]), (Points{{0, 1}, {1e-9, 2}}));
    EXPECT_EQ(pointsOf(*curves[1]), (Points{{0, 0}, {1e-9, 1e-9}}));
    EXPECT_EQ(pointsOf(*curves[2]), (Points{{0, 0.5}, {1e-9, 1.5}}));
    EXPECT_EQ(pointsOf(*curves[3]), (Points{{7, 8}}));
    EXPECT_EQ(pointsOf(*curves[4]), (Points{{7, 9}}));
    EXPECT_EQ(coloursOf(curves), (std::vector<int>{0, 1, 2, 0, 1}));
    // Lines of text never start a table of numbered columns, even when numbers follow the words.
    EXPECT_TRUE(curvesOfText("just text\nno numbers 1 2\n").empty());
}

// Title, the format line (name, two reals, data type, points per sweep), two lines skipped,
// the group count, then per group: qualifier word count, qualifier line, name count, names.
std::string alterListing(const std::string& formatLine, const std::string& groupsAndSweeps) {
    return "* sweep listing\n" + formatLine + "\nthird line\nALTER 1 TEMP 27\n" + groupsAndSweeps;
}

TEST(GraphAlterListing, RealSweeps) {
    const std::string body = "1\n"
                             "2 qualifier words\n"
                             "corner ff\n"
                             "2\n"
                             "v1 v2\n"
                             "1\n"
                             "0 10 20\n"
                             "text between values\n"
                             "1 11 21\n"
                             "2 12 22\n";
    // In the format line, data type 1 gives real values and the last number means 3 points per
    // sweep.
    const std::string format = "sweep           0.0000E+00  1.0000E+00       1       3";
    // Sweep 2 copies every curve and fills the copies from its two rows. The text line in sweep 1
    // is skipped without ending that sweep.
    const XgCurveList curves = curvesOfText(alterListing(format, body + "2\n0 30 40\n1 31 41\n"));
    // The two qualifier words give the suffix /corner, while the one-word qualifiers in the
    // listings below add none; copies carry ".2" followed by two spaces.
    ASSERT_EQ(namesOf(curves), (std::vector<std::string>{"v1/corner", "v2/corner", "v1/corner.2  ",
                                                         "v2/corner.2  "}));
    EXPECT_EQ(pointsOf(*curves[0]), (Points{{0, 10}, {1, 11}, {2, 12}}));
    EXPECT_EQ(pointsOf(*curves[1]), (Points{{0, 20}, {1, 21}, {2, 22}}));
    EXPECT_EQ(pointsOf(*curves[2]), (Points{{0, 30}, {1, 31}}));
    EXPECT_EQ(pointsOf(*curves[3]), (Points{{0, 40}, {1, 41}}));
    // The copies take the colours of the curves they copy.
    EXPECT_EQ(coloursOf(curves), (std::vector<int>{0, 1, 0, 1}));

    // A second sweep numbered 1 makes no copies: its values have no curves and are dropped.
    const XgCurveList repeated = curvesOfText(alterListing(format, body + "1\n0 30 40\n"));
    ASSERT_EQ(namesOf(repeated), (std::vector<std::string>{"v1/corner", "v2/corner"}));
    EXPECT_EQ(repeated[0]->m_listPoints.size(), 3u);
}

TEST(GraphAlterListing, ComplexData) {
    const XgCurveList curves =
        curvesOfText(alterListing("ac              1.0000E+00  2.0000E+00       4       2",
                                  "1\n1\nnone\n1\nout\n1\n1 0 1 1\n2 0 0 0\n2\n5 0 3 4\n"));
    // Each complex name gives Re, Im, dB and Ph curves. A row holds X as two numbers and then the
    // real and imaginary parts: "1 0 1 1" is X 1 with 1+1i, whose dB is 20 log10 √2 ≈ 3.0103 and
    // whose phase is about 45 degrees.
    ASSERT_EQ(namesOf(curves),
              (std::vector<std::string>{"Re.out", "Im.out", "dB.out", "Ph.out", "Re.out.2  ",
                                        "Im.out.2  ", "dB.out.2  ", "Ph.out.2  "}));
    EXPECT_EQ(pointsOf(*curves[0]), (Points{{1, 1}, {2, 0}}));
    EXPECT_EQ(pointsOf(*curves[1]), (Points{{1, 1}, {2, 0}}));
    ASSERT_EQ(curves[2]->m_listPoints.size(), 2u);
    EXPECT_NEAR(curves[2]->m_listPoints[0].m_dY, 3.0103, 1e-4);
    EXPECT_EQ(curves[2]->m_listPoints[1].m_dY, 0.0);
    EXPECT_NEAR(curves[3]->m_listPoints[0].m_dY, 45.0000094, 1e-6);
    // 3+4i from sweep 2 has magnitude 5.
    EXPECT_NEAR(curves[6]->m_listPoints[0].m_dY, 20 * std::log10(5.0), 1e-9);
    // Curve 4 is Re.out.2, which holds sweep 2's row at X 5.
    EXPECT_EQ(curves[4]->m_listPoints[0].m_dX, 5.0);
}

// Every sweep line used to copy all curves even with no points announced, so a small listing
// of many sweep lines grew to gigabytes.
TEST(GraphAlterListing, SweepsWithoutValuesAddNoCurves) {
    // A sweep count of 1 is followed by sweep numbers 2 to 19999 with no value rows, and the
    // format line announces 0 points per sweep.
    std::string sweeps = "1\n";
    for (int sweep = 2; sweep < 20000; ++sweep)
        sweeps += std::to_string(sweep) + "\n";
    const XgCurveList curves =
        curvesOfText(alterListing("f 0 0 1 0", "1\n1\nq\n3\na b c\n" + sweeps));
    // Only the three curves of the first sweep remain; none is copied.
    EXPECT_EQ(namesOf(curves), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(GraphAlterListing, Detection) {
    const std::string rest = "1\n1\nq\n1\nv\n1\n0 1\n";
    const struct {
        std::string text;
        bool expected;
    } cases[] = {
        {alterListing("f 0 0 1 1", rest), true},
        {"t\nf\nx\nMODIFY 1\nTEMP 27\n" + rest, true},
        {"t\nf\nx\nalter 1 TEMP\n" + rest, false},
        {"t\nf\nx\nALTER 1 temp\n" + rest, false},
        {alterListing("f 0 0 1 1", "1\n1\nq\n1\nv\n1\n"), false},
    };
    // Accepted are ALTER with TEMP on the fourth line, and MODIFY with TEMP on the next line.
    // Rejected are lowercase alter or temp, and a listing whose sweep has no value row.
    for (const auto& c : cases) {
        const StringLineSource source(c.text);
        TextWordReader reader(source);
        EXPECT_EQ(graph::IsAlterListing(reader), c.expected) << c.text;
    }
}

// Numbers that touch, as fixed-width listings print a negative value, used to be read as one
// word: the second value was lost and every later one moved a column to the left.
TEST(GraphTouchingNumbers, EachNumberIsItsOwnValue) {
    // A sign after a digit starts a new number: "1.0e+00-2.0e+00" is 1 and -2, and "3-1" is 3 and
    // -1. "7.5V" reads as 7.5.
    const XgCurveList table = curvesOfText("t a b c\n"
                                           "1.0e+00-2.0e+00 3.0e+00-4.0e+00\n"
                                           "2.0e+00-5.0e+00-6.0e+00 7.5V\n"
                                           "3-1\n");
    ASSERT_EQ(namesOf(table), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(pointsOf(*table[0]), (Points{{1, -2}, {2, -5}, {3, -1}}));
    EXPECT_EQ(pointsOf(*table[1]), (Points{{1, 3}, {2, -6}}));
    EXPECT_EQ(pointsOf(*table[2]), (Points{{1, -4}, {2, 7.5}}));

    const std::string format = "sweep           0.0000E+00  1.0000E+00       1       2";
    // Numbers are split in listings too: "0.0e+00-1.0e+00-2.0e+00" is X 0 with v1 -1 and v2 -2.
    const XgCurveList listing =
        curvesOfText(alterListing(format, "1\n1\nq\n2\nv1 v2\n1\n0.0e+00-1.0e+00-2.0e+00\n"
                                          "1.0e+00 3.0e+00-4.0e+00\n"));
    ASSERT_EQ(namesOf(listing), (std::vector<std::string>{"v1", "v2"}));
    EXPECT_EQ(pointsOf(*listing[0]), (Points{{0, -1}, {1, 3}}));
    EXPECT_EQ(pointsOf(*listing[1]), (Points{{0, -2}, {1, -4}}));
}

// inf, -inf and nan, as C prints values that diverged, used to be no numbers here: a row
// ended at them, lost its later values, or (not beginning with two numbers) became the next
// table's header; a listing skipped the rest of their line and shifted every later value.
TEST(GraphTextLayouts, DivergedValuesAreGapsThatSetNoScale) {
    // Names like inf1 and nano stay names, and "info line" in the listing is skipped as text
    // rather than read as inf.
    const double inf = INFINITY, nan = NAN;
    const std::string format = "sweep           0.0000E+00  1.0000E+00       1       3";
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> names;
        std::vector<Points> points;
        XgRange finite;
    } cases[] = {
        {"column table",
         "time inf1 nano\n0 1 2\n1 inf -inf\n2 nan 4\nnan 9 9\n3 -1 nan\n",
         {"inf1", "nano"},
         {{{0, 1}, {1, inf}, {2, nan}, {nan, 9}, {3, -1}},
          {{0, 2}, {1, -inf}, {2, 4}, {nan, 9}, {3, nan}}},
         {0, -1, 3, 4}},
        {"X/Y block",
         "time inf1 nano\nX\n0 1 2\n1 inf nan\n-inf 9 9\n2 -1 3\nY\n",
         {"inf1", "nano"},
         {{{0, 1}, {1, inf}, {-inf, 9}, {2, -1}}, {{0, 2}, {1, nan}, {-inf, 9}, {2, 3}}},
         {0, -1, 2, 3}},
        {"ALTER listing",
         alterListing(format, "1\n1\nq\n2\nv1 v2\n1\n0 1 inf\ninfo line\n1 -inf nan\n"
                              "2 3 4\n"),
         {"v1", "v2"},
         {{{0, 1}, {1, -inf}, {2, 3}}, {{0, inf}, {1, nan}, {2, 4}}},
         {0, 1, 2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XgCurveList curves = curvesOfText(c.text);
        ASSERT_EQ(namesOf(curves), c.names);
        for (std::size_t n = 0; n < curves.size(); ++n) {
            const Points points = pointsOf(*curves[n]);
            // nan is unequal to itself, so EXPECT_EQ on these points could not match.
            EXPECT_TRUE(rawends::SamePoints(points, c.points[n]))
                << c.names[n] << ": " << rawends::Describe(points);
        }
        XgGraph graph(XgGraphOptions{"t"});
        graph.SetCurves(&curves);
        // Bounds come only from finite values, and a point whose X is not finite adds no Y. In the
        // column table X runs 0 to 3 and Y runs -1 to 4, so the point {nan, 9} puts no 9 into the
        // range.
        EXPECT_EQ(graph.ComputeDataBounds(), c.finite);
    }
}

TEST(GraphTextLayouts, RebuildTellsWhatItCouldNotRead) {
    const std::string rawHeader = "Title: t\nFlags: real\nNo. Variables: 2\nNo. Points: 1\n"
                                  "Variables:\n\t0\ttime\ttime\n\t1\tv(a)\tvoltage\n";
    const struct {
        std::string text;
        graph::UnreadData unread;
    } cases[] = {
        {"", graph::UnreadData::None},
        {" \t\n\n", graph::UnreadData::None},
        {"x a\n0 1\n", graph::UnreadData::None},
        {rawHeader + "Values:\n0 0 1\n", graph::UnreadData::None},
        {rawHeader + "Binary:\n\x01\x02", graph::UnreadData::BinaryRaw},
        {"just some text\n1 words\n", graph::UnreadData::NoLayout},
    };
    // Empty or blank text and any readable layout report None. A binary RAW reports BinaryRaw, and
    // text with no layout reports NoLayout.
    for (const auto& c : cases) {
        XgCurveList curves;
        EXPECT_EQ(graph::RebuildCurves(StringLineSource(c.text), curves), c.unread) << c.text;
    }
}

} // namespace

} // namespace graph
