/*
 * Checks how CWordList cuts a line into words and reads integers, points and option values from
 * those words. The two local helpers send each input through the stateful path (SetText,
 * SplitWords, GetWord) and through the static SplitViews path, so every table row asserts that
 * both paths give the same words. The tables cover whitespace, brace groups in Braces::Drop and
 * Braces::Keep modes, text cut at a NUL, integer clamping and the coordinate limit. Later tests
 * show that SetText alone leaves the count at zero, so SplitWords must run before any word is
 * read.
 */
#include "tests/model/ModelFixtures.h"

#include "model/CWordList.h"

#include <gtest/gtest.h>

namespace model {

namespace {

// Builds the list through the owning object. The text has to be set and split first, and words are
// then read by index from 0 up to GetCount.
QStringList Split(const QString& text, CWordList::Braces braces = CWordList::Braces::Drop) {
    CWordList list;
    list.SetText(text);
    list.SplitWords(braces);
    QStringList words;
    for (int i = 0; i < list.GetCount(); ++i)
        words << list.GetWord(i);
    return words;
}

// Runs the static splitter, which fills normal and views. Each view is copied with toString, so
// the returned list keeps its own strings after normal and views go out of scope.
QStringList SplitViews(const QString& text, CWordList::Braces braces = CWordList::Braces::Drop) {
    QString normal;
    CWordList::WordViews views;
    CWordList::SplitViews(text, normal, views, braces);
    QStringList words;
    for (QStringView view : views)
        words << view.toString();
    return words;
}

} // namespace

// The rows show that only space, tab and newline separate words, so "a\r\nb" keeps the carriage
// return in "a\r". Inside a group, tabs and newlines become single spaces. A brace opens a group
// only at the start of a word, so "a{b c}" splits at the space. Input ends at the first NUL.
TEST(ModelWordList, SplitsWordsAndBraceGroups) {
    const struct {
        QString text;
        QStringList words;
    } cases[] = {
        {"", {}},
        {" \t\n  ", {}},
        {"Schema Line {0 0} {10 20}", {"Schema", "Line", "0 0", "10 20"}},
        {"a\tb\nc", {"a", "b", "c"}},
        {"a\r\nb", {"a\r", "b"}},
        {"  lead   trail  ", {"lead", "trail"}},
        // The character right behind a closing brace is dropped.
        {"{x y}z w", {"x y", "w"}},
        // An unclosed brace runs to the end and loses its first and last character.
        {"p {a b", {"p", "a "}},
        {"{}", {""}},
        {"a {} b", {"a", "", "b"}},
        {"{a {b c}} d", {"a {b c}", "d"}},
        {"a{b c}", {"a{b", "c}"}},
        {"{", {"{"}},
        {"{x}", {"x"}},
        {"{a\tb\nc} d", {"a b c", "d"}},
        {QString("ab") + QChar(0) + "cd", {"ab"}},
    };
    // Each row is checked on both paths, and the input is streamed into the failure message so a
    // failing row can be identified.
    for (const auto& c : cases) {
        EXPECT_EQ(Split(c.text), c.words) << c.text.toStdString();
        EXPECT_EQ(SplitViews(c.text), c.words) << "as views: " << c.text.toStdString();
    }
}

// Keep mode groups words exactly as Drop mode does but leaves the braces in the word. It also
// keeps the character after a closing brace ("{x y}z") and the whole tail of an unclosed group
// ("{a b"), both of which Drop mode cuts.
TEST(ModelWordList, NetlistLinesKeepTheirBraces) {
    // A netlist line lost the outer braces of its values: ".tran 1p {t}" became ".tran 1p t".
    const struct {
        QString text;
        QStringList words;
    } cases[] = {
        {".tran 1p {t} {t / 2}", {".tran", "1p", "{t}", "{t / 2}"}},
        {"{x y}z w", {"{x y}z", "w"}},
        {"p {a b", {"p", "{a b"}},
        {"a {} b", {"a", "{}", "b"}},
        {"{a {b c}} d", {"{a {b c}}", "d"}},
        {"W={a b}", {"W={a", "b}"}},
        {"{", {"{"}},
        {"{a\tb\nc} d", {"{a b c}", "d"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Split(c.text, CWordList::Braces::Keep), c.words) << c.text.toStdString();
        EXPECT_EQ(SplitViews(c.text, CWordList::Braces::Keep), c.words)
            << "as views: " << c.text.toStdString();
    }
}

// An index outside the list gives an empty QString, both on an empty list (index 0) and one past
// the end (index 2 of two words).
TEST(ModelWordList, CountAndWordsOutsideTheList) {
    CWordList list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetWord(0), QString());
    list.SetText("one two");
    EXPECT_EQ(list.GetCount(), 0) << "setting the text does not split";
    list.SplitWords();
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetWord(2), QString());
}

// SetText cuts the stored text at the first NUL, so GetText returns only "ab".
TEST(ModelWordList, SetTextStopsAtNul) {
    CWordList list;
    list.SetText(QString("ab") + QChar(0) + "cd");
    EXPECT_EQ(list.GetText(), "ab");
}

// Only the first match is replaced, and the return value reports whether a match was found. An
// empty pattern matches at position 0, so "<" is put in front of the text.
TEST(ModelWordList, ReplaceFirst) {
    CWordList list;
    list.SetText("$A and $A");
    EXPECT_TRUE(list.ReplaceFirst("$A", "x"));
    EXPECT_EQ(list.GetText(), "x and $A");
    EXPECT_FALSE(list.ReplaceFirst("$B", "y"));
    EXPECT_EQ(list.GetText(), "x and $A");
    EXPECT_TRUE(list.ReplaceFirst("", "<"));
    EXPECT_EQ(list.GetText(), "<x and $A");
}

