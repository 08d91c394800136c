/*
 * Tests the free functions that move a TextPosition through a TextBuffer, find the word around a
 * position, and measure how far typed text overwrites. Each case fills a fresh buffer from UTF-8
 * with SetText and compares line and column. Columns count UTF-16 units, so a character outside
 * the basic plane spans two, as the surrogate-pair cases show.
 */
#include "platform/core/TextMotion.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

using Motion = std::function<TextPosition(const TextBuffer&, TextPosition)>;

// One motion row: a label for the failure trace, the text, the motion to apply, the start position
// and the expected {line, column}.
struct MotionCase {
    const char* name;
    const char* text;
    Motion motion;
    TextPosition from;
    TextPosition expected;
};

// Wrapping the four motions in std::function lets one table hold all of them, since each takes a
// buffer and a start and returns the new position.
const Motion kNextCharacter = &NextCharacter;
const Motion kPreviousCharacter = &PreviousCharacter;
const Motion kNextWord = &NextWord;
const Motion kPreviousWord = &PreviousWord;

TEST(TextMotion, MovesByCharacterAndWord) {
    // A step past the last character or before the first leaves the position unchanged, while a
    // line end counts as one step: from {0, 2} in "ab\ncd" the next character is {1, 0}. Words are
    // runs of letters, digits and underscores, and a run of marks such as ".," is a stop of its
    // own. NextWord also skips the spaces after a word, so from {0, 1} in "one  two" it lands on
    // {0, 5}.
    const MotionCase cases[] = {
        {"next character", "ab", kNextCharacter, {0, 0}, {0, 1}},
        {"next character over line end", "ab\ncd", kNextCharacter, {0, 2}, {1, 0}},
        {"next character at text end stays", "ab\ncd", kNextCharacter, {1, 2}, {1, 2}},
        {"next over a surrogate pair", "a\U0001F600b", kNextCharacter, {0, 1}, {0, 3}},
        {"previous character", "ab", kPreviousCharacter, {0, 2}, {0, 1}},
        {"previous character over line start", "abc\nd", kPreviousCharacter, {1, 0}, {0, 3}},
        {"previous character at text start stays", "ab", kPreviousCharacter, {0, 0}, {0, 0}},
        {"previous over a surrogate pair", "a\U0001F600b", kPreviousCharacter, {0, 3}, {0, 1}},
        {"next word skips the word and its spaces", "one  two", kNextWord, {0, 1}, {0, 5}},
        {"next word stops where marks begin", "ab.,cd", kNextWord, {0, 0}, {0, 2}},
        {"next word over a run of marks", "ab.,cd", kNextWord, {0, 2}, {0, 4}},
        {"next word from spaces", "a   b", kNextWord, {0, 1}, {0, 4}},
        {"next word takes underscores and digits", "a_1 b", kNextWord, {0, 0}, {0, 4}},
        {"next word over line end", "ab\ncd", kNextWord, {0, 2}, {1, 0}},
        {"previous word to the word's start", "one two", kPreviousWord, {0, 6}, {0, 4}},
        {"previous word back over spaces", "one  two", kPreviousWord, {0, 5}, {0, 0}},
        {"previous word over a run of marks", "ab.,cd", kPreviousWord, {0, 4}, {0, 2}},
        {"previous word over line start", "ab\ncd", kPreviousWord, {1, 0}, {0, 2}},
        {"previous word at text start stays", "ab", kPreviousWord, {0, 0}, {0, 0}},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextBuffer text;
        text.SetText(QString::fromUtf8(c.text));
        const TextPosition to = c.motion(text, c.from);
        EXPECT_EQ(to.line, c.expected.line);
        EXPECT_EQ(to.column, c.expected.column);
    }
}

// In these cases WordAt returns the run the position touches, preferring the run to its right. At
// column 4 of "one two" that gives 4 to 7; at column 3 of "one  two" it gives the two spaces, 3 to
// 5. At the line end, column 7, it gives the word before, and an empty text gives an empty range.
TEST(TextMotion, FindsTheWordAtAPosition) {
    const struct {
        const char* text;
        TextPosition at;
        qsizetype from, to;
    } cases[] = {
        {"one two", {0, 1}, 0, 3}, {"one two", {0, 4}, 4, 7}, {"one  two", {0, 3}, 3, 5},
        {"ab.,cd", {0, 3}, 2, 4},  {"one two", {0, 7}, 4, 7}, {"", {0, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " at " << c.at.column);
        TextBuffer text;
        text.SetText(QString::fromUtf8(c.text));
        const TextRange word = WordAt(text, c.at);
        EXPECT_EQ(word, (TextRange{{0, c.from}, {0, c.to}}));
    }
}

// OverwrittenEnd gives where the replaced span ends when the typed string overwrites from the
// cursor, one character per typed character. A typed surrogate pair counts as one, and a pair in
// the line is covered whole: "X" over a pair at column 0 ends at column 2. The span never crosses
// the line end, so "XYZ" typed at {0, 1} of "ab\ncd" ends at {0, 2}.
TEST(TextMotion, OverwritesOneCharacterPerTypedOneUpToTheLineEnd) {
    const struct {
        const char* name;
        const char* text;
        TextPosition cursor;
        const char* typed;
        TextPosition end;
    } cases[] = {
        {"one for each typed", "abcd", {0, 1}, "XY", {0, 3}},
        {"none past the line end", "ab\ncd", {0, 1}, "XYZ", {0, 2}},
        {"a typed pair takes one", "abc", {0, 0}, "\U0001F600", {0, 1}},
        {"a pair in the line goes whole", "\U0001F600bc", {0, 0}, "X", {0, 2}},
        {"nothing at the line end", "ab", {0, 2}, "X", {0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextBuffer text;
        text.SetText(QString::fromUtf8(c.text));
        const TextPosition end = OverwrittenEnd(text, c.cursor, QString::fromUtf8(c.typed));
        EXPECT_EQ(end.line, c.end.line);
        EXPECT_EQ(end.column, c.end.column);
    }
}

} // namespace
