/*
 * Checks the cell file format through CCircuit::Serialize and ReadCellFile, over in-memory buffers
 * and over a device that hands out a few bytes per read, along with the static helpers of
 * CellFileReader, CellFileWriter and CellFileText. The writer tests pin down the exact bytes of
 * each record kind. The reader tests map loose, partial and malformed lines to element fields. The
 * round-trip tests send values holding spaces, braces, newlines, carriage returns and control
 * characters out and back. NchCell and PinCell give instances a bound cell whose declared
 * properties decide which options are written; one test forks a child process to measure how much
 * memory encoding takes.
 */
#include "tests/model/ModelFixtures.h"

#include "model/CCircuit.h"
#include "model/CellFileReader.h"
#include "model/CellFileText.h"
#include "model/CellFileWriter.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace model {

namespace {

// The buffer's own byte array collects the output; a failed Serialize is only a failed
// expectation, so whatever was written is still returned.
QByteArray Write(const CCircuit& cell) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(cell.Serialize(buffer));
    return buffer.data();
}

// The data is set before the buffer is opened, so reading starts at its first byte.
void Read(CCircuit& cell, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_TRUE(cell.ReadCellFile(buffer));
}

// A fixture that cannot be opened fails the test and yields empty bytes.
QByteArray Fixture(const char* name) {
    QFile file(QString(TEST_DATA_DIR) + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Expects exactly one element and returns the first.
const CCirvoElement& Only(const CCircuit& cell) {
    EXPECT_EQ(cell.m_listElements.size(), 1u);
    return *cell.m_listElements.front();
}

// A cell "nch" declaring w (default 1u) and l (default 1u), l further left.
struct NchCell {
    CCircuit cell;
    // Declared properties are Property elements in the Symbol view; their values are the defaults
    // that instances of this cell compare their options against.
    NchCell() {
        cell.m_strCellName = "nch";
        AddElement(cell, ViewKind::Symbol, EditMode::Property, {30, 0}, "w", "1u");
        AddElement(cell, ViewKind::Symbol, EditMode::Property, {0, 0}, "l", "1u");
    }
};

// A pin cell "input" declaring name and priority.
struct PinCell {
    CCircuit cell;
    // The default of name is empty and that of priority is input, so a terminal's values A and
    // global both differ from them and are written.
    PinCell() {
        cell.m_strCellName = "input";
        AddElement(cell, ViewKind::Symbol, EditMode::Property, {0, 0}, "name", "");
        AddElement(cell, ViewKind::Symbol, EditMode::Property, {0, 10}, "priority", "input");
    }
};

} // namespace

TEST(ModelCellFileWriter, RecordPerKind) {
    NchCell nch;
    PinCell pin;
    CCircuit cell;
    AddWire(cell, {100, 200}, {100, 300});
    // Elements are added through the test helpers; points and angles not given stay 0, as the Rect
    // record's {0 0} shows.
    CCirvoElement* line = AddElement(cell, ViewKind::Symbol, EditMode::Line, {});
    line->m_pt1 = {-1, -2};
    line->m_pt2 = {3, 4};
    CCirvoElement* rect = AddElement(cell, ViewKind::Schema, EditMode::Rect, {});
    rect->m_pt2 = {5, 5};
    CCirvoElement* arc = AddElement(cell, ViewKind::Symbol, EditMode::Elli, {});
    arc->m_pt2 = {10, 10};
    arc->m_nStartAngle = 45;
    arc->m_nExtent = 270;
    CCirvoElement* text = AddElement(cell, ViewKind::Symbol, EditMode::Text, {0, -20}, "OUT");
    text->m_nAnchor = TextAnchor::CenterCenter;
    text->m_strText = "shown, not written";
    AddElement(cell, ViewKind::Symbol, EditMode::Property, {0, 40}, "w", "1u");
    AddElement(cell, ViewKind::Symbol, EditMode::Netlist, {0, 60}, "spice", "M$name? $D");
    CCirvoElement* icon = AddInstance(cell, &nch.cell, {100, 200}, "R90");
    icon->m_strName = "old_name"; // the bound cell's name is written
    icon->m_mapPropValues.SetAt("w", "2u");
    icon->m_mapPropValues.SetAt("l", "1u"); // equals its default: not written
    CCirvoElement* plain = AddInstance(cell, &nch.cell, {0, 0}, "RY");
    plain->m_mapPropValues.SetAt("w", "1u");
    CCirvoElement* terminal = AddElement(cell, ViewKind::Symbol, EditMode::Terminal, {0, 0});
    terminal->m_pCell = &pin.cell;
    terminal->m_mapPropValues.SetAt("name", "A");
    terminal->m_mapPropValues.SetAt("priority", "global");
    cell.m_mapInfo.SetAt("$MTIME", "12:30:00");
    cell.m_mapInfo.SetAt("$EDITOR", "alice@bench");
    cell.m_mapInfo.SetAt("$MDATE", "2024/05/01");

    // Info records come first, sorted by key although set in another order, then one record per
    // element in list order. The Text record carries the element's name, not m_strText. The
    // instance writes its bound cell's name, not m_strName, and only the options that differ from
    // the cell's defaults, so l = 1u and the second instance's w = 1u vanish. Options follow the
    // orientation after two spaces; with none, a single space ends the record.
    EXPECT_EQ(Write(cell), "Info $EDITOR alice@bench\n"
                           "Info $MDATE 2024/05/01\n"
                           "Info $MTIME 12:30:00\n"
                           "Schema Wire {100 200} {100 300} \n"
                           "Symbol Line {-1 -2} {3 4} \n"
                           "Schema Rect {0 0} {5 5} \n"
                           "Symbol Elli {0 0} {10 10} {45 270} \n"
                           "Symbol Text {0 -20} {OUT} CenterCenter\n"
                           "Symbol Property {0 40} w {1u}\n"
                           "Symbol Netlist {0 60} spice {M$name? $D}\n"
                           "Schema Icon nch {100 200} R90  -w {2u}\n"
                           "Schema Icon nch {0 0} RY \n"
                           "Symbol Terminal input {0 0} R0  -name {A} -priority {global}\n");
}

TEST(ModelCellFileWriter, EmptyCellIsEmptyFile) {
    CCircuit cell;
    // A cell with nothing in it writes no bytes at all, not even a header line.
    EXPECT_EQ(Write(cell), QByteArray());
}

TEST(ModelCellFileWriter, UnicodeIsUtf8WithoutMark) {
    CCircuit cell;
    AddElement(cell, ViewKind::Schema, EditMode::Text, {0, 0}, QString::fromUtf8("入力"));
    // The two characters are written as their UTF-8 bytes, with no byte-order mark in front.
    EXPECT_EQ(Write(cell), QByteArray("Schema Text {0 0} {\xE5\x85\xA5\xE5\x8A\x9B} UpperLeft\n"));
}

TEST(ModelCellFileWriter, WriteErrorIsReported) {
    CCircuit cell;
    AddWire(cell, {0, 0}, {1, 1});
    // A buffer opened for reading only refuses writes, so Serialize reports false.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(cell.Serialize(readOnly));
}

namespace {

// Delivers its text at most step bytes per read, as a pipe may; at the end it reports the end,
// or fails when failAtEnd.
class ChunkedDevice : public QIODevice {
public:
    // Unbuffered makes every read reach readData, so the step really bounds each read; being
    // sequential, the device offers the reader no seeking and no known size.
    explicit ChunkedDevice(QByteArray text, qint64 step = 65536, bool failAtEnd = false)
        : m_text(std::move(text)), m_step(step), m_failAtEnd(failAtEnd) {
        open(ReadOnly | Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    // Hands out min(maxSize, step, remaining) bytes from the front: with 10 bytes left, a step of
    // 4 and a maxSize of 16384 it returns 4 and keeps 6. An empty text reads as the end (0), or as
    // an error (-1) when failAtEnd.
    qint64 readData(char* data, qint64 maxSize) override {
        if (m_text.isEmpty())
            return m_failAtEnd ? -1 : 0;
        const qint64 n = std::min({maxSize, m_step, qint64(m_text.size())});
        memcpy(data, m_text.constData(), size_t(n));
        m_text.remove(0, n);
        return n;
    }
    // Writing is refused; the device is only read.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_text;
    qint64 m_step;
    bool m_failAtEnd;
};

} // namespace

TEST(ModelCellFileReader, ReadErrorKeepsWhatWasRead) {
    CCircuit cell;
    // Both records arrive whole before the device fails at its end.
    ChunkedDevice device("Schema Wire {0 0} {10 0} \nSchema Wire {0 5} {10 5} \n", 65536, true);
    EXPECT_FALSE(cell.ReadCellFile(device));
    // The failure is reported, but the two wires read before it stay in the cell.
    EXPECT_EQ(WireTexts(cell), QStringList({"0 0 10 0", "0 5 10 5"}));
}

TEST(ModelCellFileReader, LinesSplitAcrossReadsReadTheSame) {
    const QByteArray marked = Fixture("inverter_bom_crlf.trz");
    CCircuit whole;
    Read(whole, marked);
    // Steps of 1, 2, 4 and 7 bytes split the byte-order mark, the CR LF pairs and the records at
    // many places; each must give the same written bytes as reading the whole text at once.
    for (qint64 step : {1, 2, 4, 7}) {
        ChunkedDevice device(marked, step);
        CCircuit cell;
        EXPECT_TRUE(cell.ReadCellFile(device));
        EXPECT_EQ(Write(cell), Write(whole)) << step << " bytes per read";
    }
}

TEST(ModelCellFileReader, RecordQuirks) {
    // Defaults for the fields a case leaves out; an element read without angles has an extent of
    // 359.
    struct Expect {
        int view = 0, kind = 0;
        QPoint p1 = {}, p2 = {}, origin = {};
        QString text = {}, name = {}, value = {};
        int anchor = 0, rotation = 0, mirror = 0, start = 0, extent = 359;
    };
    // Quirks pinned here: a wire goes into the Schema view whatever its view word; IconDraw and an
    // unknown view word read as Symbol; a Fixed or Netlist record becomes a Symbol Netlist; an
    // Icon becomes Schema and a Terminal Symbol; a missing coordinate reads as 0. Anchor and
    // orientation words match only in their exact case: centercenter gives anchor 0 and
    // CenterCenter 4, r90 gives rotation 0, and R90X rotation 3 with a mirror.
    const struct {
        QString line;
        Expect e;
    } cases[] = {
        {"Symbol Wire {0 0} {10 0} ", {ViewKind::Schema, EditMode::Wire, {0, 0}, {10, 0}}},
        {"IconDraw Line {0 0} {1 1} ", {ViewKind::Symbol, EditMode::Line, {0, 0}, {1, 1}}},
        {"Schema Rect {1 2} {3} ", {ViewKind::Schema, EditMode::Rect, {1, 2}, {3, 0}}},
        {"{} Line", {ViewKind::Symbol, EditMode::Line}},
        {"Schema Line", {ViewKind::Schema, EditMode::Line}},
        {"Schema Elli {0 0} {9 9} {45 90} ",
         {ViewKind::Schema, EditMode::Elli, {0, 0}, {9, 9}, {}, "", "", "", 0, 0, 0, 45, 90}},
        {"Symbol Fixed {5 5} spice {x}",
         {ViewKind::Symbol, EditMode::Netlist, {}, {}, {5, 5}, "", "spice", "x"}},
        {"Schema Netlist {5 5} cdl {a b}",
         {ViewKind::Symbol, EditMode::Netlist, {}, {}, {5, 5}, "", "cdl", "a b"}},
        {"Schema Text {10 20} {a b} centercenter",
         {ViewKind::Schema, EditMode::Text, {}, {}, {10, 20}, "a b", "a b", "", 0}},
        {"Schema Text {10 20} {a b} CenterCenter",
         {ViewKind::Schema, EditMode::Text, {}, {}, {10, 20}, "a b", "a b", "", 4}},
        {"Symbol Property {0 40} w {}",
         {ViewKind::Symbol, EditMode::Property, {}, {}, {0, 40}, "", "w", ""}},
        {"Symbol Property {0 40} w {1u}",
         {ViewKind::Symbol, EditMode::Property, {}, {}, {0, 40}, "1u", "w", "1u"}},
        {"Schema Icon nch {100 200} R90  -w {2u} -l {1u}",
         {ViewKind::Schema, EditMode::Icon, {}, {}, {100, 200}, "", "nch", "", 0, 1, 0}},
        {"Symbol Icon nch {0 0} r90",
         {ViewKind::Schema, EditMode::Icon, {}, {}, {0, 0}, "", "nch", "", 0, 0, 0}},
        {"Schema Icon nch {0 0} R90X",
         {ViewKind::Schema, EditMode::Icon, {}, {}, {0, 0}, "", "nch", "", 0, 3, 1}},
        {"Schema Terminal input {0 0} R0  -name {A} -priority {global}",
         {ViewKind::Symbol, EditMode::Terminal, {}, {}, {0, 0}, "A", "input", "global"}},
    };
    for (const auto& c : cases) {
        CCircuit cell;
        Read(cell, c.line.toUtf8());
        // A fatal check ends the case before the fields of a missing element are read.
        ASSERT_EQ(cell.m_listElements.size(), 1u) << c.line.toStdString();
        const CCirvoElement& e = Only(cell);
        const Expect& x = c.e;
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(e.m_nView, x.view);
        EXPECT_EQ(e.m_nKind, x.kind);
        EXPECT_EQ(e.m_pt1, x.p1);
        EXPECT_EQ(e.m_pt2, x.p2);
        EXPECT_EQ(e.m_ptOrigin, x.origin);
        EXPECT_EQ(e.m_strText, x.text);
        EXPECT_EQ(e.m_strName, x.name);
        EXPECT_EQ(e.GetValue(), x.value);
        EXPECT_EQ(e.m_nAnchor, x.anchor);
        EXPECT_EQ(e.m_nRotation, x.rotation);
        EXPECT_EQ(e.m_bMirror, x.mirror);
        EXPECT_EQ(e.m_nStartAngle, x.start);
        EXPECT_EQ(e.m_nExtent, x.extent);
        // Every element comes back unselected and bound to no cell.
        EXPECT_EQ(e.m_nSelect, 0);
        EXPECT_EQ(e.m_pCell, nullptr);
    }
}

TEST(ModelCellFileReader, OptionWords) {
    const struct {
        QString line;
        QList<std::pair<QString, QString>> options;
    } cases[] = {
        {"Schema Icon nch {100 200} R90  -w {2u} -l {1u}", {{"w", "2u"}, {"l", "1u"}}},
        // A value holding "-" is taken as a key as well.
        {"Schema Icon nch {0 0} R0 -m {a-b}", {{"m", "a-b"}, {"-b", ""}}},
        {"Schema Icon nch {0 0} R0 -m", {{"m", ""}}},
        // Without an orientation word the first option word is taken for it.
        {"Schema Icon nch {0 0} -w {3u}", {}},
        {"Symbol Terminal input {0 0} R0  -name {A} -priority {global}",
         {{"name", "A"}, {"priority", "global"}}},
    };
    for (const auto& c : cases) {
        CCircuit cell;
        Read(cell, c.line.toUtf8());
        const CCirvoElement& e = Only(cell);
        // Comparing the sizes also catches keys the case does not list.
        EXPECT_EQ(e.m_mapOptions.size(), c.options.size()) << c.line.toStdString();
        for (const auto& [key, value] : c.options) {
            ASSERT_TRUE(e.m_mapOptions.contains(key)) << key.toStdString();
            EXPECT_EQ(e.m_mapOptions.value(key), value) << key.toStdString();
        }
    }
}

TEST(ModelCellFileReader, LinesThatAddNoElement) {
    CCircuit cell;
    // None of these lines adds an element: a blank line, a comment, an unknown kind, Select, and a
    // record written in lower case. Info keeps only the first word after its key, and a key with
    // no value gets an empty one.
    Read(cell, "\n* comment\nSchema Bogus {0 0}\nSchema Select {0 0}\nschema wire {0 0} {1 1}\n"
               "Info $EDITOR bob extra words\nInfo $MDATE\n");
    EXPECT_TRUE(cell.m_listElements.empty());
    EXPECT_EQ(*cell.m_mapInfo.Lookup("$EDITOR"), "bob");
    EXPECT_EQ(*cell.m_mapInfo.Lookup("$MDATE"), "");
}

TEST(ModelCellFileReader, ReplacesElementsAndKeepsOtherInfo) {
    CCircuit cell;
    AddWire(cell, {1, 1}, {2, 2});
    cell.m_mapInfo.SetAt("$EDITOR", "before");
    cell.m_mapInfo.SetAt("$KEEP", "yes");
    // Reading replaces the elements already there but merges Info: the key read is overwritten and
    // $KEEP stays.
    Read(cell, "Info $EDITOR after\nSchema Line {0 0} {5 0} ");
    EXPECT_EQ(Only(cell).m_nKind, EditMode::Line);
    EXPECT_EQ(*cell.m_mapInfo.Lookup("$EDITOR"), "after");
    EXPECT_EQ(*cell.m_mapInfo.Lookup("$KEEP"), "yes");
}

TEST(ModelCellFileReader, ByteOrderMarkAndCrLfReadTheSame) {
    CCircuit plain, marked;
    Read(plain, Fixture("inverter.trz"));
    Read(marked, Fixture("inverter_bom_crlf.trz"));
    EXPECT_EQ(Write(marked), Write(plain));
    // The fixture holds 11 elements and three Info keys.
    EXPECT_EQ(plain.m_listElements.size(), 11u);
    EXPECT_EQ(marked.m_mapInfo.Keys(), QStringList({"$EDITOR", "$MDATE", "$MTIME"}));
    EXPECT_EQ(*marked.m_mapInfo.Lookup("$MTIME"), "12:30:00") << "no carriage return kept";

    // Only a carriage return before a line feed goes; one at the very end stays.
    CCircuit last;
    Read(last, "Schema Text {0 0} {a} UpperLeft\r");
    EXPECT_EQ(Only(last).m_nAnchor, TextAnchor::UpperLeft);
    Read(last, "Schema Netlist {0 0} spice {x}\r");
    EXPECT_EQ(Only(last).GetValue(), "x") << "the character after the brace is dropped";
}

// Whether a file counts as a cell file, under each of the line rules the reader applies: a
// leading byte-order mark and blanks around a record go, a last line needs no line end.
TEST(ModelCellFileReader, HoldsCellRecordUnderEveryLineRule) {
    // A file holds a record when one of its lines, once the mark and the surrounding blanks are
    // gone, is a valid record; here Info needs exactly a key and a value. A lone CR ends no line,
    // so "Info key\rvalue" is one bad line, and the Schema record after "notes\r" belongs to the
    // notes line. CR LF line ends, and a last line with no end, both count.
    const struct {
        QByteArray text;
        bool holds;
    } cases[] = {
        {"", false},
        {"notes\n", false},
        {"Info key value", true},
        {"Info key value c\n", false},
        {"notes\r\nSchema Wire {0 0} {10 0}", true},
        {"\xEF\xBB\xBFInfo key value\r\n", true},
        {"\r Info key value \r", true},
        {"Info key\rvalue\n", false},
        {"notes\rSchema Wire {0 0} {10 0}\n", false},
        {"Info key value\r\r\n", true},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("cell");
    for (const auto& c : cases) {
        QFile file(path);
        // Truncate keeps a shorter case from inheriting the tail of the one before it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        EXPECT_EQ(CellFileReader::HoldsCellRecord(path), c.holds) << c.text.toStdString();
    }
    // A directory and a missing path hold no record.
    EXPECT_FALSE(CellFileReader::HoldsCellRecord(dir.path()));
    EXPECT_FALSE(CellFileReader::HoldsCellRecord(dir.filePath("missing")));
}

TEST(ModelCellFile, ReadThenWriteGivesTheSameBytes) {
    // The instances are unbound here, so their options are written back as read.
    CCircuit cell;
    Read(cell, Fixture("inverter.trz"));
    EXPECT_EQ(Write(cell), Fixture("inverter.trz"));

    CCircuit marked;
    Read(marked, Fixture("inverter_bom_crlf.trz"));
    // The mark and the CRs are dropped on reading, so the variant writes the plain fixture's
    // bytes.
    EXPECT_EQ(Write(marked), Fixture("inverter.trz"));
}

TEST(ModelCellFile, ListOrderSurvivesAndElementsComeBackUnselected) {
    NchCell nch;
    CCircuit cell;
    // Elements written with a selection must read back unselected, in the order they were written.
    AddWire(cell, {0, 0}, {10, 0}, 1);
    AddElement(cell, ViewKind::Schema, EditMode::Text, {5, 5}, "t")->m_nSelect = 2;
    AddInstance(cell, &nch.cell, {20, 0})->m_nSelect = 1;
    CCircuit back;
    Read(back, Write(cell));
    ASSERT_EQ(back.m_listElements.size(), 3u);
    const int kinds[] = {EditMode::Wire, EditMode::Text, EditMode::Icon};
    int i = 0;
    for (const auto& e : back.m_listElements) {
        EXPECT_EQ(e->m_nKind, kinds[i++]);
        EXPECT_EQ(e->m_nSelect, 0);
    }
}

TEST(ModelCellFile, ValuesBeyondTheFormatRoundTrip) {
    CCircuit cell;
    // Texts with newlines, CR LF, unbalanced or nested braces and an empty one each serve as a
    // text, a netlist value and a property value. The names, with spaces, an empty one, a tab and
    // a newline, serve as property and netlist names and inside Info keys.
    const QString texts[] = {"line one\nline two", "crlf\r\nend", "a}b{c", "{open", "close}",
                             "{x} }{ {{y}}",       "trailing\n",  ""};
    for (const QString& t : texts) {
        AddElement(cell, ViewKind::Schema, EditMode::Text, {1, 2}, t);
        AddElement(cell, ViewKind::Symbol, EditMode::Netlist, {0, 0}, "spice", t);
        AddElement(cell, ViewKind::Symbol, EditMode::Property, {0, 0}, "p", t);
    }
    const QString words[] = {"two words", "", "{brace", "tab\there", "new\nline", "ok}"};
    for (const QString& w : words) {
        AddElement(cell, ViewKind::Symbol, EditMode::Property, {0, 0}, w, "v");
        AddElement(cell, ViewKind::Symbol, EditMode::Netlist, {0, 0}, w, "v");
        cell.m_mapInfo.SetAt("$K " + w, w);
    }
    cell.m_mapInfo.SetAt("$EDITOR", "by Trazel Old Version");

    const QByteArray bytes = Write(cell);
    // One line per record: 8 texts times 3 elements plus 6 names times 2 make 36 elements, and the
    // 6 keys beginning with $K plus $EDITOR make 7 Info entries, 43 lines in all; so no newline in
    // a value may reach the file as a line end.
    const qsizetype records = qsizetype(cell.m_listElements.size()) + cell.m_mapInfo.size();
    EXPECT_EQ(bytes.count('\n'), records) << "one line per record";
    EXPECT_FALSE(bytes.contains('\r'));

    CCircuit back;
    Read(back, bytes);
    ASSERT_EQ(back.m_listElements.size(), cell.m_listElements.size());
    auto it = back.m_listElements.begin();
    for (const auto& e : cell.m_listElements) {
        const CCirvoElement& b = **it++;
        EXPECT_EQ(b.m_nKind, e->m_nKind);
        EXPECT_EQ(b.m_strName, e->m_strName);
        EXPECT_EQ(b.GetValue(), e->GetValue());
    }
    for (const auto& entry : cell.m_mapInfo) {
        ASSERT_NE(back.m_mapInfo.Lookup(entry.key), nullptr) << entry.key.toStdString();
        EXPECT_EQ(*back.m_mapInfo.Lookup(entry.key), entry.value);
    }
    // Writing what was read gives the same bytes again.
    EXPECT_EQ(Write(back), bytes);
}

TEST(ModelCellFile, EncodedFormsOfUnsafeValues) {
    const struct {
        QString value;
        QString group;
        QString bare;
    } cases[] = {
        {"plain", "{plain}", "plain"},
        {"a b", "{a b}", "{a b}"},
        {"", "{}", "{}"},
        {"x\ny", QString("{x") + QChar(0x240A) + "y}", QString("{x") + QChar(0x240A) + "y}"},
        {"a}b{", QString("{a") + QChar(0xFE5C) + "b" + QChar(0xFE5B) + "}", "a}b{"},
        {"{ok}", "{{ok}}", "{{ok}}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellFileWriter::BraceGroup(c.value), c.group) << c.value.toStdString();
        EXPECT_EQ(CellFileWriter::BareWord(c.value), c.bare) << c.value.toStdString();
    }
}

TEST(ModelCellFile, UnfoundCellKeepsOptionsAsRead) {
    CCircuit unfound; // the empty cell left after a cancelled search
    unfound.m_strCellName = "lost";
    CCircuit cell;
    Read(cell, "Schema Icon lost {0 0} R0  -w {2u} -z {9}\n"
               "Symbol Terminal lost {0 10} R0  -name {A} -priority {output}\n");
    for (auto& e : cell.m_listElements) {
        e->m_pCell = &unfound;
        e->BindProperties();
    }
    // A bound cell that declares nothing keeps every option as read, z included, so both records
    // come back unchanged.
    EXPECT_EQ(Write(cell), "Schema Icon lost {0 0} R0  -w {2u} -z {9}\n"
                           "Symbol Terminal lost {0 10} R0  -name {A} -priority {output}\n");

    // Bound to a cell that declares properties, only those are written.
    NchCell nch;
    CCircuit bound;
    // nch does not declare z, so z is not written; l is declared but was never set.
    Read(bound, "Schema Icon nch {0 0} R0  -w {2u} -z {9}\n");
    bound.m_listElements.front()->m_pCell = &nch.cell;
    bound.m_listElements.front()->BindProperties();
    EXPECT_EQ(Write(bound), "Schema Icon nch {0 0} R0  -w {2u}\n");
}

TEST(ModelCellFile, EmptyCellNameKeepsTheRecordInShape) {
    CCircuit nameless;
    CCircuit cell;
    CCirvoElement* icon = AddInstance(cell, &nameless, {3, 4}, "R90");
    // The option key is given with its dash; it reads back without it, as w.
    icon->SetOption("-w", "2u");
    const QByteArray bytes = Write(cell);
    // The empty name is written as {} so that origin, orientation and options stay in their
    // places; it reads back as an empty name.
    EXPECT_EQ(bytes, "Schema Icon {} {3 4} R90  -w {2u}\n");
    CCircuit back;
    Read(back, bytes);
    EXPECT_EQ(Only(back).m_strName, "");
    EXPECT_EQ(Only(back).m_ptOrigin, QPoint(3, 4));
    // R90 reads back as rotation 1.
    EXPECT_EQ(Only(back).m_nRotation, 1);
    EXPECT_EQ(Only(back).m_mapOptions.value("w"), "2u");

    // An unbound instance falls back to the name it was read with.
    CCircuit unbound;
    AddInstance(unbound, nullptr, {0, 0})->m_strName = "pch";
    EXPECT_EQ(Write(unbound), "Schema Icon pch {0 0} R0 \n");
}

TEST(ModelCellFile, StandInCharactersTheTextHoldsRoundTripExactly) {
    // A text holding one of the stand-in characters used to read back as the control
    // character or brace it stands for.
    const QChar tab(0x2409), lf(0x240A), cr(0x240D), open(0xFE5B), close(0xFE5C), esc(0x241B);
    // Each value mixes the replacement characters with the escape character 0x241B, real control
    // characters and NUL, including an escape right before a replacement character and doubled
    // escapes.
    const QString values[] = {
        QString(lf),
        QString("a") + tab + cr + "b" + open + close,
        QString(esc) + lf,
        QString(esc) + "\n",
        QString(esc) + esc + "\t" + esc,
        QString("x") + esc + "y",
        QString("{") + esc + "}" + close + "\n}",
        // A NUL used to end the value: "a\0b" came back empty.
        QString("a") + QChar(0) + "b",
        QString(QChar(0)),
        QString(esc) + QChar(0x2400) + QChar(0),
    };
    for (const QString& value : values) {
        CCircuit cell;
        // Each value travels through four places at once: an Info key and its value, a Text
        // element's text, and a Netlist element's name and value.
        cell.m_mapInfo.SetAt(value, value);
        AddElement(cell, ViewKind::Schema, EditMode::Text, {0, 0}, value, {});
        AddElement(cell, ViewKind::Symbol, EditMode::Netlist, {0, 0}, value, value);
        CCircuit back;
        Read(back, Write(cell));
        ASSERT_EQ(back.m_listElements.size(), 2u);
        EXPECT_EQ(back.m_listElements.front()->m_strText, value) << value.toStdString();
        EXPECT_EQ(back.m_listElements.back()->m_strName, value) << value.toStdString();
        EXPECT_EQ(back.m_listElements.back()->GetValue(), value) << value.toStdString();
        ASSERT_NE(back.m_mapInfo.Lookup(value), nullptr) << value.toStdString();
        EXPECT_EQ(*back.m_mapInfo.Lookup(value), value);
    }
}

// The most memory this process has held, in bytes.
std::size_t PeakResidentBytes() {
    // Reads VmHWM, the peak resident size the kernel reports in kB, from /proc/self/status; stoul
    // skips the blanks after the six-character prefix and stops at the unit. The result is 0 when
    // the line is missing.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoul(line.substr(6)) * 1024;
    }
    return 0;
}

// The encoder kept one string per character: a text of 32 MB took 1.9 GB to save. In a child
// process, so that the peak is this text's alone.
TEST(ModelCellFile, EncodingALongTextTakesLittleMoreThanTheText) {
    // Output buffers are flushed, so the child does not write their contents a second time.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // An 8-character piece of braces, a tab, the escape character and a newline; 4 << 20 =
        // 4194304 characters take exactly 524288 pieces, 8 MiB as UTF-16.
        const QString piece = QString("{a}\t}b") + QChar(CellFileText::kEscape) + QChar('\n');
        const qsizetype length = qsizetype(4) << 20;
        QString text;
        text.reserve(length);
        while (text.size() + piece.size() <= length)
            text += piece;
        const std::size_t before = PeakResidentBytes();
        const QString encoded = CellFileText::EncodeGroup(text);
        // Only the rise of the peak during encoding counts; it must stay under 6 bytes per
        // character, 25165824 bytes for this text.
        const std::size_t growth = PeakResidentBytes() - before;
        // The encoded text (two bytes a character and some markers) and one bit a character.
        ::_exit(before > 0 && encoded.size() > text.size() && growth < std::size_t(text.size()) * 6
                    ? 0
                    : 1);
    }
    // The parent only waits and reads the exit status: 0 when the peak could be read, the encoded
    // text came out longer and the growth stayed within bound.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(ModelCellFile, StandInsOfEarlierFilesStillReadAsBefore) {
    const QChar lf(0x240A), open(0xFE5B), esc(0x241B);
    CCircuit cell;
    // A file holding these replacement characters reads them back as a newline and an opening
    // brace, while an escape character that comes before an ordinary letter stays as it is.
    Read(cell,
         (QString("Schema Text {0 0} {a") + lf + "b" + open + esc + "c} UpperLeft\n").toUtf8());
    EXPECT_EQ(Only(cell).m_strText, QString("a\nb{") + esc + "c");
}

} // namespace model
