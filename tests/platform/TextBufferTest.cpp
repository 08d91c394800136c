/*
 * Tests TextBuffer through its public calls only. A replay harness runs scripted edits, undos,
 * redos, saves and groups, and renders each state as one string, so each case compares one
 * expected string per call. Other tests cover line splitting by SetText and LoadUtf8, memory held
 * after large loads (read through glibc's mallinfo2), random edits checked against a plain QString
 * history, Find, signal order, ReplaceAll as a single undo step, per-line line ends and the
 * line-index work counter. Every test builds its own buffers, so no state passes between tests.
 */
#include "platform/core/TextBuffer.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <malloc.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using platform::TextBuffer;
using platform::TextPosition;
using platform::TextRange;

namespace textbuffer_test {
namespace {

// Renders a position as "line:column", the form the expected strings use; {1, 3} gives "1:3".
QString Show(TextPosition p) {
    return QStringLiteral("%1:%2").arg(p.line).arg(p.column);
}

// A missing range prints "none", which is what Undo or Redo give when there is nothing left to do.
QString Show(std::optional<TextRange> r) {
    return r ? Show(r->from) + u'-' + Show(r->to) : QStringLiteral("none");
}

// One call on the buffer; Type and Overtype are keys (Overtype replaces one character).
struct Op {
    // Begin and End map to BeginGroup and EndGroup, and Save maps to SetModified(false); only
    // Replace, Type, Overtype, Undo and Redo produce a result string.
    enum Kind { Replace, Type, Overtype, Undo, Redo, Save, Begin, End } kind;
    // The ends of the replaced range. For Type both ends are equal; for Overtype b is one column
    // after a.
    TextPosition a{}, b{};
    QString text{};
};

// A plain Replace from (l1, c1) to (l2, c2), recorded as an ordinary edit rather than as typing.
Op R(qsizetype l1, qsizetype c1, qsizetype l2, qsizetype c2, const char* text) {
    return {Op::Replace, {l1, c1}, {l2, c2}, QString::fromUtf8(text)};
}
// An insertion at an empty range, passed as Typing so that adjacent keys can merge into one undo
// step.
Op T(qsizetype l, qsizetype c, const char* text) {
    return {Op::Type, {l, c}, {l, c}, QString::fromUtf8(text)};
}
// A one-character range starting at the cursor, passed as Typing, so the typed text takes the
// place of the character under it.
Op O(qsizetype l, qsizetype c, const char* text) {
    return {Op::Overtype, {l, c}, {l, c + 1}, QString::fromUtf8(text)};
}
// These carry only a kind; their positions are zero and their text is empty, and Replay never
// reads them.
const Op U{Op::Undo}, Re{Op::Redo}, Save{Op::Save}, Begin{Op::Begin}, End{Op::End};

// After each call: the text (LF shown as '|'), what the call returned, and '*' when modified.
std::vector<std::string> Replay(const char* initial, const std::vector<Op>& ops) {
    TextBuffer buffer;
    // SetText leaves no undo history and no modified flag, so the first expected string never
    // carries '*' before an edit.
    buffer.SetText(QString::fromUtf8(initial));
    std::vector<std::string> out;
    for (const Op& op : ops) {
        // Stays empty for Save, Begin and End, so their entries show only the text and the flag.
        QString result;
        switch (op.kind) {
        case Op::Replace:
            result = Show(buffer.Replace(op.a, op.b, op.text));
            break;
        case Op::Type:
        case Op::Overtype:
            // Type and Overtype share this call and differ only in the range built by T and O.
            result = Show(buffer.Replace(op.a, op.b, op.text, TextBuffer::EditKind::Typing));
            break;
        case Op::Undo:
            result = Show(buffer.Undo());
            break;
        case Op::Redo:
            result = Show(buffer.Redo());
            break;
        case Op::Save:
            buffer.SetModified(false);
            break;
        case Op::Begin:
            buffer.BeginGroup();
            break;
        case Op::End:
            buffer.EndGroup();
            break;
        }
        // Checked after every call: CharacterCount is the length of Text, and LineCount is one
        // more than the number of LFs, so an empty text still has one line.
        const QString text = buffer.Text();
        EXPECT_EQ(buffer.CharacterCount(), text.size()) << text.toStdString();
        EXPECT_EQ(buffer.LineCount(), text.count(u'\n') + 1) << text.toStdString();
        // LF is shown as '|' so that every state stays on one line; "ab\ncd" appears as "ab|cd".
        QStringList shown{QString(text).replace(u'\n', u'|')};
        if (!result.isEmpty())
            shown << result;
        if (buffer.IsModified())
            shown << QStringLiteral("*");
        // An empty text leaves a leading space before the result, as in " 0:0-0:0".
        out.push_back(shown.join(u' ').toStdString());
    }
    return out;
}

// Replace returns where the inserted text ends, and Undo or Redo return the range of the text they
// put back. For example, replacing 0:1-2:2 of "one\ntwo\nthree" with "X\nY" returns 1:1, its undo
// returns 0:1-2:2, and its redo returns 0:1-1:1.
TEST(PlatformTextBuffer, EditsUndoAndRedo) {
    const struct {
        const char* name;
        const char* initial;
        std::vector<Op> ops;
        std::vector<std::string> after;
    } cases[] = {
        {"typed characters undo together",
         "",
         {T(0, 0, "a"), T(0, 1, "b"), T(0, 2, "c"), U, Re},
         {"a 0:1 *", "ab 0:2 *", "abc 0:3 *", " 0:0-0:0", "abc 0:0-0:3 *"}},
        {"a jump ends the typing step",
         "",
         {T(0, 0, "a"), T(0, 1, "b"), T(0, 0, "x"), U, U, U},
         {"a 0:1 *", "ab 0:2 *", "xab 0:1 *", "ab 0:0-0:0 *", " 0:0-0:0", " none"}},
        {"a line break ends the typing step",
         "ab",
         {T(0, 2, "c"), T(0, 3, "\n"), T(1, 0, "d"), U, U, U},
         {"abc 0:3 *", "abc| 1:0 *", "abc|d 1:1 *", "abc| 1:0-1:0 *", "abc 0:3-0:3 *",
          "ab 0:2-0:2"}},
        {"overtyping undoes to the old characters",
         "abcd",
         {O(0, 0, "x"), O(0, 1, "y"), U, Re},
         {"xbcd 0:1 *", "xycd 0:2 *", "abcd 0:0-0:2", "xycd 0:0-0:2 *"}},
        {"a replace across lines",
         "one\ntwo\nthree",
         {R(0, 1, 2, 2, "X\nY"), U, Re},
         {"oX|Yree 1:1 *", "one|two|three 0:1-2:2", "oX|Yree 0:1-1:1 *"}},
        {"joining and splitting lines",
         "ab\ncd",
         {R(0, 2, 1, 0, ""), R(0, 1, 0, 1, "\n\n"), U, U},
         {"abcd 0:2 *", "a||bcd 2:0 *", "abcd 0:1-0:1 *", "ab|cd 0:2-1:0"}},
        {"a group undoes as one step",
         "a b a",
         {Begin, R(0, 0, 0, 1, "xyz"), R(0, 6, 0, 7, "xyz"), End, U, Re},
         {"a b a", "xyz b a 0:3 *", "xyz b xyz 0:9 *", "xyz b xyz *", "a b a 0:0-0:5",
          "xyz b xyz 0:0-0:9 *"}},
        {"nested groups count",
         "abc",
         {Begin, Begin, R(0, 0, 0, 1, "x"), End, R(0, 1, 0, 2, "y"), End, R(0, 2, 0, 3, "z"), U, U},
         {"abc", "abc", "xbc 0:1 *", "xbc *", "xyc 0:2 *", "xyc *", "xyz 0:3 *", "xyc 0:2-0:3 *",
          "abc 0:0-0:2"}},
        {"undo back to the saved text clears the modified flag",
         "ab",
         {T(0, 2, "c"), Save, T(0, 3, "d"), U, U, Re},
         {"abc 0:3 *", "abc", "abcd 0:4 *", "abc 0:3-0:3", "ab 0:2-0:2 *", "abc 0:2-0:3"}},
        {"an edit after undoing past the saved text loses it",
         "ab",
         {R(0, 2, 0, 2, "c"), Save, U, R(0, 0, 0, 0, "x"), U, Re, Re},
         {"abc 0:3 *", "abc", "ab 0:2-0:2 *", "xab 0:1 *", "ab 0:0-0:0 *", "xab 0:0-0:1 *",
          "xab none *"}},
        {"nothing removed and nothing inserted is no edit",
         "ab",
         {R(0, 1, 0, 1, ""), U},
         {"ab 0:1", "ab none"}},
        {"positions out of range are brought into it",
         "ab\ncd",
         {R(7, 9, 5, 9, "x"), R(-1, -4, 0, 1, ""), U},
         {"ab|cdx 1:3 *", "b|cdx 0:0 *", "ab|cdx 0:0-0:1 *"}},
        {"a replace given back to front",
         "abcd",
         {R(0, 3, 0, 1, "-"), U},
         {"a-d 0:2 *", "abcd 0:1-0:3"}},
    };
    // The case name goes into the failure message, because every case runs inside this one test.
    for (const auto& c : cases)
        EXPECT_EQ(Replay(c.initial, c.ops), c.after) << c.name;
}

// Only LF splits lines here: a CR, alone or before an LF, stays a character of its line.
TEST(PlatformTextBuffer, SetTextSplitsAtLineFeeds) {
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\n", {"a", ""}},
        {"\n\n", {"", "", ""}},
        {"a\r\nb\rc", {"a\r", "b\rc"}},
        {"\xE6\x8C\xBF\xE5\x85\xA5\nx", {QString::fromUtf8("\xE6\x8C\xBF\xE5\x85\xA5"), "x"}},
    };
    for (const auto& c : cases) {
        TextBuffer buffer;
        // The buffer first gets an undoable edit, so the check after SetText shows that SetText
        // drops the history and clears the modified flag.
        buffer.Replace({}, {}, QStringLiteral("old"));
        buffer.SetText(QString::fromUtf8(c.text));
        QStringList lines;
        for (qsizetype i = 0; i < buffer.LineCount(); ++i)
            lines << buffer.Line(i);
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_EQ(buffer.Text(), QString::fromUtf8(c.text));
        // End is the last line at that line's length; for "a\n" this is 1:0.
        EXPECT_EQ(buffer.End(), (TextPosition{lines.size() - 1, lines.back().size()}));
        EXPECT_FALSE(buffer.CanUndo() || buffer.IsModified()) << c.text;
    }
}

// LoadUtf8 ends a line at LF or at CR+LF, keeps a lone CR as a character, turns undecodable bytes
// into U+FFFD and keeps a byte-order mark as a character.
TEST(PlatformTextBuffer, LoadsUtf8FileBytes) {
    const struct {
        const char* name;
        std::string bytes;
        QStringList lines;
    } cases[] = {
        {"lf and cr+lf end a line alike", "a\r\nb\nc\r\n", {"a", "b", "c", ""}},
        {"a lone cr stays", "a\rb\r\r\n\r", {"a\rb\r", "\r"}},
        {"no line end", "", {""}},
        {"characters of two and four bytes",
         "\xE9\x9B\xBB\r\n\xF0\x9F\x98\x80x",
         {QString::fromUtf8("\xE9\x9B\xBB"), QString::fromUtf8("\xF0\x9F\x98\x80x")}},
        {"a byte-order mark is a character",
         "\xEF\xBB\xBF"
         "a\n\xEF\xBB\xBF",
         {QStringLiteral("\uFEFFa"), QStringLiteral("\uFEFF")}},
        {"bytes that are not UTF-8", "\xFF\xFEz\n\xC3", {"\uFFFD\uFFFDz", "\uFFFD"}},
    };
    for (const auto& c : cases) {
        TextBuffer buffer;
        buffer.LoadUtf8(c.bytes);
        QStringList lines;
        for (qsizetype i = 0; i < buffer.LineCount(); ++i) {
            lines << buffer.Line(i);
            // LineLength must agree with the length of the decoded line, including lines that hold
            // replacement characters.
            EXPECT_EQ(buffer.LineLength(i), lines.back().size()) << c.name << " line " << i;
        }
        EXPECT_EQ(lines, c.lines) << c.name;
        // Text joins the lines with LF alone, so the CR of a CR+LF belongs to no line.
        EXPECT_EQ(buffer.Text(), lines.join(u'\n')) << c.name;
        EXPECT_EQ(buffer.CharacterCount(), buffer.Text().size()) << c.name;
        EXPECT_FALSE(buffer.CanUndo() || buffer.IsModified()) << c.name;
    }

    // A CR typed at the end of a loaded line stays a character of it.
    TextBuffer buffer;
    buffer.LoadUtf8("a\r\nb");
    // The CR is inserted at the end of the loaded line "a", just before its CR+LF end.
    buffer.Replace({0, 1}, {0, 1}, QStringLiteral("\r"));
    EXPECT_EQ(buffer.Line(0), "a\r");
    // The line now ends in a typed CR, yet the UTF-8 text reads the same bytes as the loaded file.
    EXPECT_EQ(buffer.Utf8Text(), "a\r\nb");
}

// Bytes the process has allocated and not given back.
std::size_t AllocatedBytes() {
    // glibc's mallinfo2: uordblks counts bytes in use from the heap arenas and hblkhd counts bytes
    // in separately mapped blocks, so their sum is all memory currently handed out by malloc.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// One untouched short line used to keep the whole loaded text alive.
TEST(PlatformTextBuffer, HoldsALoadedTextOnceAndGivesBackWhatLeftIt) {
    // Taken before the string is built, so the string's own bytes count toward the growth.
    const std::size_t before = AllocatedBytes();
    std::string bytes;
    // 100000 lines of the form "<n>\t1.25...e-01\t-3.75e-06" ending in CR+LF.
    for (int i = 0; i < 100000; ++i)
        bytes += std::to_string(i) + "\t1.2500000000000e-01\t-3.75e-06\r\n";
    // Capacity then equals size, so the bound below holds no slack from the string's growth.
    bytes.shrink_to_fit();
    const std::size_t size = bytes.size();
    TextBuffer buffer;
    // Moved in, so that the buffer can keep these bytes as they are.
    buffer.LoadUtf8(std::move(bytes));
    const qsizetype lines = buffer.LineCount();
    // The bytes themselves and a small index of the lines; nothing decoded or copied.
    EXPECT_LT(AllocatedBytes() - before, size + std::size_t(lines) * 8 * 5 / 4 + (64 << 10));

    // All but a short line in the middle go; the undo steps keep what they removed.
    const qsizetype kept = 5000;
    ASSERT_EQ(buffer.LineUtf8(kept).substr(0, 5), "5000\t");
    buffer.Replace({kept, 4}, buffer.End(), {});
    buffer.Replace({}, {kept, 0}, {});
    ASSERT_EQ(buffer.Text(), "5000");
    // The two undo steps hold everything removed, as UTF-16 at two bytes a character: all but the
    // four characters of "5000". The bound leaves no room for the loaded bytes to stay held as
    // well.
    const std::size_t undoSteps = std::size_t(size - 4) * sizeof(char16_t);
    EXPECT_LT(AllocatedBytes() - before, undoSteps + (64 << 10));

    // Two undos reverse both removals in reverse order; the restored line reads without its CR.
    buffer.Undo();
    buffer.Undo();
    EXPECT_EQ(buffer.LineCount(), lines);
    EXPECT_EQ(buffer.Line(kept), "5000\t1.2500000000000e-01\t-3.75e-06");
}

TEST(PlatformTextBuffer, KeepsTheTextThroughManyEdits) {
    // Edits, undos and redos at random places of a loaded text, checked against the same
    // edits on a plain string: the buffer gives back dead lines as it goes.
    std::mt19937 random(7);
    // Returns a uniform value in [0, n-1], or 0 when n is 0 or less.
    const auto pick = [&](qsizetype n) {
        return std::uniform_int_distribution<qsizetype>(0, std::max<qsizetype>(n - 1, 0))(random);
    };
    std::string bytes;
    for (int i = 0; i < 300; ++i)
        bytes += "line " + std::to_string(i) + (i % 3 ? "\r\n" : "\n");
    TextBuffer buffer;
    buffer.LoadUtf8(bytes);
    // history[now] is the text the buffer should hold; Undo moves now back and Redo moves it
    // forward.
    QStringList history{buffer.Text()};
    qsizetype now = 0;
    const QStringList inserts{"", "x", "\n", "a\nb\n", QStringLiteral("\u96FB\U0001F600"), "\r"};
    for (int step = 0; step < 3000; ++step) {
        const int what = int(pick(10));
        // A draw of 0 undoes and a draw of 1 redoes when that is possible; every other draw, and
        // an impossible undo or redo, becomes an edit.
        if (what == 0 && buffer.CanUndo()) {
            buffer.Undo();
            --now;
        } else if (what == 1 && buffer.CanRedo()) {
            buffer.Redo();
            ++now;
        } else {
            const qsizetype line = pick(buffer.LineCount());
            // As a view places them: never inside a surrogate pair.
            const TextPosition a = buffer.Clamp({line, pick(buffer.LineLength(line) + 1)});
            // A draw of 2 lets the second end lie up to 59 lines further down, while other draws
            // reach at most 2 lines; either way it stays on the last line or above.
            const qsizetype other =
                std::min(buffer.LineCount() - 1, line + pick(what == 2 ? 60 : 3));
            const TextPosition b = buffer.Clamp({other, pick(buffer.LineLength(other) + 1)});
            QString text = history[now];
            // Converts a position to an index into the plain string by skipping p.line LFs, then
            // adding the column.
            const auto offset = [&](TextPosition p) {
                qsizetype at = 0;
                for (qsizetype i = 0; i < p.line; ++i)
                    at = text.indexOf(u'\n', at) + 1;
                return at + p.column;
            };
            // The plain string needs the ends in order, while the buffer gets a and b as drawn,
            // since Replace accepts either order.
            const qsizetype from = offset(std::min(a, b)), to = offset(std::max(a, b));
            const QString inserted = inserts[pick(inserts.size())];
            // Removing nothing and inserting nothing records no step in the buffer, so recording
            // it here would put history one step ahead.
            if (from == to && inserted.isEmpty())
                continue;
            text.replace(from, to - from, inserted);
            buffer.Replace(a, b, inserted);
            // A new edit drops the states that could still be redone, as the buffer does: resize
            // keeps entries 0 to now-1, and the new text becomes entry now.
            history.resize(++now);
            history << text;
        }
        // ASSERT ends the test at the first step where the texts differ, so only the first
        // divergence is reported.
        ASSERT_EQ(buffer.Text(), history[now]) << "step " << step;
        ASSERT_EQ(buffer.CharacterCount(), history[now].size()) << "step " << step;
    }
}

// TextIn accepts its ends in either order and brings out-of-range ends to the text's end; {2, 2}
// to {0, 2} gives "e\ntwo\nth".
TEST(PlatformTextBuffer, TextBetweenPositions) {
    TextBuffer buffer;
    buffer.SetText(QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(buffer.TextIn({0, 1}, {0, 3}), QStringLiteral("ne"));
    EXPECT_EQ(buffer.TextIn({2, 2}, {0, 2}), QStringLiteral("e\ntwo\nth"));
    EXPECT_EQ(buffer.TextIn({0, 3}, {1, 0}), QStringLiteral("\n"));
    EXPECT_EQ(buffer.TextIn({}, {9, 9}), buffer.Text());
}

// Forward search takes the first match starting at or after the given position, and backward
// search takes the last match ending at or before it. Matching ignores case unless asked
// otherwise, and "_" counts as a word character. From 2:9 backward, the match 2:5-2:10 ends too
// late, so the match found is ALPHA at 1:9-1:14. A search for a line break, or for nothing, finds
// nothing.
TEST(PlatformTextBuffer, Find) {
    using F = TextBuffer;
    const QString text = QStringLiteral("Alpha beta\nalphabet ALPHA_1\nbeta alpha");
    const struct {
        const char* what;
        TextPosition from;
        TextBuffer::FindFlags flags;
        const char* found;
    } cases[] = {
        {"alpha", {0, 0}, {}, "0:0-0:5"},
        {"alpha", {0, 1}, {}, "1:0-1:5"},
        {"alpha", {0, 1}, F::FindCaseSensitively, "1:0-1:5"},
        {"Alpha", {0, 1}, F::FindCaseSensitively, "none"},
        {"alpha", {0, 1}, F::FindWholeWords, "2:5-2:10"},
        {"beta", {0, 7}, F::FindWholeWords, "2:0-2:4"},
        {"alpha", {2, 10}, F::FindBackward, "2:5-2:10"},
        {"alpha", {2, 9}, F::FindBackward, "1:9-1:14"},
        {"alpha", {2, 9}, F::FindBackward | F::FindWholeWords, "0:0-0:5"},
        {"alpha", {1, 9}, F::FindBackward | F::FindCaseSensitively, "1:0-1:5"},
        {"alpha", {0, 5}, F::FindBackward, "0:0-0:5"},
        {"alpha", {0, 4}, F::FindBackward, "none"},
        {"ta\nal", {0, 0}, {}, "none"},
        {"", {0, 0}, {}, "none"},
        {"a", {9, 99}, {}, "none"},
        {"a", {9, 99}, F::FindBackward, "2:9-2:10"},
        {"a", {2, 9}, F::FindBackward, "2:5-2:6"},
    };
    TextBuffer buffer;
    buffer.SetText(text);
    for (const auto& c : cases)
        EXPECT_EQ(Show(buffer.Find(QString::fromUtf8(c.what), c.from, c.flags)).toStdString(),
                  c.found)
            << c.what << " from " << Show(c.from).toStdString() << " flags " << int(c.flags);
}

// Every signal in order, so a view can rely on the line ranges.
QStringList Signals(TextBuffer& buffer, const std::function<void()>& act) {
    // Filled by the slots in order of emission, so the order itself is part of each expectation.
    QStringList seen;
    // Each connection is tied to this local object, so all of them end when it is destroyed on
    // return and later emissions never reach the dead list.
    QObject context;
    QObject::connect(
        &buffer, &TextBuffer::changed, &context,
        [&](qsizetype first, qsizetype removed, qsizetype added) {
            // The arguments are the first line changed, the number of old lines replaced and the
            // number of new lines in their place.
            seen << QStringLiteral("changed %1 %2 %3").arg(first).arg(removed).arg(added);
        });
    QObject::connect(&buffer, &TextBuffer::reset, &context, [&] { seen << "reset"; });
    QObject::connect(&buffer, &TextBuffer::contentsChanged, &context, [&] { seen << "contents"; });
    QObject::connect(&buffer, &TextBuffer::undoAvailable, &context,
                     [&](bool on) { seen << (on ? "undo on" : "undo off"); });
    QObject::connect(&buffer, &TextBuffer::redoAvailable, &context,
                     [&](bool on) { seen << (on ? "redo on" : "redo off"); });
    QObject::connect(&buffer, &TextBuffer::modificationChanged, &context,
                     [&](bool on) { seen << (on ? "modified" : "saved"); });
    act();
    return seen;
}

TEST(PlatformTextBuffer, Signals) {
    TextBuffer buffer;
    buffer.SetText(QStringLiteral("one\ntwo\nthree"));
    const auto edit = [&](TextPosition a, TextPosition b, const char* text) {
        // Positions and text are captured by value, so the closure still holds them when the case
        // runs.
        return [&buffer, a, b, text] { buffer.Replace(a, b, QString::fromUtf8(text)); };
    };
    const struct {
        const char* name;
        std::function<void()> act;
        QStringList seen;
    } cases[] = {
        {"inside a line",
         edit({1, 1}, {1, 2}, "W"),
         {"changed 1 1 1", "contents", "undo on", "modified"}},
        {"splitting a line", edit({1, 1}, {1, 1}, "\n"), {"changed 1 1 2", "contents"}},
        {"joining three lines", edit({0, 3}, {2, 0}, ""), {"changed 0 3 1", "contents"}},
        {"undo", [&] { buffer.Undo(); }, {"changed 0 1 3", "contents", "redo on"}},
        {"redo", [&] { buffer.Redo(); }, {"changed 0 3 1", "contents", "redo off"}},
        {"no edit", edit({0, 1}, {0, 1}, ""), {}},
        {"saving", [&] { buffer.SetModified(false); }, {"saved"}},
        {"undo past the saved text",
         [&] { buffer.Undo(); },
         {"changed 0 1 3", "contents", "redo on", "modified"}},
        {"a new text",
         [&] { buffer.SetText(QStringLiteral("x")); },
         {"reset", "contents", "undo off", "redo off", "saved"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Signals(buffer, c.act), c.seen) << c.name;
}

// A ReplaceAll that matches must reach the view as one change and undo as one step; with no match
// it emits nothing and leaves nothing to undo. Each search starts behind the previous replacement,
// so "aa" replaced by "aa" for each "a" gives "aaaa" and a count of 2.
TEST(PlatformTextBuffer, ReplaceAllIsOneStepTheViewHearsOfOnce) {
    using F = TextBuffer;
    const struct {
        const char* name;
        const char* text;
        const char* what;
        const char* with;
        TextBuffer::FindFlags flags;
        const char* result;
        qsizetype count;
    } cases[] = {
        {"any case", "ab cd\nAB ab", "ab", "x", {}, "x cd\nx x", 3},
        {"matching case", "ab cd\nAB ab", "ab", "x", F::FindCaseSensitively, "x cd\nAB x", 2},
        {"whole words", "ab abc ab_ ab\n(ab)", "ab", "x", F::FindWholeWords, "x abc ab_ x\n(x)", 3},
        {"a replacement holding the text", "aa", "a", "aa", {}, "aaaa", 2},
        // As a search behind each replacement sees it: the x now in front makes "-" no word.
        {"a whole word behind a replacement", "--", "-", "x", F::FindWholeWords, "x-", 1},
        {"line ends in the replacement", "a b\nb", "b", "b\nb", {}, "a b\nb\nb\nb", 2},
        {"removing", "a-b-\n-", "-", "", {}, "ab\n", 3},
        {"other scripts", "\xE9\x9B\xBB v(\xE9\x9B\xBB)", "\xE9\x9B\xBB", "V", {}, "V v(V)", 2},
        {"no match", "abc", "x", "y", {}, "abc", 0},
        {"nothing sought", "abc", "", "y", {}, "abc", 0},
    };
    for (const auto& c : cases) {
        TextBuffer buffer;
        buffer.SetText(QString::fromUtf8(c.text));
        // Starts at -1, so a ReplaceAll that never ran would not pass as zero matches.
        qsizetype count = -1;
        const QStringList seen = Signals(buffer, [&] {
            count =
                buffer.ReplaceAll(QString::fromUtf8(c.what), QString::fromUtf8(c.with), c.flags);
        });
        EXPECT_EQ(buffer.Text(), QString::fromUtf8(c.result)) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
        EXPECT_EQ(buffer.CharacterCount(), buffer.Text().size()) << c.name;
        if (count == 0) {
            EXPECT_EQ(seen, QStringList()) << c.name;
            EXPECT_FALSE(buffer.CanUndo()) << c.name;
            continue;
        }
        // The whole replacement yields exactly one changed signal, however many lines it touched.
        EXPECT_EQ(seen.filter("changed").size(), 1) << c.name << seen.join(", ").toStdString();
        EXPECT_EQ(seen.count("contents"), 1) << c.name;
        EXPECT_EQ(Signals(buffer, [&] { buffer.Undo(); }).filter("changed").size(), 1) << c.name;
        EXPECT_EQ(buffer.Text(), QString::fromUtf8(c.text)) << c.name;
        // Undoing back to the text set by SetText also clears the modified flag.
        EXPECT_FALSE(buffer.CanUndo() || buffer.IsModified()) << c.name;
        buffer.Redo();
        EXPECT_EQ(buffer.Text(), QString::fromUtf8(c.result)) << c.name;
    }
}

} // namespace
} // namespace textbuffer_test

namespace textbuffer_test {
namespace {

TEST(PlatformTextBuffer, EachLineKeepsItsEndUntilEdited) {
    using End = TextBuffer::LineEnd;
    const struct {
        const char* name;
        std::string file;
        End textEnd;
        TextPosition edit; // one character there becomes 'X'
        std::string edited;
    } cases[] = {
        {"more cr+lf", "a\r\nb\nc\r\n", End::CrLf, {1, 0}, "a\r\nX\r\nc\r\n"},
        {"more lf", "a\nb\r\nc\n", End::Lf, {1, 0}, "a\nX\nc\n"},
        {"a tie goes to the first line", "a\nb\r\nc", End::Lf, {2, 0}, "a\nb\r\nX"},
        {"lone crs stay characters", "a\rb\r\nc\rd\n\r", End::CrLf, {1, 0}, "a\rb\r\nX\rd\r\n\r"},
        {"a cr before the cr+lf", "a\r\r\nb\n", End::CrLf, {0, 0}, "X\r\r\nb\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextBuffer buffer;
        buffer.LoadUtf8(c.file);
        // With "a\rb\r\nc\rd\n\r" there is one CR+LF and one LF; the tie goes to the first line,
        // so the text's end is CR+LF.
        EXPECT_EQ(buffer.TextLineEnd(), c.textEnd);
        // Until any edit, the file text returns the loaded bytes exactly, lone CRs included.
        EXPECT_EQ(buffer.Utf8FileText(), c.file);
        buffer.Replace(c.edit, {c.edit.line, c.edit.column + 1}, QStringLiteral("X"));
        EXPECT_EQ(buffer.Utf8FileText(), c.edited);
        // The undo gives the line back with its own end.
        buffer.Undo();
        EXPECT_EQ(buffer.Utf8FileText(), c.file);
        buffer.Redo();
        EXPECT_EQ(buffer.Utf8FileText(), c.edited);
        // Lines the buffer has written anew, once most of the loaded ones are gone, keep theirs.
        buffer.Replace({buffer.LineCount() - 1, 0}, {buffer.LineCount() - 1, 0},
                       QString(4096, u'y'));
        buffer.Undo();
        buffer.Undo();
        EXPECT_EQ(buffer.Utf8FileText(), c.file);
    }

    // A chosen line end is every line's, the undone ones' too.
    TextBuffer buffer;
    buffer.LoadUtf8("a\r\nb\nc");
    buffer.Replace({0, 0}, {0, 1}, QStringLiteral("X"));
    // SetLineEnds puts one end on every line, so the line restored by the following undo gets LF
    // as well.
    buffer.SetLineEnds(End::Lf);
    buffer.Undo();
    EXPECT_EQ(buffer.Utf8FileText(), "a\nb\nc");
    buffer.SetLineEnds(End::CrLf);
    // The new line break at the end of "c" adds an empty last line, so the file text ends in
    // CR+LF.
    buffer.Replace({2, 1}, {2, 1}, QStringLiteral("\n"));
    EXPECT_EQ(buffer.Utf8FileText(), "a\r\nb\r\nc\r\n");
    // A new load forgets the chosen end and takes the ends of the new bytes again.
    buffer.LoadUtf8("d\ne");
    EXPECT_EQ(buffer.Utf8FileText(), "d\ne");
}

// A text of `lines` lines "<n>,value,<n>\r\n".
std::string CommaLines(int lines) {
    // Line i reads "<i>,value,<i>" when i is a multiple of 4 and "<i>,other,<i>" otherwise, so
    // each line has two commas and every fourth line holds "value".
    std::string bytes;
    for (int i = 0; i < lines; ++i)
        bytes +=
            std::to_string(i) + (i % 4 == 0 ? ",value," : ",other,") + std::to_string(i) + "\r\n";
    // Capacity trimmed to size, so the string carries no spare bytes.
    bytes.shrink_to_fit();
    return bytes;
}

// The memory that ReplaceAll keeps must stay close to the changed lines' old and new bytes: the
// allowance is those bytes, plus 16 bytes for each added line, plus 4 bytes for each changed line,
// plus 256 KiB.
TEST(PlatformTextBuffer, ReplaceAllKeepsAboutTheBytesItChanged) {
    // Every replaced line used to cost an undo record of two strings and their headers, some
    // 220 bytes a line: ten times a file of short lines.
    const int lines = 100000;
    const struct {
        const char* name;
        const char* what;
        const char* with;
        int changedEvery; // the lines that hold `what`
    } cases[] = {
        {"every line", ",", ";", 1},
        {"a line in four", "value", "VALUE", 4},
        {"longer", ",", " ; ", 1},
        {"splitting lines", ",", "\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = CommaLines(lines);
        TextBuffer buffer;
        buffer.LoadUtf8(file);
        const QString what = QString::fromUtf8(c.what), with = QString::fromUtf8(c.with);
        // Measured after the load, so only what ReplaceAll keeps counts.
        const std::size_t before = AllocatedBytes();
        const qsizetype count = buffer.ReplaceAll(what, with);
        const std::size_t after = AllocatedBytes();
        // Matches per changed line: two commas per line when every line changes; when every fourth
        // line changes, 2 / 4 is 0, and the added 1 counts the one "value". For "a line in four"
        // this gives 25000 * 1 matches.
        const qsizetype perLine = 2 / c.changedEvery + (c.changedEvery > 1);
        ASSERT_EQ(count, qsizetype(lines / c.changedEvery) * perLine);
        // The bytes changed: the lines as they were and as they are now.
        const std::size_t changedLines = std::size_t(lines / c.changedEvery);
        // An estimate of the changed lines' bytes, taken as the file size over changedEvery.
        const std::size_t oldBytes = file.size() / std::size_t(c.changedEvery);
        // Each match grows the text by the UTF-8 length of the replacement minus the length of
        // what it replaces; "," to " ; " adds 2 bytes a match.
        const std::size_t newBytes =
            oldBytes + std::size_t(count) * std::size_t(with.toUtf8().size() - what.size());
        // Each match of "," to "\n" adds one line; the other cases add none.
        const std::size_t addedLines = std::size_t(count) * std::size_t(with.count(u'\n'));
        EXPECT_LT(after - before,
                  oldBytes + newBytes + addedLines * 16 + changedLines * 4 + (256 << 10))
            << "grew by " << after - before << " for " << oldBytes << " bytes changed";
        // Exact both ways.
        QString replaced = QString::fromUtf8(file);
        // Case-insensitive, as ReplaceAll is when no flags are given.
        replaced.replace(what, with, Qt::CaseInsensitive);
        buffer.Undo();
        EXPECT_EQ(buffer.Utf8FileText(), file);
        buffer.Redo();
        // Text joins lines with LF alone, so the expected text turns CR+LF into LF first.
        EXPECT_EQ(buffer.Text(), replaced.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(buffer.CharacterCount(), buffer.Text().size());
    }
}

// LineIndexWork counts the buffer's work on its line index. ReplaceAll, its undo and its redo must
// each cost no more than the number of lines that result. Each comma line splits into three, and
// the file's final CR+LF leaves one empty line, so n lines become 3n + 1.
TEST(PlatformTextBuffer, ReplaceAllSplittingLinesMovesEachLineOnce) {
    // Each split line used to go into the line array on its own, moving every line behind it:
    // 400k lines took seconds, their undo and redo as long.
    const struct {
        const char* name;
        int lines;
    } cases[] = {{"few", 300}, {"many", 30000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = CommaLines(c.lines);
        TextBuffer buffer;
        buffer.LoadUtf8(file);
        qsizetype work = buffer.LineIndexWork();
        const auto workSince = [&] {
            // Returns the work since the previous reading, and std::exchange makes the current
            // count the next baseline.
            return buffer.LineIndexWork() - std::exchange(work, buffer.LineIndexWork());
        };
        ASSERT_EQ(buffer.ReplaceAll(QStringLiteral(","), QStringLiteral("\n")), 2 * c.lines);
        const qsizetype after = buffer.LineCount();
        EXPECT_EQ(after, 3 * c.lines + 1);
        EXPECT_LE(workSince(), after);
        buffer.Undo();
        EXPECT_EQ(buffer.Utf8FileText(), file);
        EXPECT_LE(workSince(), after);
        buffer.Redo();
        EXPECT_EQ(buffer.LineCount(), after);
        EXPECT_EQ(buffer.Line(1), "value");
        // The last line is the empty one after the final line end, so the one before it holds the
        // last number.
        EXPECT_EQ(buffer.Line(after - 2), QString::number(c.lines - 1));
        EXPECT_LE(workSince(), after);
    }
}

} // namespace
} // namespace textbuffer_test
