/*
 * Tests the netlist line writers. FoldSpiceLine and FoldVerilogLine split long lines into pieces,
 * and ExpandSpiceBuses spreads bus ranges into single bits. WriteSpiceLine and WriteVerilogLine
 * send lines to a QIODevice. Written runs either writer on an in-memory QBuffer and returns the
 * bytes. SpiceWriter binds settings into WriteSpiceLine so both writers fit one signature.
 * LineWithBlanks builds lines whose blank positions decide where a fold may fall.
 */
#include "tests/netlist/NamingSupport.h"

#include "netlist/lines/NetlistLineWriter.h"

#include <QBuffer>

#include <functional>

#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace netlist {

namespace {

// A line of length characters, with blanks at the given indices and "a" elsewhere.
QString LineWithBlanks(int length, std::initializer_list<int> blanks, QChar first = 'a') {
    QString line(length, QChar('a'));
    // The first character is set before the blanks, so a blank at index 0 replaces it.
    line[0] = first;
    for (int b : blanks)
        line[b] = QChar(' ');
    return line;
}

using LineWriter = std::function<void(QIODevice&, const QString&, int)>;

QByteArray Written(const LineWriter& writer, const QString& line, int lineEnd = 1) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writer(buffer, line, lineEnd);
    return buffer.data();
}

// WriteSpiceLine with the options of settings.
LineWriter SpiceWriter(const model::EditorSettings& settings) {
    // The settings are captured by reference, so they must outlive the returned function; every
    // caller keeps its NamingEnvironment alive meanwhile.
    return [&settings](QIODevice& file, const QString& line, int lineEnd) {
        // Words it cannot expand are collected here and dropped, since these tests check only the
        // bytes written.
        QStringList malformed;
        WriteSpiceLine(file, line, lineEnd, settings, malformed);
    };
}

} // namespace

