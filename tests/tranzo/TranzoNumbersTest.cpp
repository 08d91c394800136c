#include "tests/support/DecimalCommaLocale.h"
#include "tranzo/NumberText.h"
#include "tranzo/SpiceNumber.h"
#include "tranzo/TextCompare.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace tranzo {

namespace {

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
        EXPECT_NEAR(got, c.value, std::abs(c.value) * 1e-12) << c.word;
    }
    EXPECT_EQ(ParseSpiceNumber("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseSpiceNumber("-1e999k"), -std::numeric_limits<double>::infinity());
}

TEST(TranzoNumbers, IgnoresTheProcessLocale) {
    DecimalCommaLocale comma;
    EXPECT_DOUBLE_EQ(ParseSpiceNumber("1.5k"), 1500.0);
    EXPECT_EQ(FixedText(1.65), "1.650000");
    EXPECT_EQ(ScientificText(1e-7), "1.000000e-07");
    if (!comma.active())
        GTEST_SKIP() << "no German locale installed; checked under the C locale only";
}

TEST(TranzoNumbers, ComparesKeywordsInAnyCase) {
    EXPECT_EQ(StrCaseCmp(".INCLUDE", ".include"), 0);
    EXPECT_TRUE(EqualsNoCase("VsS", "vss"));
    EXPECT_FALSE(EqualsNoCase("vss", "vs"));
    EXPECT_LT(StrCaseCmp("abc", "ABD"), 0);
    EXPECT_GT(StrCaseCmp("abcd", "ABC"), 0);
    EXPECT_EQ(StrNCaseCmp("MEGA", "meg", 3), 0);
    EXPECT_NE(StrNCaseCmp("ME", "meg", 3), 0);
}

} // namespace

} // namespace tranzo
