/*
 * Tests that the line end mode is detected from a text's first line end, and that saving turns
 * every line end into the chosen mode.
 */
#include "platform/text/LineEnds.h"

#include <gtest/gtest.h>
#include <string>

namespace platform {

namespace {

// A lone \r is not a line end, so "a\rb\n" counts as Unix. Text with no line end takes the second
// argument, which is Dos unless given.
TEST(PlatformLineEnds, ModeOfFirstLineEnd) {
    const struct {
        const char* text;
        int mode;
    } cases[] = {
        {"a\r\nb\nc\n", platform::LineEndDos},
        {"a\nb\r\n", platform::LineEndUnix},
        {"\r\n", platform::LineEndDos},
        {"\n", platform::LineEndUnix},
        {"a\rb\n", platform::LineEndUnix},
        {"no line end", platform::LineEndDos},
        {"", platform::LineEndDos},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::detectLineEndMode(c.text), c.mode) << c.text;
    EXPECT_EQ(platform::detectLineEndMode("x", platform::LineEndUnix), platform::LineEndUnix);
}

// Both \n and \r\n become the target line end while a lone \r is left as it is. The
// 70000-character line checks that a line longer than 65535 characters converts too.
TEST(PlatformLineEnds, SaveConvertsEveryLineEnd) {
    const struct {
        const char* text;
        int mode;
        const char* saved;
    } cases[] = {
        {"a\r\nb\nc", platform::LineEndDos, "a\r\nb\r\nc"},
        {"a\r\nb\nc\n", platform::LineEndUnix, "a\nb\nc\n"},
        {"a\r\nb\r\n", platform::LineEndDos, "a\r\nb\r\n"},
        {"\n\n", platform::LineEndDos, "\r\n\r\n"},
        {"a\rb", platform::LineEndUnix, "a\rb"},
        {"", platform::LineEndDos, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::applyLineEndMode(c.text, c.mode), c.saved) << c.text;
    const std::string longLine(70000, 'x');
    EXPECT_EQ(platform::applyLineEndMode(longLine + "\n", platform::LineEndDos), longLine + "\r\n");
}

} // namespace

} // namespace platform