TEST(NetLines, SpiceFolding) {
    const QString eighty = LineWithBlanks(80, {10, 40, 70});
    const QString comment = LineWithBlanks(150, {20, 50, 80, 110}, '*');
    const QString longWord = "+ " + QString(80, QChar('w')) + " tail";
    const struct {
        // Up to 72 characters a line stays whole; at 73 it folds at the last blank at or before
        // the limit, and the next piece is "+" and the text from that blank. Comment lines
        // continue with "*+": the 150-character comment cuts at 50, then at 110, because "*+" plus
        // 60 characters stays within 72. A line with no blank to cut comes back whole, followed by
        // an empty piece.
        QString line;
        QStringList pieces;
    } cases[] = {
        {LineWithBlanks(72, {10}), {LineWithBlanks(72, {10})}},
        {LineWithBlanks(73, {10}),
         {LineWithBlanks(10, {}), "+" + LineWithBlanks(73, {10}).mid(10)}},
        {eighty, {eighty.left(70), "+" + eighty.mid(70)}},
        {comment, {comment.left(50), "*+" + comment.mid(50, 60), "*+" + comment.mid(110)}},
        // The blank after the "+" is no place to cut: the piece runs to the next blank.
        {longWord, {longWord.left(82), "+ tail"}},
        {"+ " + QString(80, QChar('w')), {"+ " + QString(80, QChar('w')), ""}},
        {QString(90, QChar('w')), {QString(90, QChar('w')), ""}},
        {"", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldSpiceLine(c.line), c.pieces) << c.line.toStdString();
}

TEST(NetLines, SpiceFoldingCountsUtf16Units) {
    // Each of these characters is one UTF-16 unit: 36 + 1 + 35 = 72 units, so the line stays
    // whole; one more character folds it at the blank at index 36.
    const QString wide = QString(36, QChar(0x30CD)) + " " + QString(35, QChar(0x30C3));
    ASSERT_EQ(wide.size(), 72);
    EXPECT_EQ(FoldSpiceLine(wide), QStringList({wide}));
    EXPECT_EQ(FoldSpiceLine(wide + "x"), QStringList({wide.left(36), "+" + wide.mid(36) + "x"}));
    NamingEnvironment env;
    // The UTF-8 output is longer than 72 bytes, yet no fold is written, so the limit counts UTF-16
    // units and not bytes.
    EXPECT_EQ(Written(SpiceWriter(env.settings()), wide), wide.toUtf8() + "\n");
}

TEST(NetLines, FoldingLosesNoText) {
    // Dropping the continuation marks joins the pieces back into the line.
    for (int blank = 0; blank < 80; blank += 3) {
        for (QChar first : {QChar('a'), QChar('*'), QChar(' ')}) {
            // Blanks at blank and blank + 1 give a double blank that moves through the first 80
            // characters, and a first character of '*' makes every piece a comment piece.
            const QString line = LineWithBlanks(230, {blank, blank + 1, 120, 190}, first);
            const QStringList spice = FoldSpiceLine(line);
            QString joined = spice[0];
            for (qsizetype i = 1; i < spice.size(); ++i)
                joined += spice[i].mid(spice[i - 1].startsWith('*') ? 2 : 1);
            EXPECT_EQ(joined, line) << "spice, blank at " << blank;

            const QStringList verilog = FoldVerilogLine(line);
            joined = verilog[0];
            for (qsizetype i = 1; i < verilog.size(); ++i) {
                // Longer only where its first 72 characters hold no blank to fold at.
                const QString& piece = verilog[i - 1];
                EXPECT_TRUE(piece.size() <= 72 || !piece.mid(5, 67).contains(' ')) << piece.size();
                // A Verilog continuation drops "//  " (four characters) after a comment piece,
                // otherwise its one leading blank.
                joined += verilog[i].mid(piece.startsWith("//") ? 4 : 1);
            }
            EXPECT_EQ(joined, line) << "verilog, blank at " << blank;
        }
    }
}

TEST(NetLines, SpiceBusExpansion) {
    // Bits come out highest first, each in the pair b1 and b2, with any suffix carried to every
    // bit ("d[1:0]_n" gives d[1]_n d[0]_n) and a prefix such as "A=" repeated. Lines are rebuilt
    // with single blanks and a trailing blank, but "R1  a  b", which holds no bracket pair, comes
    // back unchanged.
    const struct {
        QString line;
        QString b1, b2;
        QString expanded;
    } cases[] = {
        {"X1 d[3:0] q inv", "[", "]", "X1 d[3] d[2] d[1] d[0] q inv "},
        {"X1  d[1:0]_n", "[", "]", "X1 d[1]_n d[0]_n "},
        {"X1 a[5] d[1:0]", "<", ">", "X1 a<5> d<1> d<0> "},
        {"* note a[2]", "[", "]", "* note a[2] "},
        {"X1  {p q} a]b[", "[", "]", "X1 {p q} a]b[ "},
        {"R1  a  b", "<", ">", "R1  a  b"},
        {"X1 d[-1:-2]", "[", "]", "X1 d[-1] d[-2] "},
        // An escaped name is one name: its own brackets gave a flip-flop two D pins and an
        // escaped scalar two ports; only a select that ends the word selects.
        {"X1 D=\\$0\\q[1:0][0] Q=q[0] \\u[1:0].n DFF", "<", ">",
         "X1 D=\\$0\\q[1:0]<0> Q=q<0> \\u[1:0].n DFF "},
        {"X1 A=\\u.bus[3:2] \\d[0]\\", "[", "]", "X1 A=\\u.bus[3] A=\\u.bus[2] \\d[0]\\ "},
        // A concatenation is one connection: its part-select cut it in two, b in both.
        {"X1 d={a[3:2],b} q[1:0]", "[", "]", "X1 d={a[3:2],b} q[1] q[0] "},
        // A colon before the brackets is part of the name.
        {"X1 A=\\a:1[0]\\ a:b[1:0] c:d[2]", "<", ">", "X1 A=\\a:1[0]\\ a:b<1> a:b<0> c:d<2> "},
    };
    for (const auto& c : cases) {
        QStringList malformed;
        EXPECT_EQ(ExpandSpiceBuses(c.line, c.b1, c.b2, malformed), c.expanded)
            << c.line.toStdString();
        // None of these words is malformed, including the negative range d[-1:-2].
        EXPECT_TRUE(malformed.isEmpty()) << c.line.toStdString();
    }
}

TEST(NetLines, MalformedBusesAreKeptAndHandedBack) {
    const struct {
        QString line;
        QString expanded;
        QString word;
    } cases[] = {
        {"X1 d[0:3] q", "X1 d[0:3] q ", "d[0:3]"},
        {"X1 d[9999999:0] q", "X1 d[9999999:0] q ", "d[9999999:0]"},
        {"X1 d[99999999999:0] q", "X1 d[99999999999:0] q ", "d[99999999999:0]"},
    };
    for (const auto& c : cases) {
        NamingEnvironment env;
        QStringList malformed;
        EXPECT_EQ(ExpandSpiceBuses(c.line, "[", "]", malformed), c.expanded);
        EXPECT_EQ(malformed, QStringList({c.word}));
        // Expansion reports only through the list, so no box is recorded by the message stub.
        EXPECT_TRUE(env.messages.shown().empty()) << "the writer shows no box";
    }
}

TEST(NetLines, SpiceWriterUsesThePairOfTheNetlistType) {
    const struct {
        int type;
        QByteArray written;
    } cases[] = {{0, "X1 a<1> a<0> \n"}, {1, "X1 a(1) a(0) \n"}};
    for (const auto& c : cases) {
        NamingEnvironment env;
        env.settings().SpiceBusBlanket1 = "<";
        env.settings().SpiceBusBlanket2 = ">";
        env.settings().CdlBusBlanket1 = "(";
        env.settings().CdlBusBlanket2 = ")";
        // NetlistType 0 takes the SPICE pair and 1 the CDL pair, both set to differ from the
        // default brackets.
        env.settings().NetlistType = c.type;
        EXPECT_EQ(Written(SpiceWriter(env.settings()), "X1 a[1:0]"), c.written);
    }
}

TEST(NetLines, SpiceWriterLineEnds) {
    NamingEnvironment env;
    const QString eighty = LineWithBlanks(80, {10, 40, 70});
    const struct {
        QString line;
        int lineEnd;
        QByteArray written;
    } cases[] = {
        {"", 1, ""},
        {"R1 a b 1k", 1, "R1 a b 1k\n"},
        {"R1 a b 1k", 0, "R1 a b 1k"},
        {eighty, 0, eighty.left(70).toUtf8() + "\n+" + eighty.mid(70).toUtf8()},
        {QString(90, QChar('w')), 0, QByteArray(90, 'w') + "\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Written(SpiceWriter(env.settings()), c.line, c.lineEnd), c.written)
            << c.line.toStdString();
}

TEST(NetLines, VerilogFolding) {
    // The Verilog line folds at the last comma at or before index 71, and the next piece starts
    // with a blank followed by that comma.
    const QString ports = "  nand2 U1 (.A(net_1), .B(net_2), .C(net_3), .D(net_4), .E(net_5), "
                          ".F(net_6), .G(net_7));";
    const QString solid = QString(79, QChar('w'));
    const QString comment = "// " + LineWithBlanks(90, {30, 60});
    const QString path = "// " + QString(90, QChar('p'));
    // yosys names the modules it derives so; the backslashes after the first are inside the name.
    const QString derived = "module top( clk, rst, data_in, data_out, valid, ready, "
                            "\\$paramod\\core\\W=32.out2 , z);";
    // The first backslash starts the escaped name, where the fold falls.
    const qsizetype name = derived.indexOf('\\');
    const QString string = "  cell #(.S(\"a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, "
                           "t\")) u (.A(a));";
    const QString noted = "  inv u1 (a); // " + LineWithBlanks(70, {30, 50});
    const struct {
        QString line;
        // Solid words of 78 and 79 characters stay whole. An escaped name runs to the next blank,
        // so the fold falls there rather than at its backslash or comma. Blanks and commas inside
        // the quoted string are not fold points. Comment text, whether a whole line or after code,
        // continues with "//  ": the comment with blanks at 33 and 63 cuts at 63, and the
        // blankless path at 72.
        QStringList pieces;
    } cases[] = {
        {QString(78, QChar('w')), {QString(78, QChar('w'))}},
        // A name was cut after 72 characters, and an escaped name at a backslash or a comma in
        // it, the port becoming two names that yosys and iverilog refuse.
        {solid, {solid}},
        {"a\\" + QString(70, QChar('w')) + ",x yyyyyyyy",
         {"a\\" + QString(70, QChar('w')) + ",x", "  yyyyyyyy"}},
        {derived, {derived.left(name), " " + derived.mid(name)}},
        {string,
         {string.left(6), " " + string.mid(6, string.lastIndexOf(' ') - 6),
          " " + string.mid(string.lastIndexOf(' '))}},
        {ports,
         {ports.left(ports.lastIndexOf(',', 71)), " " + ports.mid(ports.lastIndexOf(',', 71))}},
        {comment, {comment.left(63), "//  " + comment.mid(63)}},
        {path, {path.left(72), "//  " + path.mid(72)}},
        {noted, {noted.left(67), "//  " + noted.mid(67)}},
        {"", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldVerilogLine(c.line), c.pieces) << c.line.toStdString();
    // Unlike the SPICE writer, the Verilog writer writes a newline for an empty line.
    EXPECT_EQ(Written(WriteVerilogLine, ""), "\n");
    // With lineEnd 0 the pieces are joined by "\n" and the last has no line end.
    EXPECT_EQ(Written(WriteVerilogLine, ports, 0),
              ports.left(ports.lastIndexOf(',', 71)).toUtf8() + "\n " +
                  ports.mid(ports.lastIndexOf(',', 71)).toUtf8());
}

} // namespace netlist
