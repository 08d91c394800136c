/*
 * Tests tranzo's number reading, number printing and case-blind keyword comparison, mostly as
 * tables of words checked against expected results. ParseSpiceNumber reads a leading number with
 * an optional SPICE scale suffix and gives 0 where no number starts the word. ReadSpiceNumber also
 * takes a whole quoted or braced constant expression and gives nothing where it cannot read one,
 * and the second test requires the two to agree on every word. NamesInfinityOrNan is checked
 * separately, and the locale test shows that reading and printing keep a decimal point.
 */
#include "tests/support/DecimalCommaLocale.h"
#include "tranzo/NumberText.h"
#include "tranzo/SpiceNumber.h"
#include "tranzo/TextCompare.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace tranzo {

namespace {

// The table shows suffixes matched in any case ("3M" is milli like "3m", "2MEGA" is mega) and
// letters after a suffix ignored ("10kohm", "3.3v"). An exponent with no digits is dropped ("1e"
// reads 1), and words with no leading decimal number read 0: hexadecimal, inf, nan and an
// underflowing "1e-400".
TEST(TranzoNumbers, ParsesDecimalNumbersWithScaleSuffixes) {
    struct Case {
        const char* word;
        double value;
    };
    const Case cases[] = {
        {"10k", 1e4},  {"10kohm", 1e4}, {"1.5ns", 1.5e-9}, {"2meg", 2e6},      {"2MEGA", 2e6},
        {"3m", 3e-3},  {"3M", 3e-3},    {"1mil", 2.54e-5}, {"1e-3u", 1e-9},    {"4f", 4e-15},
        {"5p", 5e-12}, {"6G", 6e9},     {"7t", 7e12},      {"0.18u", 0.18e-6}, {"-2.5", -2.5},
        {"+3", 3},     {".5n", 0.5e-9}, {"1.", 1},         {"1e", 1},          {"1e+2k", 1e5},
        {"42", 42},    {"3.3v", 3.3},   {"", 0},           {"abc", 0},         {"0x10", 0},
        {"inf", 0},    {"nan", 0},      {"nand_out", 0},   {"-", 0},           {"+-1", 0},
        {".", 0},      {"1e-400", 0},
    };
    for (const Case& c : cases) {
        const double got = ParseSpiceNumber(c.word);
        // The tolerance is 1e-12 of the expected value, so every case expecting 0 must give
        // exactly 0.
        EXPECT_NEAR(got, c.value, std::abs(c.value) * 1e-12) << c.word;
    }
    // An overflowing exponent gives infinity with its sign kept, also when a scale suffix follows
    // it.
    EXPECT_EQ(ParseSpiceNumber("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseSpiceNumber("-1e999k"), -std::numeric_limits<double>::infinity());
}

// Generated netlists write sizes as 'W=0.9u' or W={2.1*1u}; they used to read as 0.
TEST(TranzoNumbers, ReadsQuotedAndBracedConstantsAsNgspiceDoes) {
    struct Case {
        const char* word;
        std::optional<double> value; // nothing: no number tranzo can read
    };
    // Expressions take + - * / with the usual precedence, parentheses, unary minus and a suffix on
    // any operand. Names, functions, "**", unbalanced parentheses, division by zero, double quotes
    // and a quote that does not enclose the whole word give nothing.
    const Case cases[] = {
        {"'0.9u'", 0.9e-6},
        {"{0.9u}", 0.9e-6},
        {"'2.1*1u'", 2.1e-6},
        {"{ (1+2) * 0.3u }", 0.9e-6},
        {"{1k-2*100}", 800},
        {"{2*-3k+10k}", 4e3},
        {"'-(1u)'", -1e-6},
        {"{1e3/2}", 500},
        {"{1.5ns}", 1.5e-9},
        {"{2meg}", 2e6},
        {"{1kohm/4}", 250},
        {"'1u' ", std::nullopt}, // not a whole quoted word
        {"'1u", std::nullopt},
        {"{1u'", std::nullopt},
        {"''", std::nullopt},
        {"{}", std::nullopt},
        {"{wn}", std::nullopt},
        {"{2*wn}", std::nullopt},
        {"'sqrt(4)'", std::nullopt},
        {"{2**3}", std::nullopt},
        {"{(1+2}", std::nullopt},
        {"{1+2)}", std::nullopt},
        {"{1/0}", std::nullopt},
        {"{1 2}", std::nullopt},
        {"\"1u\"", std::nullopt},
        {"", std::nullopt},
        {"w", std::nullopt},
        {"-", std::nullopt},
        {"1u", 1e-6},
        {"2*1u", 2}, // a plain word: what follows the number is ignored
        {"1e-400", 0},
    };
    for (const Case& c : cases) {
        const std::optional<double> got = ReadSpiceNumber(c.word);
        // ASSERT ends the case here when presence differs, so *got below is only read when both
        // sides hold a value.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << c.word;
        if (c.value) {
            EXPECT_NEAR(*got, *c.value, std::abs(*c.value) * 1e-12) << c.word;
        }
        // ParseSpiceNumber must return exactly what ReadSpiceNumber gives, or 0 where it gives
        // nothing, so the two readers never disagree on a word.
        EXPECT_EQ(ParseSpiceNumber(c.word), got.value_or(0.0)) << c.word;
    }
    // Nesting past any real expression is refused, not followed down the stack.
    EXPECT_FALSE(
        ReadSpiceNumber("{" + std::string(100000, '(') + "1" + std::string(100000, ')') + "}"));
    EXPECT_FALSE(ReadSpiceNumber("{" + std::string(100000, '-') + "1}"));
    // A hundred levels are still followed, so the depth limit lies somewhere above 100.
    EXPECT_NEAR(*ReadSpiceNumber("{" + std::string(100, '(') + "1u" + std::string(100, ')') + "}"),
                1e-6, 1e-18);
}

// A stop time that is infinity or NaN is refused; a parameter name is not one of them.
TEST(TranzoNumbers, TellsInfinityAndNanFromWordsItCannotRead) {
    // Bare, quoted and braced forms all count, and so do constant expressions whose value
    // overflows or divides by zero.
    for (const char* word : {"inf", "-INF", "+Infinity", "NaN", "nan(1)", "'inf'", "{ -nan }",
                             "'1/0'", "{1e200*1e200}", "{1e999}"})
        EXPECT_TRUE(NamesInfinityOrNan(word)) << word;
    // Names that only begin like inf or nan, unfinished forms such as "nan(" or "'inf", and finite
    // values are refused. A bare "1e999" is refused here although ParseSpiceNumber reads it as
    // infinity, while the braced "{1e999}" counts.
    for (const char* word : {"ttime", "'ttime'", "{ttime}", "{2*ttime}", "info", "nand", "nan(",
                             "infinit", "--inf", "'inf", "", "1e999", "10n", "'10n'", "{1/2}"})
        EXPECT_FALSE(NamesInfinityOrNan(word)) << word;
}

TEST(TranzoNumbers, IgnoresTheProcessLocale) {
    DecimalCommaLocale comma;
    EXPECT_DOUBLE_EQ(ParseSpiceNumber("1.5k"), 1500.0);
    EXPECT_EQ(FixedText(1.65), "1.650000");
    EXPECT_EQ(ScientificText(1e-7), "1.000000e-07");
    // The skip comes after the checks, so without the locale they still run under the C locale
    // before the test is marked skipped.
    if (!comma.active())
        GTEST_SKIP() << "no German locale installed; checked under the C locale only";
}

TEST(TranzoNumbers, ComparesKeywordsInAnyCase) {
    EXPECT_EQ(StrCaseCmp(".INCLUDE", ".include"), 0);
    EXPECT_TRUE(EqualsNoCase("VsS", "vss"));
    EXPECT_FALSE(EqualsNoCase("vss", "vs"));
    // Ordering is that of strcmp after case folding: 'c' sorts before 'D', and a longer word sorts
    // after its own prefix.
    EXPECT_LT(StrCaseCmp("abc", "ABD"), 0);
    EXPECT_GT(StrCaseCmp("abcd", "ABC"), 0);
    EXPECT_EQ(StrNCaseCmp("MEGA", "meg", 3), 0);
    // Only three characters are compared, and "ME" ends before the third, so it differs from
    // "meg".
    EXPECT_NE(StrNCaseCmp("ME", "meg", 3), 0);
}

} // namespace

} // namespace tranzo
