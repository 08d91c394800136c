/*
 * Tests TextLineReader, which walks a byte text and hands out each line as a view into it. The
 * Lines helper renders a whole read as bracketed lines, with a bar after each line that a line end
 * closed. One string therefore shows both the split and whether the last line was terminated. The
 * cases cover the line-end forms, dropping a final carriage return on request, a leading byte
 * order mark, and where the views point.
 */
#include "platform/text/TextLineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::TextLineReader;

namespace {

// The lines of text, each followed by "|" when a line end closed it.
std::string Lines(std::string_view text,
                  TextLineReader::ByteOrderMark mark = TextLineReader::ByteOrderMark::Skip) {
    // next fills line and returns false once the text is used up; lineEnded is asked right after,
    // so it reports on the line just returned.
    TextLineReader reader(text, mark);
    std::string out;
    std::string_view line;
    while (reader.next(line)) {
        out += "[" + std::string(line) + "]";
        if (reader.lineEnded())
            out += "|";
    }
    return out;
}

// Only \n and \r\n end a line. A lone \r stays in the line, as in "a\rb\n", and of "\r\r\n" only
// the last \r belongs to the line end. An empty text gives no line, and text after the last line
// end gives one line without a bar.
TEST(PlatformTextLineReader, LineEnds) {
    const struct {
        std::string_view text;
        std::string lines;
    } cases[] = {
        {"", ""},
        {"\n", "[]|"},
        {"a", "[a]"},
        {"a\n", "[a]|"},
        {"a\nb", "[a]|[b]"},
        {"a\r\nb\r\n", "[a]|[b]|"},
        {"a\n\nb\n", "[a]|[]|[b]|"},
        {"a\rb\n", "[a\rb]|"},
        {"a\r\r\n", "[a\r]|"},
        {"a\n\r", "[a]|[\r]"},
        {"a\r", "[a\r]"},
        {"\r\n\r\n", "[]|[]|"},
        {"x\r\ny\nz\rw", "[x]|[y]|[z\rw]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(c.text), c.lines) << c.text;
}

// With Drop, exactly one \r at the very end of the text is removed: "a\r\r" keeps its first \r,
// "a\rb" keeps its inner one, and "a\n\r" ends in an empty line.
TEST(PlatformTextLineReader, FinalCarriageReturnDroppedOnRequest) {
    const auto dropped = [](std::string_view text) {
        TextLineReader reader(text, TextLineReader::ByteOrderMark::Skip,
                              TextLineReader::FinalCarriageReturn::Drop);
        std::string out;
        for (std::string_view line; reader.next(line);)
            out += "[" + std::string(line) + "]";
        return out;
    };
    EXPECT_EQ(dropped("a\r"), "[a]");
    EXPECT_EQ(dropped("a\r\nb\r"), "[a][b]");
    EXPECT_EQ(dropped("a\r\r"), "[a\r]");
    EXPECT_EQ(dropped("a\n\r"), "[a][]");
    EXPECT_EQ(dropped("a\rb"), "[a\rb]");
}

// Skip removes the mark once and only when it is whole at the very start. A second mark, a cut-off
// mark or a mark later in the text stays in the line, and Keep leaves even the leading one. A text
// made only of the mark yields no line.
TEST(PlatformTextLineReader, ByteOrderMarks) {
    using Mark = TextLineReader::ByteOrderMark;
    const struct {
        std::string_view text;
        Mark mark;
        std::string lines;
    } cases[] = {
        {"\xEF\xBB\xBF", Mark::Skip, ""},
        {"\xEF\xBB\xBF"
         "a\r\n",
         Mark::Skip, "[a]|"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "a",
         Mark::Skip,
         "[\xEF\xBB\xBF"
         "a]"},
        {"\xEF\xBB"
         "a",
         Mark::Skip,
         "[\xEF\xBB"
         "a]"},
        {"a\xEF\xBB\xBF", Mark::Skip, "[a\xEF\xBB\xBF]"},
        {"\xEF\xBB\xBF"
         "a",
         Mark::Keep,
         "[\xEF\xBB\xBF"
         "a]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(c.text, c.mark), c.lines) << c.text;
}

// The views share the text's storage rather than holding their own, so the text must outlive them;
// "two" starts at offset 5, after three letters and two line-end bytes.
TEST(PlatformTextLineReader, LinesPointIntoTheText) {
    const std::string text = "one\r\ntwo";
    TextLineReader reader(text);
    std::string_view line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line.data(), text.data());
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line.data(), text.data() + 5);
    EXPECT_FALSE(reader.next(line));
}

} // namespace
