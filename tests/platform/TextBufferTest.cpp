#include "platform/TextBuffer.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <string>
#include <vector>

using platform::TextBuffer;
using platform::TextPosition;
using platform::TextRange;

namespace textbuffer_test {
namespace {

QString Show(TextPosition p) {
    return QStringLiteral("%1:%2").arg(p.line).arg(p.column);
}

QString Show(std::optional<TextRange> r) {
    return r ? Show(r->from) + u'-' + Show(r->to) : QStringLiteral("none");
}

// One call on the buffer; Type and Overtype are keys (Overtype replaces one character).
struct Op {
    enum Kind { Replace, Type, Overtype, Undo, Redo, Save, Begin, End } kind;
    TextPosition a{}, b{};
    QString text{};
};

Op R(qsizetype l1, qsizetype c1, qsizetype l2, qsizetype c2, const char* text) {
    return {Op::Replace, {l1, c1}, {l2, c2}, QString::fromUtf8(text)};
}
Op T(qsizetype l, qsizetype c, const char* text) {
    return {Op::Type, {l, c}, {l, c}, QString::fromUtf8(text)};
}
Op O(qsizetype l, qsizetype c, const char* text) {
    return {Op::Overtype, {l, c}, {l, c + 1}, QString::fromUtf8(text)};
}
const Op U{Op::Undo}, Re{Op::Redo}, Save{Op::Save}, Begin{Op::Begin}, End{Op::End};

// After each call: the text (LF shown as '|'), what the call returned, and '*' when modified.
std::vector<std::string> Replay(const char* initial, const std::vector<Op>& ops) {
    TextBuffer buffer;
    buffer.SetText(QString::fromUtf8(initial));
    std::vector<std::string> out;
    for (const Op& op : ops) {
        QString result;
        switch (op.kind) {
        case Op::Replace:
            result = Show(buffer.Replace(op.a, op.b, op.text));
            break;
        case Op::Type:
        case Op::Overtype:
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
        const QString text = buffer.Text();
        EXPECT_EQ(buffer.CharacterCount(), text.size()) << text.toStdString();
        EXPECT_EQ(buffer.LineCount(), text.count(u'\n') + 1) << text.toStdString();
        QStringList shown{QString(text).replace(u'\n', u'|')};
        if (!result.isEmpty())
            shown << result;
        if (buffer.IsModified())
            shown << QStringLiteral("*");
        out.push_back(shown.join(u' ').toStdString());
    }
    return out;
}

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
    for (const auto& c : cases)
        EXPECT_EQ(Replay(c.initial, c.ops), c.after) << c.name;
}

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
        buffer.Replace({}, {}, QStringLiteral("old"));
        buffer.SetText(QString::fromUtf8(c.text));
        QStringList lines;
        for (qsizetype i = 0; i < buffer.LineCount(); ++i)
            lines << buffer.Line(i);
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_EQ(buffer.Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(buffer.End(), (TextPosition{lines.size() - 1, lines.back().size()}));
        EXPECT_FALSE(buffer.CanUndo() || buffer.IsModified()) << c.text;
    }
}

TEST(PlatformTextBuffer, TextBetweenPositions) {
    TextBuffer buffer;
    buffer.SetText(QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(buffer.TextIn({0, 1}, {0, 3}), QStringLiteral("ne"));
    EXPECT_EQ(buffer.TextIn({2, 2}, {0, 2}), QStringLiteral("e\ntwo\nth"));
    EXPECT_EQ(buffer.TextIn({0, 3}, {1, 0}), QStringLiteral("\n"));
    EXPECT_EQ(buffer.TextIn({}, {9, 9}), buffer.Text());
}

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
    QStringList seen;
    QObject context;
    QObject::connect(
        &buffer, &TextBuffer::changed, &context,
        [&](qsizetype first, qsizetype removed, qsizetype added) {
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

} // namespace
} // namespace textbuffer_test
