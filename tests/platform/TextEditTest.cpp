/*
 * Drives TextEdit through Qt events on an offscreen QApplication. The fixture gives each test a
 * fresh buffer and a shown view with a monospace font of fixed pixel size, and its helpers turn
 * key sequences, typed text, mouse actions and wheel notches into events sent straight to the
 * widget or its viewport. Tests read back the buffer text, the cursor and anchor, row counts of
 * wrapped lines, the scroll position and input-method queries. TextEditProbe reads the view's
 * running count of line layouts, so a test can bound how many lines a paint or an edit lays out.
 */
#include "platform/widgets/TextEdit.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>

#include <functional>

namespace platform {
// Reads how many lines the view has laid out so far.
struct TextEditProbe {
    // Tests compare two readings of this count taken around a step.
    static qsizetype LayoutsMade(const TextEdit& edit) { return edit.m_layoutsMade; }
};
} // namespace platform

using namespace platform;

namespace {

// Pixels between the viewport's left edge and the text, as the PointOf and width arithmetic below
// assume.
constexpr int kMargin = 4;

// A view of fixed font and size on its own buffer, shown on the offscreen screen.
class PlatformTextEdit : public ::testing::Test {
protected:
    // Called once for the suite; ensureApplication makes nothing when an application object
    // already exists.
    static void SetUpTestSuite() { ensureApplication<QApplication>(); }

    void SetUp() override {
        // Advance and RowHeight read the view's own font metrics, so the pixel arithmetic in the
        // tests matches what the view lays out.
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(12);
        edit.setFont(font);
        // With the bar always shown, its width never changes when the text grows, so the viewport
        // width stays as set.
        edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit.SetBuffer(&buffer);
        edit.resize(400, 200);
        edit.show();
    }

    // Makes the text area `width` pixels wide, margins included.
    void SetViewportWidth(int width) {
        // Resizes by the difference between the wanted and the current viewport width, so frame
        // and scroll bar are left as they are. A 400-pixel widget with a 380-pixel viewport asked
        // for 100 becomes 120 wide.
        edit.resize(edit.width() + width - edit.viewport()->width(), edit.height());
    }
    int Advance(const QString& text) const { return edit.fontMetrics().horizontalAdvance(text); }
    int RowHeight() const { return edit.fontMetrics().lineSpacing(); }
    // The middle of the character cell at the column of a line shown from the top.
    QPoint PointOf(qsizetype line, const QString& before) const {
        // Aims at half a row down, so the point falls inside the row rather than on the border
        // between rows.
        return {kMargin + Advance(before), int(line) * RowHeight() + RowHeight() / 2};
    }
    // One key press for each combination of the sequence, in order, with no release events.
    void Press(const QKeySequence& keys) {
        for (int i = 0; i < keys.count(); ++i) {
            QKeyEvent event(QEvent::KeyPress, keys[i].key(), keys[i].keyboardModifiers());
            QCoreApplication::sendEvent(&edit, &event);
        }
    }
    void Type(const QString& text) {
        for (QChar c : text) {
            // The key is Key_unknown and carries only text, so the view takes it as typed text
            // rather than as a command key.
            QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&edit, &event);
        }
    }
    // A left-button event on the text area.
    void Mouse(QEvent::Type type, QPoint point, Qt::KeyboardModifiers modifiers = {}) {
        // Press and release report the left button as the cause; a move reports no cause, but the
        // left button stays held until the release.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, point, edit.viewport()->mapToGlobal(point), button, held,
                          modifiers);
        QCoreApplication::sendEvent(edit.viewport(), &event);
    }
    QRect CursorRect() const {
        // Asked through QWidget, the cursor rectangle the view gives input methods, in widget
        // coordinates.
        return static_cast<const QWidget&>(edit).inputMethodQuery(Qt::ImCursorRectangle).toRect();
    }
    bool CursorInSight() const {
        // Shifted by the viewport's position into viewport coordinates; an empty rectangle counts
        // as out of sight.
        const QRect cursor = CursorRect().translated(-edit.viewport()->pos());
        return !cursor.isEmpty() && edit.viewport()->rect().contains(cursor);
    }

    TextBuffer buffer;
    TextEdit edit;
};

