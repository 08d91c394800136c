/*
 * Tests the line sources, which split text into lines, and TextWordReader, which splits those
 * lines into words and numbers. Most line checks go through linesOf, so each text is read once
 * from memory through StringLineSource and once from a temporary file through FileLineSource, and
 * both must give the same lines. The reader tests feed a source to TextWordReader and pull words,
 * numbers or whole lines from it. They also check Pending and Rewind, and that NextWord, which
 * returns copies, agrees with NextWordInPlace, which returns views.
 */
#include "graph/core/TextWordReader.h"
#include "graph/core/FileLineSource.h"
#include "tests/graph/StringLineSource.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace graph {

namespace {

std::vector<std::string> linesOfSource(const TextLineSource& source) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; source.GetLine(i, line); ++i)
        lines.push_back(line);
    return lines;
}

// The lines of a text held in memory, checked against the same text read from a file.
std::vector<std::string> linesOf(const std::string& text) {
    const std::vector<std::string> lines = linesOfSource(StringLineSource(text));
    QTemporaryDir dir;
    const std::string path = dir.filePath("text").toStdString();
    // Written in binary mode so no newline translation happens; ByteSize must then equal
    // text.size(), counting a leading BOM and any trailing line end.
    std::ofstream(path, std::ios::binary) << text;
    FileLineSource file;
    EXPECT_TRUE(file.Open(path));
    EXPECT_EQ(linesOfSource(file), lines);
    EXPECT_EQ(file.ByteSize(), text.size());
    return lines;
}

// Only LF and CR+LF end a line, so a lone CR stays inside "a\rb". A final line without a line end
// still counts, and a leading UTF-8 BOM is dropped. Empty text gives no lines. The length-taking
// string constructor keeps the embedded NUL, which must survive into the line.
TEST(GraphTextLines, LogicalLinesWithoutLineEnds) {
    using Lines = std::vector<std::string>;
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\xEF\xBB\xBFx\n", {"x"}},
        {"a\rb\r\n", {"a\rb"}},
        {"", {}},
        {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(c.text), c.lines) << c.text;
}

TEST(GraphTextLines, LongLineIsOneLine) {
    const std::string longLine(100000, 'x');
    const auto lines = linesOf(longLine + "\nnext\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], longLine);
    // Longer than the file reader's buffer, with its CR+LF split across two fills.
    const std::string longer((3 << 20) - 4, 'y');
    EXPECT_EQ(linesOf("a\r\n" + longer + "\r\nb"), (std::vector<std::string>{"a", longer, "b"}));
}

TEST(GraphTextLines, FileLinesInAnyOrder) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("lines").toStdString();
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFzero\none\r\ntwo\n";
    FileLineSource file;
    ASSERT_TRUE(file.Open(path));
    std::string line;
    for (std::size_t index : {2, 0, 1, 1, 0, 3, 2}) {
        const bool exists = index < 3;
        EXPECT_EQ(file.GetLine(index, line), exists) << index;
        if (exists) {
            EXPECT_EQ(line, (std::vector<std::string>{"zero", "one", "two"}[index]));
        }
    }
    // An out-of-range lookup is not a failure of the source.
    EXPECT_FALSE(file.Failed());
    FileLineSource missing;
    EXPECT_FALSE(missing.Open(dir.filePath("missing").toStdString()));
    // A directory path must fail to open, as a missing file does.
    EXPECT_FALSE(missing.Open(dir.path().toStdString()));
}

// Leading blanks go and runs of spaces, tabs and CR become one space. Any line with a word ends in
// exactly one space, and a line of blanks normalises to "".
TEST(GraphTextLines, Normalising) {
    const struct {
        const char* raw;
        const char* normalised;
    } cases[] = {
        {"X", "X "},
        {"  \tNo. Points:\t 3\r", "No. Points: 3 "},
        {"a  b\t\tc   ", "a b c "},
        {" \t \r", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextWordReader::NormaliseLine(c.raw), c.normalised) << '"' << c.raw << '"';
}

// Two numbers may stand together when the second begins with a sign, as in "1.0e+00-2.0e+00". nan
// and inf count only as whole words ("info", "inf1" and "5inf" fail), and hexadecimal is rejected.
TEST(GraphTextLines, StartsWithTwoNumbers) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"1 2", true},         {"\t1.5e3\t-2 text", true},
        {"1", false},          {"1 a", false},
        {"a 1 2", false},      {"nan 1", true},
        {"1 -inf", true},      {"info 1", false},
        {"1 inf1", false},     {"1 0x10", false},
        {"", false},           {"1.0e+00-2.0e+00", true},
        {"1.0e+00-inf", true}, {"5inf", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextWordReader::StartsWithTwoNumbers(c.text), c.expected) << c.text;
}

