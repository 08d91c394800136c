#include "graph/core/RawCurveReader.h"
#include "graph/core/ComplexValue.h"
#include "platform/text/FileBytes.h"
#include "tests/graph/CurveTestSupport.h"
#include "tests/support/RawFileEnds.h"
#include "tests/support/StreamByteLimit.h"
#include "tests/support/TestFiles.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace graph {

using namespace graphtest;

namespace {

const double kDegreesPerRadian = 180.0 / 3.141592;

std::string fixture(const char* name) {
    std::string bytes;
    EXPECT_TRUE(platform::readFileBytes(std::string(TEST_DATA_DIR) + "/" + name, bytes)) << name;
    return bytes;
}

std::string withCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// A small real RAW text in the layout the suite writes, values two to a line.
std::string realRaw(int declaredPoints, const std::string& rows) {
    return "Title: t\nFlags: real\nNo. Variables: 3\nNo. Points: " +
           std::to_string(declaredPoints) + "\nVariables:\n 0\ttime\ttime\n 1\ta\tvoltage\n" +
           " 2\tb\tvoltage\nValues:\n" + rows;
}

TEST(GraphRawReader, TranzoLayoutEitherLineEnd) {
    for (const std::string& text :
         {fixture("tranzo_pwl.raw"), withCrLf(fixture("tranzo_pwl.raw"))}) {
        // Its rows also begin with two numbers; the RAW layout is recognised first.
        const XgCurveList curves = curvesOfText(text);
        ASSERT_EQ(namesOf(curves), (std::vector<std::string>{"in"}));
        EXPECT_EQ(pointsOf(*curves[0]), (Points{{0, 0}, {1e-8, 1}, {2e-8, 0}, {1e-7, 0}}));
    }
}

TEST(GraphRawReader, RealValuesAndDeclaredPointCount) {
    const struct {
        int declared;
        Points a;
        Points b;
    } cases[] = {
        // 0 is what a run still writing the file leaves: the rows that are there are read
        // (they used to be ignored, leaving an empty graph).
        {0, {{0, 1}, {1, 3}, {2, 5}}, {{0, 2}, {1, 4}}},
        {1, {{0, 1}}, {{0, 2}}},
        {2, {{0, 1}, {1, 3}}, {{0, 2}, {1, 4}}},
        {9, {{0, 1}, {1, 3}, {2, 5}}, {{0, 2}, {1, 4}}},
    };
    // The third row lacks b's value: reading ends there, keeping what was read.
    const std::string rows = "0 0 1 2\n1 1\n3 4\n2 2 5\n";
    for (const auto& c : cases) {
        const XgCurveList curves = curvesOfText(realRaw(c.declared, rows));
        ASSERT_EQ(namesOf(curves), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(pointsOf(*curves[0]), c.a) << "declared " << c.declared;
        EXPECT_EQ(pointsOf(*curves[1]), c.b) << "declared " << c.declared;
    }
}

TEST(GraphRawReader, ComplexFirstPlotOfNgspiceLayout) {
    const XgCurveList curves = curvesOfText(fixture("two_plots.raw"));
    ASSERT_EQ(namesOf(curves),
              (std::vector<std::string>{"v(out).Re", "v(out).Im", "v(out)[dB]", "v(out)[deg]",
                                        "i(v1).Re", "i(v1).Im", "i(v1)[dB]", "i(v1)[deg]"}));
    const struct {
        std::size_t curve;
        double y0;
        double y1;
    } expected[] = {
        {0, 1, -1},
        {1, 1, 0},
        {2, 20 * std::log10(std::sqrt(2.0)), 0},
        {3, 45.0000094, 180.0000376},
        {4, 0, 3},
        {5, 0, 4},
        {6, 0, 20 * std::log10(5.0)},
        {7, 0, std::atan2(4.0, 3.0) * kDegreesPerRadian},
    };
    for (const auto& e : expected) {
        const Points points = pointsOf(*curves[e.curve]);
        ASSERT_EQ(points.size(), 2u) << curves[e.curve]->m_strName;
        EXPECT_EQ(points[0].first, 1e6);
        EXPECT_EQ(points[1].first, 2e6);
        EXPECT_NEAR(points[0].second, e.y0, 1e-6) << curves[e.curve]->m_strName;
        EXPECT_NEAR(points[1].second, e.y1, 1e-6) << curves[e.curve]->m_strName;
    }
    EXPECT_NEAR(curves[2]->m_listPoints[0].m_dY, 3.0103, 1e-4);
}

TEST(GraphRawReader, ValuesWithoutCurveAreDropped) {
    // The list ends at the last index without naming variable 1: its values have no curve,
    // and b's values must still land on b.
    const std::string text = "No. Variables: 3\nNo. Points: 2\nVariables:\n0 time time\n"
                             "2 b voltage\nValues:\n0 0 7 8\n1 1 9 10\n";
    const XgCurveList curves = curvesOfText(text);
    ASSERT_EQ(namesOf(curves), (std::vector<std::string>{"b"}));
    EXPECT_EQ(pointsOf(*curves[0]), (Points{{0, 8}, {1, 10}}));
}

// The lowest int as the variable count used to overflow when the last index was computed.
TEST(GraphRawReader, NegativeVariableCountsReadNoCurve) {
    for (const char* count : {"-1", "-2147483648", "-99999999999"}) {
        const XgCurveList curves = curvesOfText(std::string("No. Variables: ") + count +
                                                "\nNo. Points: 1\nVariables:\n0 time time\n"
                                                "1 a voltage\nValues:\n0 0 7\n");
        EXPECT_EQ(namesOf(curves), (std::vector<std::string>{"a"})) << count;
    }
}

TEST(GraphRawReader, BinaryRawGivesNamedCurvesWithoutPoints) {
    std::string text = "Title: bin\nFlags: real\nNo. Variables: 2\nNo. Points: 3\n"
                       "Variables:\n\t0\ttime\ttime\n\t1\tv(a)\tvoltage\nBinary:\n";
    text += std::string("\0\0\0\0\x01\x02\xff\n", 8);
    text += std::string(200000, '\0');
    text += std::string(200000, '7');
    const StringLineSource source(text);
    TextWordReader reader(source);
    XgCurveList curves;
    graph::ReadRaw(reader, curves);
    ASSERT_EQ(namesOf(curves), (std::vector<std::string>{"v(a)"}));
    EXPECT_TRUE(curves[0]->m_listPoints.empty());
}

TEST(GraphRawReader, HeaderMustStandInFirst21Lines) {
    for (int fillers : {18, 19}) {
        std::string text;
        for (int i = 0; i < fillers; ++i)
            text += "Comment line\n\n";
        text += "No. Variables: 1\nNo. Points: 0\nVariables:\n";
        const StringLineSource source(text);
        TextWordReader reader(source);
        EXPECT_EQ(graph::IsRawFile(reader), fillers == 18) << fillers << " lines before";
    }
}

// kurvel reads the file, velkor a text in memory: both must see where the text ends.
TEST(GraphRawReader, FilesAsARunLeavesThemFromFileAndFromText) {
    ScratchDir dir;
    for (const rawends::Case& c : rawends::Cases()) {
        SCOPED_TRACE(c.what);
        const QString path = dir.write("run.raw", QByteArray::fromStdString(c.text));
        XgCurveList fromFile;
        ASSERT_TRUE(graph::ReadRawFile(path.toStdString(), fromFile));
        const XgCurveList fromText = curvesOfText(c.text);
        for (const XgCurveList* curves : {&std::as_const(fromFile), &fromText}) {
            ASSERT_EQ(namesOf(*curves), (std::vector<std::string>{"v(a)", "i(v1)"}));
            const Points a = pointsOf(*curves->at(0)), b = pointsOf(*curves->at(1));
            EXPECT_TRUE(rawends::SamePoints(a, c.a)) << rawends::Describe(a);
            EXPECT_TRUE(rawends::SamePoints(b, c.b)) << rawends::Describe(b);
        }
    }
    EXPECT_TRUE(std::isinf(ParseComplexValue("-inf,0", ComplexReal)));
    EXPECT_TRUE(std::isnan(ParseComplexValue("1,nan", ComplexImaginary)));
}

TEST(GraphRawReader, FileReadReplacesCurves) {
    XgCurveList curves;
    curves.push_back(std::make_unique<CXgLine>("old", 0));
    EXPECT_FALSE(graph::ReadRawFile(std::string(TEST_DATA_DIR) + "/missing.raw", curves));
    EXPECT_EQ(namesOf(curves), (std::vector<std::string>{"old"}));

    EXPECT_FALSE(graph::ReadRawFile(TEST_DATA_DIR, curves));
    EXPECT_EQ(namesOf(curves), (std::vector<std::string>{"old"}));

    // A device used to be read without end, until std::bad_alloc ended the viewer.
    {
        const ScopedStreamByteLimit soon;
        platform::ReadFault fault = platform::ReadFault::None;
        EXPECT_FALSE(graph::ReadRawFile("/dev/zero", curves, nullptr, &fault));
        EXPECT_EQ(fault, platform::ReadFault::NoEnd);
        EXPECT_EQ(namesOf(curves), (std::vector<std::string>{"old"}));
    }

    ASSERT_TRUE(graph::ReadRawFile(std::string(TEST_DATA_DIR) + "/tranzo_pwl.raw", curves));
    ASSERT_EQ(namesOf(curves), (std::vector<std::string>{"in"}));
    EXPECT_EQ(curves[0]->m_listPoints.size(), 4u);

    // Every file is read as RAW: a column table is no RAW file and gives no curves.
    graph::RawLayout layout = graph::RawLayout::Ascii;
    ASSERT_TRUE(graph::ReadRawFile(std::string(TEST_DATA_DIR) + "/table.txt", curves, &layout));
    EXPECT_TRUE(curves.empty());
    EXPECT_EQ(layout, graph::RawLayout::NotRaw);
}

} // namespace

} // namespace graph
