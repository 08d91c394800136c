/*
 * Tests number parsing: BeginsWithNumber and ReadDouble against one table of decimal strings, run
 * again under a decimal-comma locale to show the results do not change. ReadInteger is tested
 * separately, including clamping and a width limit.
 */
#include "graph/core/ViewerNumbers.h"
#include "tests/support/DecimalCommaLocale.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace graph {

namespace {

struct NumberCase {
    const char* text;
    bool isNumber;
    // What ReadDouble must return, checked on every row; rows that are not numbers expect 0.0.
    double value;
};

// Rows from the table: "1.5V" reads 1.5, because text after the number is ignored. "2e" and "3e+x"
// read 2 and 3, because an exponent with no digits is left out. "1e-999" underflows to 0 and still
// counts as a number. "1e999" is not a number.
constexpr double kInf = INFINITY;
constexpr double kNan = NAN;

// The words inf and nan count as numbers only as whole words.
const NumberCase kNumberCases[] = {
    {"1", true, 1.0},           {"-2.5", true, -2.5},   {"+3", true, 3.0},
    {".5", true, 0.5},          {"5.", true, 5.0},      {"1.e5", true, 1e5},
    {"-.5e1", true, -5.0},      {"1e3", true, 1000.0},  {"1.5E-3", true, 1.5e-3},
    {"  \t7", true, 7.0},       {"1.5V", true, 1.5},    {"2e", true, 2.0},
    {"3e+x", true, 3.0},        {"1,5", true, 1.0},     {"1e-999", true, 0.0},
    {"nan", true, kNan},        {"NaN", true, kNan},    {"inf", true, kInf},
    {"-infinity", true, -kInf}, {"0x10", false, 0.0},   {"0X1p3", false, 0.0},
    {"nand_out", false, 0.0},   {"1e999", false, 0.0},  {".", false, 0.0},
    {"-", false, 0.0},          {"e5", false, 0.0},     {"", false, 0.0},
    {"Values:", false, 0.0},    {"info", false, 0.0},   {"inf1", false, 0.0},
    {"nan,", false, 0.0},       {" inf x", true, kInf}, {"nan(ind)", true, kNan},
};

void expectNumberCases() {
    for (const auto& c : kNumberCases) {
        EXPECT_EQ(graph::BeginsWithNumber(c.text), c.isNumber) << '"' << c.text << '"';
        // NaN never equals itself, so NaN rows are checked with isnan.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(graph::ReadDouble(c.text))) << '"' << c.text << '"';
        else
            EXPECT_DOUBLE_EQ(graph::ReadDouble(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(GraphNumbers, DecimalOnlyPrefixes) {
    expectNumberCases();
}

// With a comma locale active, "1,5" must still read 1.0, since the comma is never a decimal point.
// The test skips when that locale is unavailable.
TEST(GraphNumbers, CommaLocaleChangesNothing) {
    DecimalCommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << DecimalCommaLocale::missingNote;
    expectNumberCases();
}

// Reading stops at the first non-digit, so "3.9" gives 3 and " -7x" gives -7. Text with no digits
// and hexadecimal give 0. Values beyond int clamp to INT_MAX or INT_MIN. Leading blanks are not
// counted in the width, so width 8 over "  123456789" reads "12345678".
TEST(GraphNumbers, Integers) {
    const struct {
        const char* text;
        std::size_t width;
        int value;
    } cases[] = {
        {"42", std::string::npos, 42},
        {" -7x", std::string::npos, -7},
        {"3.9", std::string::npos, 3},
        {"abc", std::string::npos, 0},
        {"0x10", std::string::npos, 0},
        {"99999999999", std::string::npos, 2147483647},
        {"-99999999999", std::string::npos, -2147483647 - 1},
        {"  123456789", 8, 12345678},
    };
    for (const auto& c : cases)
        EXPECT_EQ(graph::ReadInteger(c.text, c.width), c.value) << '"' << c.text << '"';
}

} // namespace

} // namespace graph
