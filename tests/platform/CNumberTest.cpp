#include "platform/text/CNumber.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <random>

using platform::formatC;
using platform::parseDecimal;
using platform::scanDecimal;

namespace {

// Runs the test body under a decimal-comma locale, as a German desktop session would.
class PlatformCNumber : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_comma.active())
            GTEST_SKIP() << DecimalCommaLocale::missingNote;
    }

private:
    DecimalCommaLocale m_comma;
};

TEST_F(PlatformCNumber, FormatsWithADecimalPointUnderAGermanLocale) {
    char native[32];
    std::snprintf(native, sizeof native, "%g", 1.5);
    ASSERT_STREQ(native, "1,5") << "the locale did not switch to a decimal comma";
    EXPECT_EQ(formatC("%g", 1.5), "1.5");
    EXPECT_EQ(formatC("%.3f|%d|%s|%e", -0.25, 42, "x", 12345.0), "-0.250|42|x|1.234500e+04");
    EXPECT_EQ(QString::number(1.5), "1.5");
    EXPECT_EQ(formatC("%s", std::string(300, 'a').c_str()).size(), 300u);
}

TEST_F(PlatformCNumber, ParsesDecimalTextOnly) {
    const struct {
        const char* text;
        std::optional<double> whole;
        size_t prefix; // characters a prefix parse takes
    } cases[] = {
        {"1.5", 1.5, 3},    {"-2", -2.0, 2},      {"+.5", 0.5, 3},    {"3.", 3.0, 2},
        {"1e3", 1000.0, 3}, {"2.5E-2", 0.025, 6}, {"1e", {}, 1},      {"1e+", {}, 1},
        {"7x", {}, 1},      {"1,5", {}, 1},       {"", {}, 0},        {".", {}, 0},
        {"-", {}, 0},       {"nan", {}, 0},       {"inf", {}, 0},     {"0x10", {}, 1},
        {" 1", {}, 0},      {"1e999", {}, 0},     {"1e-999", 0.0, 6}, {"nand_out", {}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseDecimal(c.text), c.whole) << c.text;
        size_t used = 99;
        const auto prefix = parseDecimal(c.text, &used);
        EXPECT_EQ(used, c.prefix) << c.text;
        EXPECT_EQ(prefix.has_value(), c.prefix > 0) << c.text;
    }
}

// The C library's conversion of the whole text, its length and its value's bits.
struct CConversion {
    std::size_t length;
    std::uint64_t bits;
};

CConversion convertWithC(const std::string& text) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    char* end = nullptr;
    const double value = strtod_l(text.c_str(), &end, c);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return {std::size_t(end - text.c_str()), bits};
}

void expectSameAsC(const std::string& text) {
    const auto scan = scanDecimal(text);
    const auto c = convertWithC(text);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &scan.value, sizeof bits);
    ASSERT_EQ(scan.length, c.length) << text;
    ASSERT_EQ(bits, c.bits) << text << " gives " << scan.value;
}

TEST(PlatformDecimalScan, GivesTheCLibrarysValueBitForBit) {
    const char* cases[] = {
        "0",
        "-0",
        "-0.0e5",
        "1.5",
        "+.5",
        "3.",
        "007",
        "0.000123",
        "1.234567890123456e-01",
        "9007199254740993",    // one above the largest mantissa taken exactly
        "9007199254740992e22", // the largest exact mantissa and power together
        "123456789012345678901234567890",
        "0.1e-22",
        "1.000000000000000e-12",
        "2.500000000000000e-30", // trailing zeros bring the power back in range
        "2.500000000000001e-30",
        "1e23",
        "2.4703282292062327e-324", // rounds to zero
        "2.4703282292062328e-324", // rounds to the smallest subnormal
        "1.7976931348623157e308",
        "1.7976931348623159e308", // rounds to infinity
        "1e-99999999999",
        "1e99999999999",
        "0e99999",
        "1e",
        "1e+",
        "2.5E-2x",
        "1.5V",
    };
    for (const char* text : cases)
        expectSameAsC(text);
    for (const char* none : {"", ".", "-", "+.", "e5", "nan", "inf", " 1"})
        EXPECT_EQ(scanDecimal(none).length, 0u) << none;
    EXPECT_TRUE(scanDecimal("1e400").outOfRange);
    EXPECT_TRUE(scanDecimal("-1e-400").outOfRange);
    EXPECT_FALSE(scanDecimal("1e-310").outOfRange);
}

