/*
 * Checks the two line-end helpers against tables of texts. DetectLineEndMode takes the mode from
 * the first line end it meets, and ApplyLineEndMode rewrites every line end to one mode.
 */
#include "graph/core/LineEnds.h"

#include <gtest/gtest.h>
#include <string>

namespace graph {

namespace {

TEST(GraphLineEnds, ModeOfFirstLineEnd) {
    const struct {
        const char* text;
        int mode;
    } cases[] = {
        {"a\r\nb\nc\n", graph::LineEndDos},
        {"a\nb\r\n", graph::LineEndUnix},
        {"\r\n", graph::LineEndDos},
        {"\n", graph::LineEndUnix},
        {"a\rb\n", graph::LineEndUnix},
        {"no line end", graph::LineEndDos},
        {"", graph::LineEndDos},
    };
    // A lone CR is no line end, so "a\rb\n" is judged by its LF and gives Unix; a text without any
    // LF gets DOS.
    for (const auto& c : cases)
        EXPECT_EQ(graph::DetectLineEndMode(c.text), c.mode) << c.text;
    // The second argument is the mode returned when the text has no line end, so "x" gives back
    // Unix.
    EXPECT_EQ(graph::DetectLineEndMode("x", graph::LineEndUnix), graph::LineEndUnix);
}

TEST(GraphLineEnds, SaveConvertsEveryLineEnd) {
    const struct {
        const char* text;
        int mode;
        const char* saved;
    } cases[] = {
        {"a\r\nb\nc", graph::LineEndDos, "a\r\nb\r\nc"},
        {"a\r\nb\nc\n", graph::LineEndUnix, "a\nb\nc\n"},
        {"a\r\nb\r\n", graph::LineEndDos, "a\r\nb\r\n"},
        {"\n\n", graph::LineEndDos, "\r\n\r\n"},
        {"a\rb", graph::LineEndUnix, "a\rb"},
        {"", graph::LineEndDos, ""},
    };
    // LF and CRLF both become the chosen end, while a lone CR stays as it is.
    for (const auto& c : cases)
        EXPECT_EQ(graph::ApplyLineEndMode(c.text, c.mode), c.saved) << c.text;
    // 70000 bytes is more than a 16-bit length can hold, and the one LF must still become CRLF.
    const std::string longLine(70000, 'x');
    EXPECT_EQ(graph::ApplyLineEndMode(longLine + "\n", graph::LineEndDos), longLine + "\r\n");
}

} // namespace

} // namespace graph
