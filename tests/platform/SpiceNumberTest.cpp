#include "platform/text/SpiceNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>

using platform::findScaleSuffix;
using platform::MilSuffix;
using platform::scanSpiceNumber;
using platform::SuffixScaling;

namespace {

struct ScanCase {
    const char* text;
    double value;
    std::size_t numberLength;
    std::size_t suffixLength;
};

void ExpectScans(std::span<const ScanCase> cases, MilSuffix mil, SuffixScaling scaling) {
    for (const ScanCase& c : cases) {
        const platform::SpiceNumberScan scan = scanSpiceNumber(c.text, mil, scaling);
        EXPECT_EQ(scan.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(scan.numberLength, c.numberLength) << '"' << c.text << '"';
        EXPECT_EQ(scan.suffixLength, c.suffixLength) << '"' << c.text << '"';
    }
}

} // namespace

// The suffixes ngspice takes, checked against its element reader (ngspice-39 reads 2a as 2).
TEST(PlatformSpiceNumber, SuffixesMultiplyAsNgspiceReadsElementValues) {
    const ScanCase cases[] = {
        {"2f", 2 * 1e-15, 1, 1},
        {"2F", 2 * 1e-15, 1, 1},
        {"2p", 2 * 1e-12, 1, 1},
        {"2n", 2 * 1e-9, 1, 1},
        {"2U", 2 * 1e-6, 1, 1},
        {"2m", 2 * 1e-3, 1, 1},
        {"2M", 2 * 1e-3, 1, 1}, // milli, not mega
        {"2k", 2e3, 1, 1},
        {"2G", 2e9, 1, 1},
        {"2t", 2e12, 1, 1},
        {"2meg", 2e6, 1, 3},
        {"2MEG", 2e6, 1, 3},
        {"2Mega", 2e6, 1, 3},
        {"2me", 2 * 1e-3, 1, 1}, // too short for meg
        {"2mil", 2 * 2.54e-5, 1, 3},
        {"2MIL", 2 * 2.54e-5, 1, 3},
        {"2mi", 2 * 1e-3, 1, 1},
        {"2a", 2, 1, 0},
        {"2x", 2, 1, 0},
        {"3.3v", 3.3, 3, 0},
        // Letters after the suffix are the caller's.
        {"10kohm", 1e4, 2, 1},
        {"1.5ns", 1.5 * 1e-9, 3, 1},
        {"30fF", 30 * 1e-15, 2, 1},
        {"1sec", 1, 1, 0}, // "e" without digits is no exponent, and "s" no suffix
        // Exponent forms and signs.
        {"1e3k", 1e3 * 1e3, 3, 1},
        {"1e-3u", 1e-3 * 1e-6, 4, 1},
        {"2.5E+2m", 2.5e2 * 1e-3, 6, 1},
        {"1.e3n", 1e3 * 1e-9, 4, 1},
        {"1e+k", 1, 1, 0},
        {"-2k", -2e3, 2, 1},
        {"+.5m", 0.5 * 1e-3, 3, 1},
        {"1e400k", INFINITY, 5, 1},
        // No number: nothing is read, not even a suffix.
        {"k", 0, 0, 0},
        {"meg", 0, 0, 0},
        {"", 0, 0, 0},
        {".", 0, 0, 0},
        {"-k", 0, 0, 0},
        {"e3", 0, 0, 0},
        {" 1k", 0, 0, 0},
        {"nan", 0, 0, 0},
    };
    ExpectScans(cases, MilSuffix::Inch, SuffixScaling::Multiply);
}

TEST(PlatformSpiceNumber, ParameterReaderTakesMilAsMilli) {
    const ScanCase cases[] = {
        {"2mil", 2 * 1e-3, 1, 1},
        {"2MIL", 2 * 1e-3, 1, 1},
        {"2meg", 2e6, 1, 3},
        {"2m", 2 * 1e-3, 1, 1},
    };
    ExpectScans(cases, MilSuffix::Milli, SuffixScaling::Multiply);
}

TEST(PlatformSpiceNumber, ExponentScalingIsCorrectlyRounded) {
    // The product misses the decimal reading here by a unit in the last place.
    ASSERT_NE(4.1 * 1e-9, 4.1e-9);
    const ScanCase cases[] = {
        {"4.1n", 4.1e-9, 3, 1},
        {"6n", 6e-9, 1, 1},
        {"0.11N", 0.11e-9, 4, 1},
        {"1e-3u", 1e-9, 4, 1},
        {"2.5E+2m", 0.25, 6, 1},
        {"-7.7meg", -7.7e6, 4, 3},
        {"5.p", 5e-12, 2, 1},
        {"2mil", 2 * 2.54e-5, 1, 3}, // no power of ten: it multiplies
        {"3.3", 3.3, 3, 0},
        // Too many digits for the exact product: the library reads the shifted text.
        {"1.23456789012345678901234567890u", 1.23456789012345678901234567890e-6, 31, 1},
        {"1e308k", INFINITY, 5, 1},
        {"1e-320f", 0, 6, 1},
        // An exponent beyond int's range still counts.
        {"1e99999999999f", INFINITY, 13, 1},
        {"1e-99999999999k", 0, 14, 1},
    };
    ExpectScans(cases, MilSuffix::Inch, SuffixScaling::Exponent);
}

TEST(PlatformSpiceNumber, SuffixFoundAtTheStartOfText) {
    const struct {
        const char* text;
        MilSuffix mil;
        const char* name; // nullptr: none
    } cases[] = {
        {"MEGohm", MilSuffix::Inch, "meg"}, {"Mil", MilSuffix::Inch, "mil"},
        {"mil", MilSuffix::Milli, "m"},     {"meg", MilSuffix::Milli, "meg"},
        {"ns", MilSuffix::Inch, "n"},       {"a", MilSuffix::Inch, nullptr},
        {"", MilSuffix::Inch, nullptr},     {" k", MilSuffix::Inch, nullptr},
        {"_k", MilSuffix::Inch, nullptr},
    };
    for (const auto& c : cases) {
        const platform::ScaleSuffix* suffix = findScaleSuffix(c.text, c.mil);
        if (!c.name) {
            EXPECT_EQ(suffix, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(suffix, nullptr) << c.text;
        EXPECT_EQ(suffix->name, c.name) << c.text;
    }
}