// NextWord passes over the blank and whitespace-only lines. Rewind then starts again from the
// first line.
TEST(GraphTextLines, WordsAcrossLines) {
    StringLineSource source("first  line\n\n  \t\nsecond\n");
    TextWordReader reader(source);
    std::vector<std::string> words;
    std::string word;
    while (reader.NextWord(word))
        words.push_back(word);
    EXPECT_EQ(words, (std::vector<std::string>{"first", "line", "second"}));

    reader.Rewind();
    // NextTextLine puts the next line, normalised, into Pending, and TakeWord removes its first
    // word. ClearPendingLine empties Pending, so TakeWord fails, but NextWord goes on to the next
    // line.
    ASSERT_TRUE(reader.NextTextLine());
    EXPECT_EQ(reader.Pending(), "first line ");
    ASSERT_TRUE(reader.TakeWord(word));
    EXPECT_EQ(reader.Pending(), "line ");
    reader.ClearPendingLine();
    EXPECT_FALSE(reader.TakeWord(word));
    ASSERT_TRUE(reader.NextWord(word));
    EXPECT_EQ(word, "second");
}

// NextNumberText returns the number's text, not its value.
TEST(GraphTextLines, NextNumberSkipsTextLines) {
    StringLineSource source("1 2 tail\nheading 5\n3\n");
    TextWordReader reader(source);
    std::vector<std::string> numbers;
    std::string text;
    while (reader.NextNumberText(text))
        numbers.push_back(text);
    // "tail" drops the rest of its line; "heading 5" does not begin with a number.
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3"}));
}

// Each word with whether the end of the text may have cut it.
using CutWords = std::vector<std::pair<std::string, bool>>;

// Reads with NextWordInPlace or NextWord, and pairs each word with LastWordCut read right after
// it; a view is turned into a string straight away.
CutWords wordsOf(TextWordReader& reader, bool inPlace) {
    CutWords words;
    std::string word;
    std::string_view view;
    while (inPlace ? reader.NextWordInPlace(view) : reader.NextWord(word))
        words.emplace_back(inPlace ? std::string(view) : word, reader.LastWordCut());
    return words;
}

// Three readers must agree on words and cut flags: copying words from memory, viewing in memory,
// and viewing in a file. The texts cover a vertical tab, a trailing tab, CR+LF, blank lines and a
// last word with no line end.
TEST(GraphTextLines, WordsInPlaceMatchNormalisedWords) {
    const char* texts[] = {"a\tb  c \r\n\n \t\r\nd", "x\r\ny\t", " 1.5e-3\t-2\n\t3", "\v a",
                           "last"};
    for (const char* text : texts) {
        StringLineSource source(text);
        TextWordReader normalised(source);
        const CutWords expected = wordsOf(normalised, false);
        TextWordReader inMemory(source);
        EXPECT_EQ(wordsOf(inMemory, true), expected) << text;

        QTemporaryDir dir;
        const std::string path = dir.filePath("text").toStdString();
        std::ofstream(path, std::ios::binary) << text;
        FileLineSource file;
        ASSERT_TRUE(file.Open(path));
        TextWordReader inFile(file);
        EXPECT_EQ(wordsOf(inFile, true), expected) << text;
    }
}

// GetTextLine reads "next" while Pending still holds the rest of the first line. Pending keeps the
// raw "2  3" with both spaces, and the next NextWordInPlace still yields "2".
TEST(GraphTextLines, PendingWordsInPlaceOutliveTheNextTextLine) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("text").toStdString();
    std::ofstream(path, std::ios::binary) << "1\t2  3\nnext\n";
    FileLineSource file;
    ASSERT_TRUE(file.Open(path));
    TextWordReader reader(file);
    std::string_view word;
    ASSERT_TRUE(reader.NextWordInPlace(word));
    EXPECT_EQ(word, "1");
    std::string line;
    ASSERT_TRUE(reader.GetTextLine(line));
    EXPECT_EQ(line, "next");
    EXPECT_EQ(reader.Pending(), "2  3");
    ASSERT_TRUE(reader.NextWordInPlace(word));
    EXPECT_EQ(word, "2");
}

} // namespace

} // namespace graph
