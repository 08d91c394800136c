/*
 * Tests the step that copies the files named by .expand directives into a netlist in place of each
 * directive, with names taken from a temporary simulation folder and the output written into an
 * in-memory buffer. The fixture writes input files with Write. Expand then builds a
 * NetlistExpander on a QBuffer, sets its line budget, expands a top file and keeps both the result
 * and the raw bytes written. The cases cover upper- and lower-case directives, quoting, line ends
 * and invalid UTF-8, runaway nesting, unreadable files, and a chunked line reader whose memory
 * stays below a third of the file's size.
 */
#include "tests/netlist/RunSupport.h"

#include "netlist/run/NetlistExpander.h"
#include "netlist/run/TextLines.h"

#include <QBuffer>

#include <malloc.h>

namespace {

// The expander on files of a temporary simulation folder, writing into a buffer.
class NetRunExpand : public ::testing::Test {
protected:
    // Holds messages as the message service for the fixture's lifetime, so the texts of the boxes
    // the expander raises can be checked through messages.shownTexts().
    NetRunExpand() : m_messageScope(messages) {}

    void Write(const QString& name, const QByteArray& content) {
        // Parent folders are made first so that nested names such as "inc/one.sp" or "it's
        // here/inc.sp" can be written. Truncate lets a test rewrite "top" for each case.
        QDir().mkpath(QFileInfo(m_folder.filePath(name)).absolutePath());
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // Expands name as the top file; the result goes to result.
    QString Expand(const QString& name, int* result = nullptr, bool dropDotEnd = false,
                   qsizetype budget = netlist::NetlistExpander::kDefaultLineBudget) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // "out.tmp3" is the name the expander treats as its own output: the writing case expects
        // an .expand of that name to be refused as nesting by itself.
        netlist::NetlistExpander expander(buffer, QStringLiteral("out.tmp3"), QDir(m_folder.path()),
                                          log, dropDotEnd);
        expander.SetLineBudget(budget);
        // The tests expect a result of 1 on success and 0 when a file is refused or cannot be
        // read.
        const int r = expander.ExpandFile(name, 0);
        if (result)
            *result = r;
        // The raw bytes are kept so the UTF-8 test can compare bytes exactly; the returned string
        // is only a decoded copy of them.
        written = buffer.data();
        return QString::fromUtf8(written);
    }

    QString Folder() const { return m_folder.path(); }

    platform::ScriptedMessages messages;
    netlist::NetlistLog log;
    QByteArray written; // the bytes of the last expansion

private:
    QTemporaryDir m_folder;
    platform::ScopedMessageService m_messageScope;
};

} // namespace

TEST_F(NetRunExpand, FilesAreCopiedInPlaceOfTheirDirective) {
    // two.sp is named relative to the folder and has no final newline, yet the output ends it with
    // "\n". inc/one.sp has CRLF ends, and its leading bytes do not appear in the output.
    Write("top", "a\n.EXPAND 'inc/one.sp'\nb\n.end\n.ends x\n");
    Write("inc/one.sp", "\xEF\xBB\xBF"
                        "one\r\n.expand \"two.sp\"\r\n.END something\n");
    Write("two.sp", "two");
    struct Case {
        bool dropDotEnd;
        QString expected;
    };
    // With dropDotEnd on, the lines ".END something" and ".end" vanish while ".ends x" stays, so
    // only the word .end itself is dropped, in any case.
    const Case cases[] = {
        {false, "a\none\ntwo\n.END something\nb\n.end\n.ends x\n"},
        {true, "a\none\ntwo\nb\n.ends x\n"},
    };
    for (const Case& c : cases) {
        // log keeps lines across calls, so each case clears it. Its lines list the newest first,
        // which puts the nested two.sp before inc/one.sp.
        log.Clear();
        int result = 0;
        EXPECT_EQ(Expand("top", &result, c.dropDotEnd), c.expected);
        EXPECT_EQ(result, 1);
        // A name relative to the simulation folder, not to the including file.
        EXPECT_EQ(log.Lines(),
                  QStringList({"two.spをネットリストに取り込んでいます。(.expand処理)",
                               "inc/one.spをネットリストに取り込んでいます。(.expand処理)"}));
    }
    EXPECT_TRUE(messages.shownTexts().isEmpty());
}

TEST_F(NetRunExpand, AnApostropheInAFolderNameStaysInThePath) {
    // The apostrophe of "it's here" was dropped with the quotes, and the file was not found.
    Write("it's here/inc.sp", "inside\n");
    Write("inc.sp", "plain\n");
    const struct {
        const char* directive;
        const char* expected;
    } cases[] = {
        {".expand it's here/inc.sp\n", "inside\n"},
        {".expand \"it's here/inc.sp\"\n", "inside\n"},
        // No file is named with the quote: it is dropped, as quotes always were.
        {".expand in'c.sp\n", "plain\n"},
    };
    for (const auto& c : cases) {
        // The same top file is rewritten for each case, so each expansion reads only its own
        // directive.
        Write("top", c.directive);
        EXPECT_EQ(Expand("top"), c.expected) << c.directive;
    }
}

