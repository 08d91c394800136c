/*
 * Checks the number helpers against fixed cases: readDecimalPrefix reads a leading decimal number
 * and reports how many characters it took, readPlainNumber judges a whole text as one number with
 * an optional scale or unit, formatG is compared with printf's %g, and readPlainParameterNumber
 * reads parameter numbers, hexadecimal ones included. Each table pairs a text with its expected
 * verdict and value.
 */
#include "tests/netlist/PostprocTestSupport.h"

#include "netlist/postproc/PostprocNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using netlist::formatG;
using netlist::readDecimalPrefix;
using netlist::readPlainNumber;

// A prefix is plain decimal only: "1u" stops before the suffix, "0x10" yields just the "0" (one
// character), "1e+" gives back its dangling exponent, and "nan", "inf" or a lone "-" consume
// nothing.
TEST(PostprocNumbers, DecimalPrefixesOnly) {
    struct Case {
        const char* text;
        double value;
        qsizetype consumed;
    };
    const Case cases[] = {
        {"1.8e-07", 1.8e-07, 7},
        {"  -2.5", -2.5, 6},
        {"+3", 3, 2},
        {"1u", 1, 1},
        {"5.", 5, 2},
        {".5", 0.5, 2},
        {"1e", 1, 1},
        {"1e+", 1, 1},
        {"2E-3x", 2e-3, 4},
        {"abc", 0, 0},
        {"", 0, 0},
        {"-", 0, 0},
        {"nan", 0, 0},
        {"inf", 0, 0},
        {"0x10", 0, 1},
        {"1e-999", 0, 6},
    };
    for (const Case& c : cases) {
        // Starting at -1 makes a reader that never writes the count fail the check.
        qsizetype consumed = -1;
        EXPECT_EQ(readDecimalPrefix(QString::fromUtf8(c.text), &consumed), c.value) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
    }
    // Overflow gives infinity, while "1e-999" above underflows to 0 yet still consumes all six
    // characters.
    EXPECT_TRUE(std::isinf(readDecimalPrefix(u"1e999")));
}

TEST(PostprocNumbers, PlainNumbersNeedNoScaling) {
    struct Case {
        const char* text;
        bool plain;
        double value;
    };
    const Case cases[] = {
        {"1.986196", true, 1.986196},
        {".6322", true, 0.6322},
        {"-0.1", true, -0.1},
        {"1.0v", true, 1},
        {"4.1e-9", true, 4.1e-9},
        {"2u", true, 2e-6},
        {"1meg", true, 1e6},
        {"1mA", true, 1e-3},
        {"3.3.0", false, 0},
        {"vdd", false, 0},
        {" 1", false, 0},
        {"1+1", false, 0},
        {"1e999", false, 0},
        {"", false, 0},
        // An exponent beyond int's range was dropped: these read as 1e-15 and 1e3.
        {"1e99999999999f", false, 0},
        {"1e-99999999999k", true, 0},
    };
    for (const Case& c : cases) {
        // The value is compared only for plain cases, so refused texts may leave it as they like.
        double value = -1;
        EXPECT_EQ(readPlainNumber(QString::fromUtf8(c.text), &value), c.plain) << c.text;
        if (c.plain) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(PostprocNumbers, GFormatMatchesPrintf) {
    for (const double value : {0.0, 49.0, 1e-07, 0.0125, 2e-06, 1.23456789, 123456.0, 1234567.0,
                               -0.5, 1e-05, 2001000.0, 0.6000000000000001}) {
        // %g keeps six significant digits, so 1234567 prints as 1.23457e+06 and 0.6000000000000001
        // as 0.6.
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g", value);
        EXPECT_EQ(formatG(value), QString::fromLatin1(expected)) << expected;
    }
}

// Numbers in parameter expressions as ngspice reads them (each checked against ngspice -b).
TEST(PostprocNumbers, ParameterNumbersReadAsTheSimulatorReadsThem) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    // Unlike readDecimalPrefix, "0x10" reads whole here as 16, and unlike readPlainNumber an
    // overflowing "1e400" is refused outright.
    const Case cases[] = {
        {"4.1n", true, 4.1 * 1e-9}, // the scale multiplies: not 4.1e-9
        {"0.11n", true, 0.11 * 1e-9},
        {"1mil", true, 1e-3}, // milli, not 2.54e-5
        {"1MEGohm", true, 1e6},
        {"1e-3meg", true, 1e-3 * 1e6},
        {"10uF", true, 10 * 1e-6},
        {"5V", true, 5},
        {"1x", true, 1},
        {"1e3e", true, 1000},
        {"1k_", true, 1000},
        {"1e", true, 1},
        {".5", true, 0.5},
        {"0x10", true, 16},
        {"0X1p-2", true, 0.25},
        {"-3.83e-2", true, -3.83e-2}, // a sign before a plain number
        {"+2", true, 2},
        {"1k5", false, 0},
        {"1e3.5", false, 0},
        {"1.2.3", false, 0},
        {"0x", false, 0},
        {"0xg", false, 0},
        {"0x1g", false, 0},
        {"1e400", false, 0},
        {".", false, 0},
        {"k", false, 0},
        {"1 k", false, 0},
    };
    for (const Case& c : cases) {
        double value = 0.0;
        EXPECT_EQ(netlist::readPlainParameterNumber(QString::fromUtf8(c.text), &value), c.read)
            << c.text;
        if (c.read) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}