// "0." + 99,989 zeros + "1e100005" used to read as 1e10: the exponent was clamped before the
// count of fraction digits came off it.
TEST(PlatformDecimalScan, LongDigitRunsGiveTheCLibrarysValue) {
    const struct {
        const char* head;
        std::size_t zeros;
        const char* tail;
    } cases[] = {
        {"0.", 99989, "1e100005"},
        {"0.", 99989, "1e100000"},
        {"0.", 99989, "25e99990"},
        {"-0.", 200000, "7e200300"},          // just inside double's range
        {"0.", 200000, "7e200310"},           // just beyond it
        {"0.", 200000, "7e199700"},           // a subnormal
        {"0.", 100000, "1e-99999"},           // far below, both ways
        {"1", 100010, "e-100000"},            // long integer digits, brought back by the exponent
        {"1", 100010, ".5e-100300"},          // ... and past the smallest double
        {"3.", 150000, "1e-5"},               // trailing digit far behind the point
        {"0.", 50, "1e99999999999999999999"}, // an exponent beyond any integer type
        {"0.", 50, "1e-99999999999999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.head) + "<" + std::to_string(c.zeros) + " zeros>" + c.tail);
        expectSameAsC(c.head + std::string(c.zeros, '0') + c.tail);
    }
}

TEST(PlatformDecimalScan, RandomTextsGiveTheCLibrarysValue) {
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 24);
    std::uniform_int_distribution<int> exponent(-40, 40);
    char printed[64];
    for (int round = 0; round < 40000; ++round) {
        // A value printed as writers print it, at every precision.
        double value = 0;
        const std::uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) {
            std::snprintf(printed, sizeof printed, "%.*e", round % 18, value);
            expectSameAsC(printed);
        }
        std::snprintf(printed, sizeof printed, "%.*g", 1 + round % 17,
                      std::ldexp(double(random() >> 11), exponent(random)));
        expectSameAsC(printed);
        // Random digits with a point somewhere and an exponent.
        std::string text = round % 2 ? "-" : "";
        const int n = length(random);
        const int point = std::uniform_int_distribution<int>(0, n)(random);
        for (int i = 0; i < n; ++i) {
            if (i == point)
                text += '.';
            text += char('0' + digit(random));
        }
        text += "e" + std::to_string(exponent(random));
        expectSameAsC(text);
        // A few digits padded with zeros, as simulators print small times.
        text = "1.";
        for (int i = length(random) % 6; i > 0; --i)
            text += char('0' + digit(random));
        text += std::string(std::size_t(length(random) % 16), '0');
        text += "e-" + std::to_string(10 + length(random) * 2);
        expectSameAsC(text);
    }
}

} // namespace

TEST(PlatformIntegerScan, ReadsAsTheCLibraryAndFlagsWhatIntCannotHold) {
    const struct {
        const char* text;
        long long value;
        bool outOfRange;
    } cases[] = {
        {"42", 42, false},
        {" \t\n\v\f\r+7x", 7, false},
        {"-0012 3", -12, false},
        {"", 0, false},
        {"-", 0, false},
        {"x5", 0, false},
        {"0x10", 0, false},
        {"1 2", 1, false},
        {"2147483647", 2147483647, false},
        {"2147483648", 2147483648, true},
        {"-2147483648", -2147483648LL, false},
        {"-2147483649", -2147483648LL, true},
        {"99999999999999999999999", 2147483648, true},
    };
    for (const auto& c : cases) {
        const QString wide = QString::fromLatin1(c.text);
        for (const platform::IntegerScan scan :
             {platform::scanInteger(std::string_view(c.text)),
              platform::scanInteger(
                  std::u16string_view(QStringView(wide).utf16(), std::size_t(wide.size())))}) {
            EXPECT_EQ(scan.value, c.value) << c.text;
            EXPECT_EQ(scan.outOfRange, c.outOfRange) << c.text;
            EXPECT_EQ(scan.clamped(), std::clamp<long long>(c.value, INT_MIN, INT_MAX)) << c.text;
        }
    }
    // Only the C locale's white space is skipped, in UTF-16 as well.
    EXPECT_EQ(platform::scanInteger(std::u16string_view(u"\u00A05")).value, 0);
}