TEST_F(NetRunExpand, BytesThatAreNotUtf8AreWrittenAsReplacementCharacters) {
    // The lone byte after "caf" and the lone byte in inc.sp each come out as one replacement
    // character. The valid multibyte sequence passes through unchanged. CRLF and the final lone CR
    // both become "\n".
    Write("top", "caf\xE9\n.expand 'inc.sp'\nok\r\n");
    Write("inc.sp", "\xC3\n\xE6\x97\xA5\xE6\x9C\xAC\r");
    Expand("top");
    EXPECT_EQ(written, QByteArray("caf\xEF\xBF\xBD\n\xEF\xBF\xBD\n\xE6\x97\xA5\xE6\x9C\xAC\nok\n"));
}

TEST_F(NetRunExpand, RunawayExpansionIsRefused) {
    struct Case {
        QString name;
        QString message;
    };
    Write("self", "x\n.expand self\n");
    // The file reaches itself through an absolute path holding "/./". It is still caught, and the
    // message keeps the path exactly as written.
    Write("selfabs", ".expand " + (Folder() + "/./selfabs").toUtf8() + "\n");
    Write("ping", ".expand pong\n");
    Write("pong", ".expand ping\n");
    Write("writing", "x\n.expand out.tmp3\n");
    QByteArray many;
    for (int i = 0; i < 20; ++i)
        many += ".expand block\n";
    Write("many", many);
    // many includes block 20 times: 20 × 10 = 200 lines, more than the budget of 150 passed below.
    // The two-file cycle of ping and pong is reported as too deep rather than as nesting by
    // itself.
    Write("block", QByteArray("line\n").repeated(10));
    const Case cases[] = {
        {"self", "Error: .expand is nested by itself in:self"},
        {"selfabs", "Error: .expand is nested by itself in:" + Folder() + "/./selfabs"},
        {"ping", "Error: .expand nesting is too deep in:pong"},
        {"writing", "Error: .expand is nested by itself in:out.tmp3"},
        {"many", "Error: .expand makes the netlist too long in:block"},
    };
    for (const Case& c : cases) {
        int result = 1;
        Expand(c.name, &result, false, 150);
        EXPECT_EQ(result, 0) << c.name.toStdString();
        EXPECT_EQ(messages.shownTexts().value(0), c.message);
        EXPECT_EQ(messages.shownTexts().size(), 1);
        // messages is replaced so that each case sees exactly one box of its own.
        messages = platform::ScriptedMessages();
    }
}

TEST_F(NetRunExpand, NestingStopsBelowTheHundredthLevel) {
    // f1 is the top file (level 1); f101 stands at level 101.
    for (int i = 1; i <= 100; ++i)
        Write(QString("f%1").arg(i), QString(".expand f%1\n").arg(i + 1).toUtf8());
    Write("f101", "leaf\n");
    int result = 0;
    EXPECT_EQ(Expand("f1", &result), "leaf\n");
    EXPECT_EQ(result, 1);

    // Giving f101 one more .expand pushes f102 past the limit. Unlike the unreadable case below,
    // nothing at all is written then.
    Write("f101", ".expand f102\n");
    Write("f102", "leaf\n");
    EXPECT_EQ(Expand("f1", &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(messages.shownTexts(), QStringList({"Error: .expand nesting is too deep in:f102"}));
}

TEST_F(NetRunExpand, UnreadableFileKeepsWhatWasWritten) {
    Write("top", "a\n.expand nothing.sp\nb\n");
    int result = 1;
    // Lines before the failing directive stay in the output, and nothing after it is written.
    EXPECT_EQ(Expand("top", &result), "a\n");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(messages.shownTexts(), QStringList({"Unable To Read :nothing.sp"}));
}

namespace {

// Bytes the process has allocated and not given back.
std::size_t AllocatedBytes() {
    // uordblks counts bytes in use from the heap arena, and hblkhd counts bytes in blocks mapped
    // separately, as glibc defines mallinfo2.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace

// The passes of a run used to read each temporary file whole while the run held every cell
// it had loaded; the lines now come a chunk at a time.
TEST_F(NetRunExpand, LinesOfAFileComeWithoutTheWholeFileInMemory) {
    QByteArray text;
    for (int i = 0; i < 200000; ++i)
        text += "R" + QByteArray::number(i) + " net_" + QByteArray::number(i) + " net_" +
                QByteArray::number(i + 1) + " 1k\n";
    Write("big.sp", text);
    const qsizetype size = text.size();
    // The source text is released before the baseline is taken, so its roughly one copy of the
    // file does not count against the reader.
    text = QByteArray();

    const std::size_t before = AllocatedBytes();
    std::size_t most = 0;
    qsizetype lines = 0;
    QByteArray last;
    netlist::TextLines::LineFile file;
    ASSERT_TRUE(file.Open(Folder() + "/big.sp"));
    EXPECT_TRUE(file.ForEachLine([&](QByteArrayView line) {
        // The peak growth is sampled on every line, so a reader that loaded the whole file at any
        // moment would show it.
        most = std::max(most, AllocatedBytes() - before);
        ++lines;
        last = line.toByteArray();
        return true;
    }));
    EXPECT_EQ(lines, 200000);
    EXPECT_EQ(last, "R199999 net_199999 net_200000 1k");
    // The last line arrives without its newline. The limit is a third of the file's byte count.
    EXPECT_LT(most, std::size_t(size) / 3) << size;
}
