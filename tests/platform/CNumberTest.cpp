#include "platform/CNumber.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <QString>

#include <clocale>

using platform::formatC;
using platform::parseDecimal;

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

} // namespace