// Word indices here are: 0 "12", 1 "-7", 2 "+3", 3 "5 -6", 4 "x9", 5 "4", 6 "8x", 7 "", 8
// "99999999999", 9 " 3 4". A leading sign is accepted and trailing letters are ignored ("8x" gives
// 8). A word that starts with a letter, an empty word or an index past the end (20) gives 0, and
// an overflow clamps to 2147483647.
TEST(ModelWordList, TokensToNumbersAndPoints) {
    CWordList list;
    list.SetText("12 -7 +3 {5 -6} x9 {4} 8x {} 99999999999 { 3 4}");
    list.SplitWords();
    const struct {
        int word;
        int value;
    } ints[] = {{0, 12}, {1, -7}, {2, 3}, {4, 0}, {6, 8}, {7, 0}, {8, 2147483647}, {20, 0}};
    for (const auto& c : ints)
        EXPECT_EQ(list.TokenToInt(c.word), c.value) << c.word;
    EXPECT_EQ(list.TokenToPoint(3), QPoint(5, -6));
    EXPECT_EQ(list.TokenToPoint(5), QPoint(4, 0));
    EXPECT_EQ(list.TokenToPoint(7), QPoint(0, 0));
    EXPECT_EQ(list.TokenToPoint(9), QPoint(3, 4));
    // ParseInt skips leading whitespace and stops at the first non-digit. An overflow below the
    // int range clamps to the int minimum.
    EXPECT_EQ(CWordList::ParseInt("  \t-42abc"), -42);
    EXPECT_EQ(CWordList::ParseInt("-99999999999"), -2147483647 - 1);

    // Coordinates near the int limits used to overflow in the sums and differences of the cell.
    const int limit = CWordList::kCoordinateLimit;
    // Each coordinate is clamped to plus or minus kCoordinateLimit. The rows fix the limit at
    // 536870912: that value and anything larger map to the limit, while -536870911 equals -limit +
    // 1 and passes through unchanged.
    const struct {
        const char* text;
        QPoint point;
    } points[] = {
        {"2147483647 -2147483648", {limit, -limit}},
        {"536870912 -536870912", {limit, -limit}},
        {"536870913 99999999999", {limit, limit}},
        {"-536870911 123", {-limit + 1, 123}},
    };
    for (const auto& c : points)
        EXPECT_EQ(CWordList::ParsePoint(c.text), c.point) << c.text;
}

// ParsePoint takes the integer value of the first two words. A braced word is read from its inside
// ("{1 2}" gives 1), and a word whose inside starts with a brace gives 0. The unclosed "{8" loses
// its first and last character, so it is empty and gives 0. Unlike the option scan, an empty first
// word ("{}") does not stop the second word from being read.
TEST(ModelWordList, PointsReadTheirFirstTwoWords) {
    const struct {
        QString text;
        QPoint point;
    } cases[] = {
        {"10 20", {10, 20}},
        {"  \t10\n\n-20 30", {10, -20}},
        {"7", {7, 0}},
        {"", {0, 0}},
        {"{1 2} 3", {1, 3}},
        {"{{4} 5} {6\t7}", {0, 6}},
        {"{8", {0, 0}},
        {"9x 10", {9, 10}},
        {QString("11 ") + QChar(0) + " 12", {11, 0}},
        {"{} 13", {0, 13}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CWordList::ParsePoint(c.text), c.point) << c.text.toStdString();
}

// GetOptionValue returns the word after the option name. OptionToPoint reads that word as a point
// and gives (0, 0) when the option is absent.
TEST(ModelWordList, OptionValues) {
    CWordList list;
    list.SetText("Icon -name X1 -origin {0 5}");
    list.SplitWords();
    EXPECT_EQ(list.GetOptionValue("-name"), "X1");
    EXPECT_EQ(list.OptionToPoint("-origin"), QPoint(0, 5));
    EXPECT_EQ(list.OptionToPoint("-absent"), QPoint(0, 0));

    // An option name in the last word has no value word after it, so the result is empty.
    list.SetText("Icon X1 -name");
    list.SplitWords();
    EXPECT_EQ(list.GetOptionValue("-name"), QString());

    // The scan stops at the first empty word.
    list.SetText("Icon {} -name X1");
    list.SplitWords();
    EXPECT_EQ(list.GetOptionValue("-name"), QString());

    // The views of a line give the same values, and the empty word past the last one.
    for (const QString text :
         {"Icon -name X1 -origin {0 5}", "Icon X1 -name", "Icon {} -name X1"}) {
        list.SetText(text);
        list.SplitWords();
        // LineWords is built from the raw text, and its OptionValue must agree with the list for
        // all three lines. Word(Count()) shows that an index one past the end gives an empty view.
        const LineWords words(text);
        EXPECT_EQ(words.OptionValue(u"-name").toString(), list.GetOptionValue("-name"))
            << text.toStdString();
        EXPECT_EQ(words.Word(words.Count()).toString(), QString());
    }
}

// AppendPoint adds "{x y} " with a trailing space to the stored text and returns only the piece it
// added.
TEST(ModelWordList, AppendPoint) {
    CWordList list;
    list.SetText("Schema Wire ");
    EXPECT_EQ(list.AppendPoint(-5, 10), "{-5 10} ");
    EXPECT_EQ(list.GetText(), "Schema Wire {-5 10} ");
}

} // namespace model
