/*
 * Checks how CSpiceFileParamOperation writes a netlist: the framed comment boxes it builds, the
 * folding of long lines into continuation lines at the set width, and the message shown when the
 * file cannot be opened. written() runs WriteNetlist into a temporary folder and reads the bytes
 * back, so each case compares the exact file text, which opens with a "* " line before the given
 * lines.
 */
#include "tests/netlist/PostprocTestSupport.h"

#include "netlist/postproc/SpiceFileParamOperation.h"
#include "platform/core/ScriptedMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using netlist::CSpiceFileParamOperation;
using namespace postproc_test;

namespace {

// SetLineWidth must come before WriteNetlist, and 1 is the result of a write that succeeded; the
// file is read back before the temporary folder is removed on return.
QByteArray written(const QStringList& lines, int width) {
    QTemporaryDir dir;
    CSpiceFileParamOperation op;
    op.SetLineWidth(width);
    const QString path = dir.filePath("out.sp");
    EXPECT_EQ(op.WriteNetlist(lines, path), 1);
    return readBytes(path);
}

QString repeated(QChar c, int n) {
    return QString(n, c);
}

} // namespace

TEST(PostprocWriter, CommentBoxesFrameTextAtTheLineWidth) {
    CSpiceFileParamOperation op;
    const QString stars = repeated('*', 80);
    QStringList box;
    // At width 80 a line of the box is "* ", up to 76 characters and " *", so 76 letters fill
    // exactly one line between the two rows of stars.
    op.WriteCommentBox(box, repeated('a', 76), 1);
    EXPECT_EQ(box, QStringList({stars, "* " + repeated('a', 76) + " *", stars}));

    box.clear();
    // A 77th letter goes on a line of its own, padded with 76 blanks so that its "*" still ends at
    // column 80.
    op.WriteCommentBox(box, repeated('a', 76) + "b", 1);
    EXPECT_EQ(box, QStringList({stars, "* " + repeated('a', 76) + " *",
                                "* b" + repeated(' ', 76) + "*", stars}));

    box.clear();
    // With 0 as the third argument the box holds four lines: a heading line, then the text.
    op.WriteCommentBox(box, "END", 0);
    ASSERT_EQ(box.size(), 4);
    EXPECT_EQ(box[1], "* Trazel Netlist Translater  " + repeated(' ', 50) + "*");
    EXPECT_EQ(box[2], "* END" + repeated(' ', 74) + "*");
}

TEST(PostprocWriter, LinesWrapAtBlanksWithContinuationMarks) {
    const QString head60 = repeated('a', 60);
    const QString tail20 = repeated('b', 20);
    struct Case {
        QStringList lines;
        int width;
        QByteArray expected;
    };
    // A line longer than the width breaks at its last blank that fits: 60 letters, a blank and 20
    // letters make 81 characters, so the 20 go on a "+" line. A comment line is cut at the width
    // even without a blank and goes on with "*+". Trailing blanks and tabs are dropped, and an
    // empty line stays empty.
    const Case cases[] = {
        {{repeated('x', 80)}, 80, "* \n" + repeated('x', 80).toUtf8() + "\n"},
        {{head60 + " " + tail20}, 80, "* \n" + head60.toUtf8() + "\n+" + tail20.toUtf8() + "\n"},
        {{repeated('c', 100)}, 80, "* \n" + repeated('c', 100).toUtf8() + "\n\n"},
        {{"*" + repeated('c', 99)},
         80,
         "* \n*" + repeated('c', 79).toUtf8() + "\n*+" + repeated('c', 20).toUtf8() + "\n"},
        {{"* " + head60 + " " + tail20},
         80,
         "* \n* " + head60.toUtf8() + "\n*+" + tail20.toUtf8() + "\n"},
        {{"R1 a b 1 \t ", ""}, 80, "* \nR1 a b 1\n\n"},
        // Continuation lines wrap again: 3 words of 30 at width 50.
        {{repeated('p', 30) + " " + repeated('q', 30) + " " + repeated('r', 30)},
         50,
         "* \n" + repeated('p', 30).toUtf8() + "\n+" + repeated('q', 30).toUtf8() + "\n+" +
             repeated('r', 30).toUtf8() + "\n"},
        // A width the options dialog would refuse falls back to 80 instead of looping.
        {{"a b c d e f"}, 1, "* \na b c d e f\n"},
        {{repeated('y', 60) + " z"}, 0, "* \n" + repeated('y', 60).toUtf8() + " z\n"},
        // Non-ASCII text is counted in characters and written as UTF-8.
        {{"* 日本語"}, 80, "* \n* 日本語\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written(c.lines, c.width), c.expected) << c.lines.join("|").toStdString();
}

TEST(PostprocWriter, UnwritableNetlistIsAnnounced) {
    // While scoped lives, messages go to answers, which answers the first one with Ok and keeps
    // its text.
    platform::ScriptedMessages answers{platform::MsgAnswer::Ok};
    platform::ScopedMessageService scoped(answers);
    CSpiceFileParamOperation op;
    // The folder does not exist, so the file cannot be opened: WriteNetlist returns 0 and shows
    // one message, the path followed by the system's text for ENOENT.
    EXPECT_EQ(op.WriteNetlist({"R1 a b 1"}, "/nonexistent-folder/out.sp"), 0);
    EXPECT_EQ(answers.shownTexts(), QStringList({"Unable To Write :/nonexistent-folder/out.sp\n" +
                                                 QString::fromLocal8Bit(std::strerror(ENOENT))}));
}
