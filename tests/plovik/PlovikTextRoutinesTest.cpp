/*
 * Checks the text routines the readers rest on: suffix-scaled number parsing with inf and nan
 * words, leading-integer parsing, complex values, CleanLine, CutUtf8, TextFile's line reading and
 * LineTokenizer's line normalising and word splitting. The number tests run tables of cases, each
 * under SCOPED_TRACE so a failure names its input. The file tests write a small file to a
 * temporary folder and open it as a TextFile. They then read until the reader reports nothing
 * more, comparing the pieces in order.
 */
#include "tests/plovik/PlovikTestSupport.h"

#include "plovik/core/LineTokenizer.h"
#include "plovik/core/TextFile.h"
#include "plovik/core/TextRoutines.h"
#include "plovik/core/Utf8Cut.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>

using namespace plovik;

namespace {

// One input text and the value ParseScaledNumber must give; NaN expectations are matched by isnan
// and infinities exactly.
struct NumberCase {
    const char* text;
    double expected;
};

// A trailing suffix scales the number: 2.5ns is 2.5e-9, 10MEG and 1meg are times 1e6 and 1e3k is
// 1e6. Letters that scale nothing leave it as read (3.3v, 1sec, 5inf), 2nan takes its n as nano,
// and text with no leading number gives 0.
const NumberCase ScaledNumberCases[] = {
    {"2.5ns", 2.5e-9},  {"10MEG", 1e7},      {"1m", 1e-3},  {"5mil", 5e-3}, {"3.3v", 3.3},
    {"1e3k", 1e6},      {"1sec", 1},         {"1x2", 12},   {"abc", 0},     {"", 0},
    {"-4.7u", -4.7e-6}, {"1meg", 1e6},       {"2Meg", 2e6}, {"1a", 1e-18},  {"1f", 1e-15},
    {"1p", 1e-12},      {"1g", 1e9},         {"1t", 1e12},  {"+7", 7},      {" 5", 5},
    {".5", 0.5},        {"1e-3", 1e-3},      {"0x10", 10},  {"info", 0},    {"nano", 0},
    {"--5", 0},         {"1e999", HUGE_VAL}, {"5inf", 5},   {"2nan", 2e-9},
};

// inf and nan as C prints values that diverged, as whole words: they used to read as 0 (their
// letters made a suffix).
const NumberCase NonFiniteNumberCases[] = {
    {"inf", HUGE_VAL}, {"Infinity", HUGE_VAL}, {" -INF ", -HUGE_VAL}, {"nan", NAN}, {"-nan", NAN},
};

TEST(PlovikNumbers, ScaledNumbersFollowTheSuffixRules) {
    std::vector<NumberCase> cases(std::begin(ScaledNumberCases), std::end(ScaledNumberCases));
    cases.insert(cases.end(), std::begin(NonFiniteNumberCases), std::end(NonFiniteNumberCases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const double v = ParseScaledNumber(c.text);
        // The tolerance is 1e-12 of the expected value, so the cases expecting 0 must come out
        // exactly 0.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(v));
        else if (std::isinf(c.expected))
            EXPECT_EQ(v, c.expected);
        else
            EXPECT_NEAR(v, c.expected, std::fabs(c.expected) * 1e-12);
    }
}

// Header counts and variable indices: the C library's string-to-int, saturating at int's ends.
TEST(PlovikNumbers, LeadingIntegers) {
    // Reading stops at the first character that is not a digit, so "12.9" gives 12; 2147483648
    // saturates to INT_MAX.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"42", 42},
        {" \t\r\n\v\f-7 x", -7},
        {"+3", 3},
        {"", 0},
        {"-", 0},
        {"--5", 0},
        {"x5", 0},
        {"12.9", 12},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLeadingInt(c.text), c.expected) << c.text;
}

TEST(PlovikNumbers, NanIndInAnyCaseGivesNan) {
    // The "(ind)" form gives NaN in any letter case; without its closing bracket the text is not
    // NaN.
    for (const char* text : {"-nan(ind)", "-NaN(IND)", "-NAN(ind)"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(std::isnan(ParseScaledNumber(text)));
    }
    EXPECT_TRUE(std::isnan(ParseScaledNumber("nan(ind)"))); // was 0, as if no NaN
    EXPECT_FALSE(std::isnan(ParseScaledNumber("nan(ind")));
}

TEST(PlovikNumbers, ComplexValues) {
    const double pi = std::acos(-1.0);
    // Kind 0 is 20·log10 of the magnitude, so 3,4 gives 20·log10 5 ≈ 13.98. Kind 1 is the phase
    // with 3.141592 standing for pi, so 0,1 gives slightly over 90, as checked at the end. Kinds 2
    // and 3 are the real and imaginary parts, kind 7 gives 0, and text with no comma gives 0 for
    // each kind.
    struct Case {
        const char* text;
        int kind;
        double expected;
    } cases[] = {
        {"0,1", 1, 90 * pi / 3.141592},
        {"0,0", 0, 0},
        {"3,4", 0, 20 * std::log10(5.0)},
        {"3,4", 1, std::atan2(4.0, 3.0) * 180 / 3.141592},
        {"3,4", 2, 3},
        {"3,4", 3, 4},
        {"3,4", 7, 0},
        {"1.5e3,-2", 2, 1500},
        {"1.5e3,-2", 3, -2},
        {"34", 2, 0},
        {"34", 0, 0},
        {"34", 1, 0},
        {"34", 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " kind " + std::to_string(c.kind));
        EXPECT_NEAR(ParseComplexValue(c.text, c.kind), c.expected, 1e-12);
    }
    EXPECT_GT(ParseComplexValue("0,1", 1), 90.0);
}

TEST(PlovikNumbers, DecimalReadingIgnoresTheProcessLocale) {
    // DecimalCommaLocale switches the process to a decimal-comma locale; the parsers must still
    // read "." as the decimal point.
    DecimalCommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << DecimalCommaLocale::missingNote;
    EXPECT_DOUBLE_EQ(ParseScaledNumber("2.5k"), 2500);
    EXPECT_DOUBLE_EQ(ParseLeadingDouble("1.25e2"), 125);
    EXPECT_DOUBLE_EQ(ParseComplexValue("1.5,0", 2), 1.5);
}

TEST(PlovikNumbers, CleanLine) {
    // Runs of spaces and tabs become one space, and the line ends at the first CR, LF or form
    // feed, so "  1.0\t2.0\f3.0" becomes " 1.0 2.0".
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"  1.0\t2.0\f3.0", " 1.0 2.0"},
        {"a   b\n", "a b"},
        {"a\rb\nc", "a"},
        {"\t\tx", " x"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string line = c.in;
        CleanLine(line);
        EXPECT_EQ(line, c.out) << "input: " << c.in;
    }
}

TEST(PlovikText, CutUtf8KeepsWholeCharacters) {
    // The limit is in bytes and only whole characters are kept: 5 bytes keep one 3-byte character
    // and 2 keep none.
    const std::string kana = "\xE3\x81\x82\xE3\x81\x84"; // two 3-byte characters
    EXPECT_EQ(CutUtf8(kana, 6), kana);
    EXPECT_EQ(CutUtf8(kana, 5), kana.substr(0, 3));
    EXPECT_EQ(CutUtf8(kana, 3), kana.substr(0, 3));
    EXPECT_EQ(CutUtf8(kana, 2), "");
    EXPECT_EQ(CutUtf8("abcdef", 4), "abcd");
}

TEST(PlovikText, TextFileReadsPiecesAndDropsCrBeforeLf) {
    test::TempFiles files;
    // With a limit of 6 the BOM is skipped, CR before LF is dropped, a lone CR stays, "123456789"
    // comes back as "12345" then "6789\n", and the last line without a line end comes back as it
    // is.
    const auto path = files.Write("t.txt", "\xEF\xBB\xBF"
                                           "ab\r\ncd\re\r\n123456789\nend");
    TextFile file;
    ASSERT_TRUE(file.Open(path));
    std::string line;
    std::vector<std::string> got;
    while (file.ReadLine(line, 6) > 0)
        got.push_back(line);
    const std::vector<std::string> expected{"ab\n", "cd\re\n", "12345", "6789\n", "end"};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(file.Position(), file.Size());
}

TEST(PlovikText, TextFileCutAtACrLfPairKeepsTheLineEnd) {
    test::TempFiles files;
    // The limit of 4 cuts between the CR and the LF; the CR is dropped and the LF comes back
    // alone, so the line end is not lost.
    const auto path = files.Write("t.txt", "abc\r\nx\n");
    TextFile file;
    ASSERT_TRUE(file.Open(path));
    std::string line;
    std::vector<std::string> got;
    while (file.ReadLine(line, 4) > 0)
        got.push_back(line);
    const std::vector<std::string> expected{"abc", "\n", "x\n"};
    EXPECT_EQ(got, expected);
}

TEST(PlovikTokenizer, NormalisesLinesAndSplitsWords) {
    test::TempFiles files;
    const auto path =
        files.Write("t.raw", "\tTitle:  my  run\r\n\n   \t\nlone\rcr\nrest of line\nnext line\n");
    TextFile file;
    ASSERT_TRUE(file.Open(path));
    LineTokenizer tokens;
    std::string_view line;
    ASSERT_TRUE(tokens.ReadNormalisedLine(file, line));
    EXPECT_EQ(line, "Title: my run ");
    std::string_view word;
    ASSERT_TRUE(tokens.NextToken(file, word));
    EXPECT_EQ(word, "Title:");
    ASSERT_TRUE(tokens.NextToken(file, word));
    EXPECT_EQ(word, "my");
    ASSERT_TRUE(tokens.NextToken(file, word));
    EXPECT_EQ(word, "run");
    // Empty and blank lines are passed over; a CR without LF stays.
    ASSERT_TRUE(tokens.NextToken(file, word));
    EXPECT_EQ(word, "lone\rcr");
    ASSERT_TRUE(tokens.NextToken(file, word));
    EXPECT_EQ(word, "rest");
    tokens.ResetTokenizer();
    ASSERT_TRUE(tokens.NextToken(file, word));
    EXPECT_EQ(word, "next");
    ASSERT_TRUE(tokens.NextToken(file, word));
    EXPECT_EQ(word, "line");
    EXPECT_FALSE(tokens.NextToken(file, word));
}

TEST(PlovikTokenizer, NumbersAtThePieceCutStayWhole) {
    // Nine-character numbers and a space each: the piece cut after 4094 characters, and the
    // next one after the carried word, fall inside a number; the last word fills the length.
    const struct {
        std::size_t length;
        const char* lineEnd;
    } cases[] = {{4094, "\n"}, {4095, "\n"}, {4096, "\r\n"}, {10000, "\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<std::string> words;
        std::string line;
        for (int i = 0; line.size() + 10 < c.length; ++i) {
            words.push_back(std::to_string(10000 + i) + ".125");
            line += words.back() + ' ';
        }
        words.push_back(std::string(c.length - line.size(), '7'));
        line += words.back();
        ASSERT_EQ(line.size(), c.length);
        words.push_back("next");
        test::TempFiles files;
        TextFile file;
        ASSERT_TRUE(file.Open(files.Write("t.raw", line + c.lineEnd + "next\n")));
        LineTokenizer tokens;
        std::vector<std::string> got;
        for (std::string_view word; tokens.NextToken(file, word);)
            got.emplace_back(word);
        // A number cut at the piece boundary used to come back as two words.
        EXPECT_EQ(got, words);
    }
}

// Each piece of the overlong line comes back with one extra final character that the join drops;
// the second piece ends with the normalised trailing space.
TEST(PlovikTokenizer, OverlongLineArrivesInPieces) {
    test::TempFiles files;
    const std::string longWord(5000, 'a');
    const auto path = files.Write("t.raw", longWord + " b\n");
    TextFile file;
    ASSERT_TRUE(file.Open(path));
    LineTokenizer tokens;
    std::string_view line;
    ASSERT_TRUE(tokens.ReadNormalisedLine(file, line));
    EXPECT_LE(line.size() + 1, LineTokenizer::TokenLineBytes);
    std::string joined(line.substr(0, line.size() - 1));
    ASSERT_TRUE(tokens.ReadNormalisedLine(file, line));
    EXPECT_EQ(joined + std::string(line), longWord + " b ");
}

} // namespace
