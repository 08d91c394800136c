#include "tests/netlist/ImportSupport.h"

#include "netlist/import/ImportedSymbolWriter.h"
#include "netlist/import/SpiceSubcktImport.h"
#include "netlist/import/VerilogNetlistReader.h"
#include "netlist/postproc/NetlistFileCache.h"
#include "netlist/run/TextLines.h"

using netlist::ImportedSymbolWriter;
using netlist::NetlistFileCache;
using netlist::SpiceSubcktImport;
using netlist::VerilogNetlistReader;

namespace {

// How the netlister's readers cut the same bytes into lines. Each text holds %1 where a
// line's first word goes, so that readers that keep only lines of one keyword see every line.
struct LineCase {
    const char* text;
    // The lines when a CR that ends the file stays (the import and the post-processor)...
    QStringList keepFinalCr;
    // ...and when it goes (the netlist run and the cited symbol).
    QStringList dropFinalCr;
};

const LineCase kLineCases[] = {
    {"", {}, {}},
    {"%1 a", {"%1 a"}, {"%1 a"}},
    {"%1 a\n", {"%1 a"}, {"%1 a"}},
    {"\n\n", {"", ""}, {"", ""}},
    {"%1 a\r\n%1 b\r\n", {"%1 a", "%1 b"}, {"%1 a", "%1 b"}},
    {"%1 a\r", {"%1 a\r"}, {"%1 a"}},
    {"%1 a\r\r\n%1 b\r\r", {"%1 a\r", "%1 b\r\r"}, {"%1 a\r", "%1 b\r"}},
    {"%1 a\rb\n\r\n%1 c", {"%1 a\rb", "", "%1 c"}, {"%1 a\rb", "", "%1 c"}},
    {"\xEF\xBB\xBF%1 a\r\n", {"%1 a"}, {"%1 a"}},
    {"%1 \xC3\xA9\n%1 \xFF", {"%1 \u00E9", "%1 \uFFFD"}, {"%1 \u00E9", "%1 \uFFFD"}},
};

QStringList Filled(QStringList lines, const QString& word) {
    for (QString& line : lines)
        line.replace(QStringLiteral("%1"), word);
    return lines;
}

// The lines that begin with word, as the import keeps them.
QStringList Starting(const QStringList& lines, const QString& word, bool trim) {
    QStringList kept;
    for (const QString& line : lines) {
        const QString kept1 = trim ? line.trimmed() : line;
        if (kept1.startsWith(word))
            kept.append(kept1);
    }
    return kept;
}

class ImportLineRules : public ImportTest {
protected:
    QString Text(const LineCase& c, const char* word) {
        const QString path = Scratch("lines.txt");
        writeBytes(path, QByteArray(c.text).replace("%1", word));
        return path;
    }
};

} // namespace

TEST_F(ImportLineRules, EveryReaderCutsTheSameLines) {
    for (const LineCase& c : kLineCases) {
        const QString word = QStringLiteral("w");
        QStringList cached;
        EXPECT_TRUE(NetlistFileCache::ReadTextLines(Text(c, "w"), cached));
        EXPECT_EQ(cached, Filled(c.keepFinalCr, word)) << c.text;

        netlist::TextLines::LineFile file;
        ASSERT_TRUE(file.Open(Text(c, "w")));
        QStringList run;
        EXPECT_TRUE(file.ForEachLine([&](QByteArrayView line) {
            run.append(QString::fromUtf8(line));
            return true;
        }));
        EXPECT_EQ(run, Filled(c.dropFinalCr, word)) << c.text;

        SpiceSubcktImport import;
        import.ReadSpiceSubckts(Text(c, ".subckt"));
        EXPECT_EQ(import.m_aSubcktLines,
                  Starting(Filled(c.keepFinalCr, ".subckt"), ".subckt", true))
            << c.text;

        QStringList cited;
        EXPECT_TRUE(ImportedSymbolWriter::CitedSymbol(Text(c, "Symbol"), {}, cited));
        EXPECT_EQ(cited, Starting(Filled(c.dropFinalCr, "Symbol"), "Symbol", false)) << c.text;
    }
}

// The Verilog reader keeps the line feeds and reads bytes: a byte-order mark goes only when
// the whole file is valid UTF-8, and a line longer than a piece is cut into pieces.
TEST_F(ImportLineRules, VerilogLinesKeepTheirLineFeeds) {
    const QByteArray longLine(VerilogNetlistReader::kLinePiece + 2, 'x');
    const struct {
        QByteArray text;
        QByteArrayList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n\nb\r", {"a\n", "\n", "b\r"}},
        {"a\rb\r\r\n", {"a\rb\r\n"}},
        {"\xEF\xBB\xBF"
         "a\n\xC3\xA9",
         {"a\n", "\xC3\xA9"}},
        {"\xEF\xBB\xBF"
         "a\n\xFF\n",
         {"\xEF\xBB\xBF"
          "a\n",
          "\xFF\n"}},
        // A sequence that the end of the file cuts short does not count against the text.
        {"\xEF\xBB\xBF"
         "a\n\xE3\x81",
         {"a\n", "\xE3\x81"}},
        {longLine + "\r\n", {longLine.left(VerilogNetlistReader::kLinePiece), "xx\n"}},
    };
    for (const auto& c : cases) {
        const QString path = Scratch("lines.v");
        writeBytes(path, c.text);
        VerilogNetlistReader reader;
        reader.SplitStatements(path);
        QByteArrayList lines;
        EXPECT_EQ(reader.ReadLines(lines), c.lines.size());
        EXPECT_EQ(lines, c.lines) << c.text.left(40).toStdString();
    }
}

// Past the file's own byte-order mark, U+FEFF is a character of the text: it stays at the start
// of a later line whether or not the file is valid UTF-8.
TEST_F(ImportLineRules, NetlistRunKeepsAByteOrderMarkInsideTheText) {
    const struct {
        QByteArray text;
        QByteArrayList lines;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "a\n\xEF\xBB\xBF"
         "b\n",
         {"a", "\xEF\xBB\xBF"
               "b"}},
        {"\xFF\n\xEF\xBB\xBF"
         "b\xFF\r",
         {"\xEF\xBF\xBD", "\xEF\xBB\xBF"
                          "b\xEF\xBF\xBD"}},
    };
    for (const auto& c : cases) {
        const QString path = Scratch("run.txt");
        writeBytes(path, c.text);
        netlist::TextLines::LineFile file;
        ASSERT_TRUE(file.Open(path));
        QByteArrayList lines;
        EXPECT_TRUE(file.ForEachLine([&](QByteArrayView line) {
            lines.append(line.toByteArray());
            return true;
        }));
        EXPECT_EQ(lines, c.lines) << c.text.toHex().toStdString();
    }
}
