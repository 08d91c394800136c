/*
 * Tests parseNonFiniteWord, which accepts only the infinity and NaN words of the C library and
 * returns an empty optional for any other text.
 */
#include "platform/text/NonFiniteWord.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::parseNonFiniteWord;

// A sign is allowed, case is ignored, and both inf and infinity count. NaN may carry a closed
// parenthesised tail. Partial words, doubled signs, trailing blanks and ordinary numbers are
// refused.
TEST(PlatformNonFiniteWord, WordsOfTheCLibrary) {
    const double inf = INFINITY;
    const struct {
        const char* word;
        double value;
    } infinite[] = {{"inf", inf}, {"-inf", -inf}, {"+INF", inf}, {"Infinity", inf}};
    for (const auto& c : infinite)
        EXPECT_EQ(parseNonFiniteWord(c.word), c.value) << c.word;
    for (const char* word : {"nan", "-nan", "NaN", "nan(ind)", "-NAN(0x7ff8)"}) {
        const auto value = parseNonFiniteWord(word);
        ASSERT_TRUE(value) << word;
        EXPECT_TRUE(std::isnan(*value)) << word;
    }
    for (const char* word :
         {"", "-", "in", "info", "nand_out", "nan(", "nanx)", "1.5", "--inf", "inf ", "infinit"})
        EXPECT_FALSE(parseNonFiniteWord(word)) << '"' << word << '"';
}