// Keys pressed (at most four) and then text typed, from a selection in a one-row-per-line view.
struct KeyCase {
    // The fields are read as follows: keys is a comma-separated QKeySequence string, typed is sent
    // afterwards character by character, and overwrite switches overwrite mode on for the case.
    const char* name;
    const char* text;
    TextPosition anchor, cursor;
    const char* keys;
    const char* typed;
    const char* result;
    TextPosition cursorAfter;
    TextPosition anchorAfter;
    bool overwrite = false;
};

// Each case resets the text, the mode and the selection, so the cases don't depend on one another.
// In "overwrite stops at line end", X replaces the b and then Y and Z are added at the line's end,
// leaving the line break in place.
TEST_F(PlatformTextEdit, KeysMoveSelectAndEdit) {
    const KeyCase cases[] = {
        {"type inserts", "abc", {0, 1}, {0, 1}, "", "XY", "aXYbc", {0, 3}, {0, 3}},
        {"type replaces selection", "abc", {0, 0}, {0, 2}, "", "X", "Xc", {0, 1}, {0, 1}},
        {"overwrite", "abc", {0, 1}, {0, 1}, "", "XY", "aXY", {0, 3}, {0, 3}, true},
        {"overwrite stops at line end",
         "ab\ncd",
         {0, 1},
         {0, 1},
         "",
         "XYZ",
         "aXYZ\ncd",
         {0, 4},
         {0, 4},
         true},
        {"enter splits", "abcd", {0, 2}, {0, 2}, "Return", "", "ab\ncd", {1, 0}, {1, 0}},
        {"tab is typed", "ab", {0, 1}, {0, 1}, "Tab", "", "a\tb", {0, 2}, {0, 2}},
        {"backspace joins", "ab\ncd", {1, 0}, {1, 0}, "Backspace", "", "abcd", {0, 2}, {0, 2}},
        {"delete joins", "ab\ncd", {0, 2}, {0, 2}, "Del", "", "abcd", {0, 2}, {0, 2}},
        {"backspace at start", "ab", {0, 0}, {0, 0}, "Backspace", "", "ab", {0, 0}, {0, 0}},
        {"delete at end", "ab", {0, 2}, {0, 2}, "Del", "", "ab", {0, 2}, {0, 2}},
        {"delete selection", "abc\ndef", {0, 1}, {1, 1}, "Backspace", "", "aef", {0, 1}, {0, 1}},
        {"ctrl+backspace word",
         "one two",
         {0, 7},
         {0, 7},
         "Ctrl+Backspace",
         "",
         "one ",
         {0, 4},
         {0, 4}},
        {"right over line end", "ab\ncd", {0, 2}, {0, 2}, "Right", "", "ab\ncd", {1, 0}, {1, 0}},
        {"left over line start", "ab\ncd", {1, 0}, {1, 0}, "Left", "", "ab\ncd", {0, 2}, {0, 2}},
        {"right collapses selection", "abc", {0, 2}, {0, 0}, "Right", "", "abc", {0, 2}, {0, 2}},
        {"shift+right selects line end",
         "ab\ncd",
         {0, 1},
         {0, 1},
         "Shift+Right, Shift+Right",
         "",
         "ab\ncd",
         {1, 0},
         {0, 1}},
        {"end and home", "abc\nd", {0, 1}, {0, 1}, "End", "", "abc\nd", {0, 3}, {0, 3}},
        {"shift+home", "abc", {0, 2}, {0, 2}, "Shift+Home", "", "abc", {0, 0}, {0, 2}},
        {"words forward",
         "one two,three",
         {0, 0},
         {0, 0},
         "Ctrl+Right, Ctrl+Right",
         "",
         "one two,three",
         {0, 7},
         {0, 7}},
        {"words back",
         "one two",
         {0, 7},
         {0, 7},
         "Ctrl+Left, Ctrl+Left",
         "",
         "one two",
         {0, 0},
         {0, 0}},
        {"down keeps x",
         "abcdef\nab\nabcdef",
         {0, 5},
         {0, 5},
         "Down, Down",
         "",
         "abcdef\nab\nabcdef",
         {2, 5},
         {2, 5}},
        {"shift+down selects",
         "abc\ndef",
         {0, 1},
         {0, 1},
         "Shift+Down",
         "",
         "abc\ndef",
         {1, 1},
         {0, 1}},
        {"ctrl+end and select home",
         "ab\ncd",
         {0, 1},
         {0, 1},
         "Ctrl+End, Ctrl+Shift+Home",
         "",
         "ab\ncd",
         {0, 0},
         {1, 2}},
        {"select all", "ab\ncd", {0, 1}, {0, 1}, "Ctrl+A", "", "ab\ncd", {1, 2}, {0, 0}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        buffer.SetText(QString::fromUtf8(c.text));
        edit.SetOverwriteMode(c.overwrite);
        // The anchor comes first; a selection made back to front collapses to its far end on
        // Right.
        edit.Select(c.anchor, c.cursor);
        Press(QKeySequence(QString::fromLatin1(c.keys)));
        Type(QString::fromUtf8(c.typed));
        EXPECT_EQ(buffer.Text(), QString::fromUtf8(c.result));
        EXPECT_EQ(edit.CursorPosition(), c.cursorAfter);
        EXPECT_EQ(edit.Anchor(), c.anchorAfter);
    }
}

// The row fits "aaaa bb", so each word with its space takes one row and the first line has four
// rows. Down from 0:1 keeps the same x and lands on 0:6, one row down.
TEST_F(PlatformTextEdit, MovesByWrappedRows) {
    buffer.SetText(QStringLiteral("aaaa bbbb cccc dddd\nxy"));
    // One word to a row.
    SetViewportWidth(2 * kMargin + Advance(QStringLiteral("aaaa bb")));
    // Asserted, because the cases only mean something with one word to a row.
    ASSERT_EQ(edit.RowCount(0), 4);
    const struct {
        const char* name;
        TextPosition from;
        const char* keys;
        TextPosition to;
    } cases[] = {
        {"down to the next row", {0, 1}, "Down", {0, 6}},
        {"up from the second row", {0, 7}, "Up", {0, 2}},
        {"down from the last row", {0, 16}, "Down", {1, 1}},
        {"up into the last row", {1, 1}, "Up", {0, 16}},
        {"end stays before the break", {0, 1}, "End", {0, 4}},
        {"home of a row", {0, 12}, "Home", {0, 10}},
        {"end of the last row", {0, 16}, "End", {0, 19}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit.SetCursorPosition(c.from);
        Press(QKeySequence(QString::fromLatin1(c.keys)));
        EXPECT_EQ(edit.CursorPosition(), c.to);
    }
}

// Ten x's plus one pixel per row, so "aaaa bbbb cccc dddd" needs two rows and the forty x's break
// into four rows of ten; the empty last line still takes one row.
TEST_F(PlatformTextEdit, WrapsAtTheWidth) {
    const QString word = QStringLiteral("x").repeated(40);
    buffer.SetText(QStringLiteral("short\naaaa bbbb cccc dddd\n") + word + QStringLiteral("\n"));
    SetViewportWidth(2 * kMargin + Advance(QStringLiteral("x").repeated(10)) + 1);
    EXPECT_EQ(edit.RowCount(0), 1);
    EXPECT_EQ(edit.RowCount(1), 2);
    // A word longer than the row breaks anywhere.
    EXPECT_EQ(edit.RowCount(2), 4);
    EXPECT_EQ(edit.RowCount(3), 1);

    // With twenty x's to a row, the second line fits in one row and the forty x's take two.
    SetViewportWidth(2 * kMargin + Advance(QStringLiteral("x").repeated(20)) + 1);
    EXPECT_EQ(edit.RowCount(1), 1);
    EXPECT_EQ(edit.RowCount(2), 2);
}

TEST_F(PlatformTextEdit, WheelScrollsByRows) {
    buffer.SetText(QStringLiteral("aaaa bbbb\n").repeated(20));
    SetViewportWidth(2 * kMargin + Advance(QStringLiteral("aaaa b")));
    ASSERT_EQ(edit.RowCount(0), 2);
    QApplication::setWheelScrollLines(3);
    // Three rows a notch: a line and a half.
    const struct {
        int notches;
        qsizetype firstLine;
    } steps[] = {{1, 1}, {1, 3}, {-1, 1}, {-1, 0}};
    for (const auto& step : steps) {
        const QPointF point(10, 10);
        // A negative vertical angle delta of 120 per notch scrolls down; the steps with -1 notches
        // scroll back up.
        QWheelEvent wheel(point, edit.viewport()->mapToGlobal(point), {},
                          QPoint(0, -120 * step.notches), Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(edit.viewport(), &wheel);
        EXPECT_EQ(edit.FirstVisibleLine(), step.firstLine);
    }
}

// Five typed characters make one undo step: undoAvailable fires once, one Ctrl+Z removes them all,
// and the cursor returns to where typing began. Both redo shortcuts are tried on a fresh text.
TEST_F(PlatformTextEdit, UndoesTypingAsOneStep) {
    for (const char* redo : {"Ctrl+Y", "Ctrl+Shift+Z"}) {
        SCOPED_TRACE(redo);
        buffer.SetText(QStringLiteral("ab"));
        edit.SetCursorPosition({0, 1});
        std::vector<bool> undoAvailable;
        const QMetaObject::Connection spy = QObject::connect(
            &edit, &TextEdit::undoAvailable, [&](bool on) { undoAvailable.push_back(on); });
        Type(QStringLiteral("hello"));
        QObject::disconnect(spy);
        EXPECT_EQ(undoAvailable, std::vector<bool>{true});
        Press(QKeySequence(QStringLiteral("Ctrl+Z")));
        EXPECT_EQ(buffer.Text(), QStringLiteral("ab"));
        EXPECT_EQ(edit.CursorPosition(), (TextPosition{0, 1}));
        Press(QKeySequence(QString::fromLatin1(redo)));
        EXPECT_EQ(buffer.Text(), QStringLiteral("ahellob"));
        EXPECT_EQ(edit.CursorPosition(), (TextPosition{0, 6}));
    }
}

// The selection 0:4-0:7 is "two". The clipboard is cleared first, so a case passes only if its
// keys put the text there; the last two cases paste at End or Home after copying or cutting.
TEST_F(PlatformTextEdit, CutCopyPasteThroughTheClipboard) {
    const struct {
        const char* keys;
        const char* text;
        const char* clipboard;
    } cases[] = {
        {"Ctrl+C", "one two", "two"},
        {"Ctrl+Ins", "one two", "two"},
        {"Ctrl+X", "one ", "two"},
        {"Shift+Del", "one ", "two"},
        {"Ctrl+C, End, Ctrl+V", "one twotwo", "two"},
        {"Ctrl+X, Home, Shift+Ins", "twoone ", "two"},
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        buffer.SetText(QStringLiteral("one two"));
        clipboard->clear();
        edit.Select({0, 4}, {0, 7});
        Press(QKeySequence(QString::fromLatin1(c.keys)));
        EXPECT_EQ(buffer.Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(clipboard->text(), QString::fromLatin1(c.clipboard));
    }
    // Pasted line ends become the buffer's own.
    buffer.SetText(QString());
    clipboard->setText(QStringLiteral("a\r\nb"));
    edit.Paste();
    EXPECT_EQ(buffer.LineCount(), 2);
    EXPECT_EQ(buffer.Line(0), QStringLiteral("a"));
}

// copyAvailable fires only when the presence of a selection changes: a click without a drag fires
// nothing, a drag fires true, a shift-click and a double-click keep a selection and fire nothing,
// and a plain click clears it and fires false.
TEST_F(PlatformTextEdit, MouseSelects) {
    buffer.SetText(QStringLiteral("alpha beta\ngamma delta"));
    std::vector<bool> copyAvailable;
    QObject::connect(&edit, &TextEdit::copyAvailable,
                     [&](bool on) { copyAvailable.push_back(on); });

    Mouse(QEvent::MouseButtonPress, PointOf(1, QStringLiteral("ga")));
    Mouse(QEvent::MouseButtonRelease, PointOf(1, QStringLiteral("ga")));
    EXPECT_EQ(edit.CursorPosition(), (TextPosition{1, 2}));
    EXPECT_FALSE(edit.HasSelection());

    Mouse(QEvent::MouseButtonPress, PointOf(0, QStringLiteral("al")));
    Mouse(QEvent::MouseMove, PointOf(1, QStringLiteral("gamm")));
    Mouse(QEvent::MouseButtonRelease, PointOf(1, QStringLiteral("gamm")));
    EXPECT_EQ(edit.SelectedText(), QStringLiteral("pha beta\ngamm"));
    EXPECT_EQ(copyAvailable, std::vector<bool>{true});

    Mouse(QEvent::MouseButtonPress, PointOf(1, QStringLiteral("gamma d")), Qt::ShiftModifier);
    EXPECT_EQ(edit.SelectedText(), QStringLiteral("pha beta\ngamma d"));

    Mouse(QEvent::MouseButtonDblClick, PointOf(0, QStringLiteral("alpha be")));
    EXPECT_EQ(edit.SelectedText(), QStringLiteral("beta"));
    EXPECT_EQ(copyAvailable, std::vector<bool>{true});

    Mouse(QEvent::MouseButtonPress, PointOf(0, QString()));
    EXPECT_FALSE(edit.HasSelection());
    EXPECT_EQ(copyAvailable, (std::vector<bool>{true, false}));
}

TEST_F(PlatformTextEdit, KeepsTheCursorInSight) {
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QString::number(i);
    buffer.SetText(lines.join(QLatin1Char('\n')));
    // The number of rows that fit whole in the viewport.
    const int rows = edit.viewport()->height() / RowHeight();
    const struct {
        const char* keys;
        qsizetype cursorLine;
        qsizetype firstLine;
    } steps[] = {
        {"Ctrl+End", 199, 199 - (rows - 1)},
        {"Ctrl+Home", 0, 0},
        {"PgDown", rows - 1, rows - 1},
        {"PgUp", 0, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys);
        Press(QKeySequence(QString::fromLatin1(step.keys)));
        EXPECT_EQ(edit.CursorPosition().line, step.cursorLine);
        EXPECT_EQ(edit.FirstVisibleLine(), step.firstLine);
        EXPECT_EQ(edit.verticalScrollBar()->value(), step.firstLine);
        EXPECT_TRUE(CursorInSight());
    }
    for (int i = 0; i < rows; ++i)
        Press(QKeySequence(Qt::Key_Down));
    EXPECT_EQ(edit.FirstVisibleLine(), 1);
    EXPECT_TRUE(CursorInSight());

    // Lines added above the window keep the same text in sight.
    edit.verticalScrollBar()->setValue(100);
    buffer.Replace({0, 0}, {0, 0}, QStringLiteral("new\nnew\n"));
    EXPECT_EQ(edit.FirstVisibleLine(), 102);
}

TEST_F(PlatformTextEdit, ScrollBarEndsWithTheLastRowAtTheBottom) {
    const int rows = edit.viewport()->height() / RowHeight();
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QString::number(i);
    buffer.SetText(lines.join(QLatin1Char('\n')));
    // The bar used to run on to the last line at the top, over a window of blank rows.
    EXPECT_EQ(edit.verticalScrollBar()->maximum(), 199 - (rows - 1));
    edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
    EXPECT_EQ(edit.FirstVisibleLine(), 199 - (rows - 1));

    // Cutting the end of the text brings its new end into sight.
    buffer.Replace({150, 0}, buffer.End(), QString());
    EXPECT_EQ(edit.FirstVisibleLine(), 150 - (rows - 1));
    EXPECT_EQ(edit.verticalScrollBar()->maximum(), 150 - (rows - 1));

    // A text that fits has nothing to scroll.
    buffer.SetText(QStringLiteral("one\ntwo"));
    EXPECT_EQ(edit.verticalScrollBar()->maximum(), 0);
}

TEST_F(PlatformTextEdit, LaysOutOnlyTheLinesInSightOfAHugeText) {
    QString text;
    for (int i = 0; i < 600000; ++i)
        text += QStringLiteral("%1 0.5 1.25e-3\n").arg(i);
    TextBuffer huge;
    huge.SetText(text);
    // The rows that fit, plus one for a row partly shown.
    const qsizetype rows = edit.viewport()->height() / RowHeight() + 1;
    qsizetype before = TextEditProbe::LayoutsMade(edit);
    // Each step paints, so it lays out some lines, but no more than it shows.
    const auto expectLayoutsAtMost = [&](qsizetype most) {
        // grab paints the widget into a pixmap, which makes the view lay out the lines it shows.
        edit.grab();
        const qsizetype now = TextEditProbe::LayoutsMade(edit);
        EXPECT_GT(now - before, 0);
        EXPECT_LE(now - before, most);
        before = now;
    };

    // The first screen, and the last, which sets where the scroll bar ends.
    edit.SetBuffer(&huge);
    expectLayoutsAtMost(2 * rows);
    // A wider view wraps differently, so the lines in sight are laid out again.
    edit.resize(edit.width() + 300, edit.height());
    expectLayoutsAtMost(2 * rows);
    Press(QKeySequence(QStringLiteral("Ctrl+End")));
    expectLayoutsAtMost(rows);
    // The text ends with LF, so its last line, 600000, is empty. With rows counting one partly
    // shown row, rows - 2 is one less than the rows that fit whole, which puts that last line on
    // the bottom row.
    EXPECT_EQ(edit.verticalScrollBar()->maximum(), 600000 - (rows - 2));
    edit.verticalScrollBar()->setValue(300000);
    expectLayoutsAtMost(rows);
    EXPECT_EQ(edit.FirstVisibleLine(), 300000);
}

// Each match used to drop every layout and find the scroll bar's end again.
TEST_F(PlatformTextEdit, ReplaceAllLaysOutOnceAndUndoesInOneStep) {
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("%1 v(out) 1.5e-3\n").arg(i);
    buffer.SetText(text);
    edit.verticalScrollBar()->setValue(1000);
    edit.grab();
    const qsizetype rows = edit.viewport()->height() / RowHeight() + 1;
    const auto layoutsFor = [&](const std::function<void()>& step) {
        const qsizetype before = TextEditProbe::LayoutsMade(edit);
        step();
        edit.grab();
        return TextEditProbe::LayoutsMade(edit) - before;
    };

    EXPECT_LE(layoutsFor([&] { EXPECT_EQ(buffer.ReplaceAll("v(out)", "v(in)"), 2000); }), 3 * rows);
    EXPECT_EQ(buffer.Line(1999), "1999 v(in) 1.5e-3");
    EXPECT_EQ(edit.FirstVisibleLine(), 1000);

    EXPECT_LE(layoutsFor([&] { Press(QKeySequence::Undo); }), 3 * rows);
    EXPECT_EQ(buffer.Text(), text);
    EXPECT_FALSE(buffer.CanUndo());
}

// Preedit text shows at the cursor without entering the buffer; the commit string is inserted at
// the cursor, and the cursor x moves by the committed text's advance. Surrounding text here is the
// whole one-line text, and the cursor position is its column.
TEST_F(PlatformTextEdit, CommitsInputMethodText) {
    buffer.SetText(QStringLiteral("ab"));
    edit.SetCursorPosition({0, 1});
    const QWidget& widget = edit;
    const int cursorX = widget.inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    QInputMethodEvent preedit(QStringLiteral("にほん"),
                              {{QInputMethodEvent::Cursor, 3, 1, QVariant()}});
    QCoreApplication::sendEvent(&edit, &preedit);
    EXPECT_EQ(buffer.Text(), QStringLiteral("ab"));
    // The cursor shows behind the preedit text.
    EXPECT_GT(widget.inputMethodQuery(Qt::ImCursorRectangle).toRect().x(), cursorX);

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日本"));
    QCoreApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(buffer.Text(), QStringLiteral("a日本b"));
    EXPECT_EQ(edit.CursorPosition(), (TextPosition{0, 3}));
    EXPECT_EQ(widget.inputMethodQuery(Qt::ImCursorRectangle).toRect().x(),
              cursorX + Advance(QStringLiteral("日本")));
    EXPECT_EQ(widget.inputMethodQuery(Qt::ImSurroundingText).toString(), buffer.Text());
    EXPECT_EQ(widget.inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);
    EXPECT_TRUE(widget.inputMethodQuery(Qt::ImEnabled).toBool());
}

} // namespace
