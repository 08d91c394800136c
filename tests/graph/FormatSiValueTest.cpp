/*
 * Checks that FormatSiValue gives three significant digits with an SI prefix, a leading space in
 * place of a sign for non-negative values, and an empty label for non-finite values. It also
 * checks that the result is the same under a decimal-comma C locale.
 */
#include "graph/core/FormatSiValue.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace graph {

namespace {

// Shared, so the plain test and the comma-locale test check exactly the same table.
void expectLabels() {
    // 999.5 rounds up to " 1000" without moving on to K, and 1e-16 is below the smallest prefix
    // shown, so it prints as " 0.00".
    const std::pair<double, const char*> cases[] = {
        {0.0015, " 1.50m"}, {2.5e-7, " 250n"}, {-12345, "-12.3K"}, {10, " 10.0"},
        {0, " 0.00"},       {2e-15, " 2.00a"}, {999.5, " 1000"},   {1, " 1.00"},
        {1.5e12, " 1.50T"}, {3e9, " 3.00G"},   {-4.2e6, "-4.20M"}, {1e-12, " 1.00p"},
        {1e-16, " 0.00"},   {0.4, " 400m"},    {-0.2, "-200m"},    {123456, " 123K"},
    };
    for (const auto& [value, label] : cases)
        EXPECT_EQ(FormatSiValue(value), label) << value;
}

TEST(GraphViewFormatSiValue, ScalesToPrefixWithThreeDigits) {
    expectLabels();
}

TEST(GraphViewFormatSiValue, IgnoresDecimalCommaLocale) {
    DecimalCommaLocale comma;
    // The test is skipped rather than failed on systems that have no comma locale installed.
    if (!comma.active())
        GTEST_SKIP() << DecimalCommaLocale::missingNote;
    expectLabels();
}

TEST(GraphViewFormatSiValue, NonFiniteValuesGiveNoLabel) {
    EXPECT_EQ(FormatSiValue(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(FormatSiValue(std::numeric_limits<double>::quiet_NaN()), "");
}

} // namespace

} // namespace graph
