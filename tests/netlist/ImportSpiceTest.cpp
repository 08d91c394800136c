/*
 * Tests the SPICE subcircuit import. It reads .subckt headers and .global nets from a file and
 * builds the terminal table of a chosen subcircuit. It proposes an output path and writes a symbol
 * file, either generated from the table or cited from an existing .trz. TableOf builds tables in
 * memory and GeneratedOf renders the generated symbol lines, so geometry and row moves are checked
 * without files. The last tests run the whole import through a chooser callback and the overwrite
 * prompt, with message boxes answered from the fixture's m_boxes.
 */
#include "tests/netlist/ImportSupport.h"

#include "model/Keywords.h"
#include "netlist/import/ImportedCellFile.h"
#include "netlist/import/ImportedSymbolWriter.h"
#include "netlist/import/NetlistImport.h"
#include "netlist/import/SpiceSubcktImport.h"

#include <cstring>

using netlist::ImportedCellFile;
using netlist::ImportedSymbolWriter;
using netlist::NetlistImport;
using netlist::SpiceSubcktImport;
using platform::MsgAnswer;
namespace Kind = netlist::TerminalKind;

namespace {

// One table row; the defaulted == lets EXPECT_EQ compare whole vectors of rows.
struct Row {
    QString name;
    int kind;
    friend bool operator==(const Row&, const Row&) = default;
};

// Reads the rows in display order, pairing m_aTermNames and m_aTermKinds at each index.
std::vector<Row> Rows(const SpiceSubcktImport& import) {
    std::vector<Row> rows;
    for (int r = 0; r < import.GetRowCount(); ++r)
        rows.push_back({import.m_aTermNames[r], import.m_aTermKinds[r]});
    return rows;
}

// gtest finds this overload by argument-dependent lookup and prints a failing row as name/kind.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name.toStdString() << "/" << row.kind;
}

// A table of the given rows in build order, as if read from a file.
SpiceSubcktImport TableOf(const std::vector<Row>& rows, const QString& header = ".subckt cell") {
    // m_aTermOrder gets each row's build index 0, 1, 2..., so the table starts in build order, as
    // it does just after reading.
    SpiceSubcktImport import;
    import.m_aSubcktLines = {header};
    for (const Row& row : rows) {
        import.m_aTermOrder.append(int(import.m_aTermNames.size()));
        import.m_aTermNames.append(row.name);
        import.m_aTermKinds.append(row.kind);
    }
    return import;
}

// Uses TerminalsInBuildOrder, so sorting or moving display rows cannot change the generated lines.
QStringList GeneratedOf(const SpiceSubcktImport& table) {
    return ImportedSymbolWriter::GeneratedSymbol(table.GetSubcktName(table.m_nSubckt),
                                                 table.TerminalsInBuildOrder());
}

QStringList Generated(const std::vector<Row>& rows) {
    return GeneratedOf(TableOf(rows));
}

} // namespace

using ImportSpice = ImportTest;

TEST_F(ImportSpice, ReadsHeadersAcrossCommentsAndContinuations) {
    SpiceSubcktImport import;
    // ReadSpiceSubckts answers 1 when the file holds subcircuits and 0 for a file without any or
    // one that cannot be opened. Continued lines are joined onto their header, and comments
    // between them are skipped.
    ASSERT_EQ(import.ReadSpiceSubckts(ImportData("several.sp")), 1);
    EXPECT_EQ(import.m_aSubcktLines,
              QStringList({".SUBCKT INV A Y OUT Q1 qb VDD vss GND gnd1 gn",
                           ".subckt amp in out vdd gnd PARAMS: gain = 2", ".subckt empty"}));
    // Global nets are collected from the file with duplicates kept.
    EXPECT_EQ(import.m_aGlobalNets, QStringList({"vdd", "vdd"}));
    const QStringList names = {import.GetSubcktName(0), import.GetSubcktName(1),
                               import.GetSubcktName(2), import.GetSubcktName(3)};
    // An index past the last subcircuit yields an empty name.
    EXPECT_EQ(names, QStringList({"INV", "amp", "empty", ""}));

    SpiceSubcktImport none;
    EXPECT_EQ(none.ReadSpiceSubckts(ImportData("design.v")), 0);
    EXPECT_EQ(none.ReadSpiceSubckts(Scratch("missing.sp")), 0);
}

TEST_F(ImportSpice, TableHoldsGlobalsThenPinsUpToTheFirstParameter) {
    SpiceSubcktImport import;
    import.m_strSpicePath = "/work/nets/several.sp";
    import.ReadSpiceSubckts(ImportData("several.sp"));

    import.SelectSubckt(0);
    // Both global nets lead the table, then the header's pins in order. The expected kinds show
    // OUT, Q1 and qb taken as outputs, supply-like names as globals, and the rest, gn included, as
    // inputs.
    const std::vector<Row> inv = {
        {"vdd", Kind::Global}, {"vdd", Kind::Global}, {"A", Kind::Input},     {"Y", Kind::Input},
        {"OUT", Kind::Output}, {"Q1", Kind::Output},  {"qb", Kind::Output},   {"VDD", Kind::Global},
        {"vss", Kind::Global}, {"GND", Kind::Global}, {"gnd1", Kind::Global}, {"gn", Kind::Input}};
    EXPECT_EQ(Rows(import), inv);
    EXPECT_EQ(import.m_aTermOrder, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The proposed path puts the subcircuit name into the input file's folder.
    EXPECT_EQ(import.m_strOutPath, "/work/nets/INV.trz");

    // "gain = 2" becomes "gain=2", so "PARAMS:" is still a pin.
    import.SelectSubckt(1);
    const std::vector<Row> amp = {{"vdd", Kind::Global},   {"vdd", Kind::Global},
                                  {"in", Kind::Input},     {"out", Kind::Output},
                                  {"vdd", Kind::Global},   {"gnd", Kind::Global},
                                  {"PARAMS:", Kind::Input}};
    EXPECT_EQ(Rows(import), amp);
    EXPECT_EQ(import.m_strOutPath, "/work/nets/amp.trz");
}

TEST_F(ImportSpice, ProposedPathStaysInTheInputFolder) {
    // Slashes in the name become underscores, so the result never leaves the input folder;
    // "../../etc/x" becomes ".._.._etc_x.trz", and a bare ".." just gains ".trz".
    const struct {
        QString input, name, proposed;
    } cases[] = {
        {"/w/nets/a.sp", "inv", "/w/nets/inv.trz"},
        {"a.sp", "inv", "inv.trz"},
        {"/w/nets/a.sp", "../../etc/x", "/w/nets/.._.._etc_x.trz"},
        {"/w/nets/a.sp", "..", "/w/nets/...trz"},
        {"/w/nets/a.sp", "/abs", "/w/nets/_abs.trz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportedCellFile::ProposedPath(c.input, c.name), c.proposed)
            << c.name.toStdString();
}

TEST_F(ImportSpice, GeneratedSymbolIsByteExactAndReadsBack) {
    SpiceSubcktImport import;
    import.m_strSpicePath = ImportData("inv.sp");
    ASSERT_EQ(import.ReadSpiceSubckts(import.m_strSpicePath), 1);
    import.SelectSubckt(0);
    ASSERT_EQ(Rows(import), std::vector<Row>({{"gnd", Kind::Global},
                                              {"a", Kind::Input},
                                              {"y", Kind::Input},
                                              {"vdd", Kind::Global}}));
    import.SetKind(2, Kind::Output);
    import.m_strOutPath = Scratch("inv.trz");
    // Y is switched to Output before the write, and the bytes must equal the stored expected file
    // exactly.
    ASSERT_TRUE(import.WriteSymbolFile());
    EXPECT_EQ(readBytes(import.m_strOutPath), readBytes(ImportData("inv_expected.trz")));

    const auto cell = ReadCell(import.m_strOutPath);
    EXPECT_EQ(*cell->m_mapInfo.Lookup("$EDITOR"), "Trazel");
    EXPECT_EQ(*cell->m_mapInfo.Lookup("$MDATE"), "2024/05/01");
    QStringList terminals;
    QStringList properties;
    for (const auto& e : cell->m_listElements) {
        EXPECT_EQ(e->m_nView, model::ViewKind::Symbol);
        if (e->m_nKind == model::EditMode::Terminal)
            terminals << e->m_strName + ":" + e->m_strText;
        if (e->m_nKind == model::EditMode::Property)
            properties << e->m_strName + "=" + e->GetValue();
    }
    // Only a and y become terminals; the globals gnd and vdd come back as properties instead,
    // after an empty name property.
    EXPECT_EQ(terminals, QStringList({"input:a", "output:y"}));
    EXPECT_EQ(properties, QStringList({"name=", "gnd=gnd", "vdd=vdd"}));
    // A successful write shows no message box.
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(ImportSpice, GeneratedGeometry) {
    const struct {
        std::vector<Row> rows;
        QStringList expected;
    } cases[] = {
        {{{"a", Kind::Input}, {"b", Kind::Input}, {"c", Kind::Input}, {"q", Kind::Output}},
         {"Symbol Terminal input {-160 0} R0 -name {a}", "Symbol Text {-150 0} {a} CenterLeft",
          "Symbol Terminal input {-160 20} R0 -name {b}", "Symbol Text {-150 20} {b} CenterLeft",
          "Symbol Terminal input {-160 40} R0 -name {c}", "Symbol Text {-150 40} {c} CenterLeft",
          "Symbol Terminal output {160 0} R0 -name {q}", "Symbol Text {150 0} {q} CenterRight",
          "Symbol Rect {-160 -30} {160 70}", "Symbol Text {0 -30} {cell} UpperCenter",
          "Symbol Text {0 -30} {$name} LowerCenter", "Symbol Property {-100 120} name {}",
          "Symbol Text {0 70} {} UpperCenter"}},
        {{{"vdd", Kind::Global}, {"io", Kind::Inout}, {"gnd", Kind::Global}},
         {"Symbol Terminal inout {160 0} R0 -name {io}", "Symbol Text {150 0} {io} CenterRight",
          "Symbol Rect {-160 -30} {160 30}", "Symbol Text {0 -30} {cell} UpperCenter",
          "Symbol Text {0 -30} {$name} LowerCenter", "Symbol Property {-100 80} name {}",
          "Symbol Property {-100 100} vdd {vdd}", "Symbol Property {-100 120} gnd {gnd}",
          "Symbol Text {0 30} {$vdd,$gnd} UpperCenter"}},
        {{},
         {"Symbol Rect {-160 -30} {160 10}", "Symbol Text {0 -30} {cell} UpperCenter",
          "Symbol Text {0 -30} {$name} LowerCenter", "Symbol Property {-100 60} name {}",
          "Symbol Text {0 10} {} UpperCenter"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Generated(c.rows), c.expected);
}

TEST_F(ImportSpice, MovingAndSortingRowsKeepTheWrittenFile) {
    SpiceSubcktImport import = TableOf({{"b", Kind::Input},
                                        {"vdd", Kind::Global},
                                        {"q", Kind::Output},
                                        {"a", Kind::Input},
                                        {"io", Kind::Inout},
                                        {"a", Kind::Input}});
    const QStringList before = GeneratedOf(import);

    import.SortRows(true);
    EXPECT_EQ(Rows(import), std::vector<Row>({{"a", Kind::Input},
                                              {"a", Kind::Input},
                                              {"b", Kind::Input},
                                              {"q", Kind::Output},
                                              {"io", Kind::Inout},
                                              {"vdd", Kind::Global}}));
    // Equal rows keep their order: the first "a" was built at position 3.
    EXPECT_EQ(import.m_aTermOrder, QList<int>({3, 5, 0, 2, 4, 1}));
    // Sorting changes only display order, so the generated file is unchanged.
    EXPECT_EQ(GeneratedOf(import), before);

    import.SortRows(false);
    EXPECT_EQ(Rows(import), std::vector<Row>({{"vdd", Kind::Global},
                                              {"io", Kind::Inout},
                                              {"q", Kind::Output},
                                              {"b", Kind::Input},
                                              {"a", Kind::Input},
                                              {"a", Kind::Input}}));
    // MoveRow returns the row's new index; a move past either end leaves the row where it was.
    EXPECT_EQ(import.MoveRow(0, -1), 0);
    EXPECT_EQ(import.MoveRow(5, 1), 5);
    // Moving row 1 up puts "io" first, and its build position 4 moves with it.
    EXPECT_EQ(import.MoveRow(1, -1), 0);
    EXPECT_EQ(import.m_aTermNames.first(), "io");
    EXPECT_EQ(import.m_aTermOrder.first(), 4);
    // After sorts and moves, the generated lines still match those made before.
    EXPECT_EQ(GeneratedOf(import), before);
}

TEST_F(ImportSpice, CitedSymbolKeepsItsRecordsAndOrdersTerminals) {
    SpiceSubcktImport import =
        TableOf({{"gnd", Kind::Global}, {"a", Kind::Input}, {"y", Kind::Output}});
    import.m_nSymbolMode = 1;
    import.m_strCitedPath = ImportData("cited.trz");
    import.m_strOutPath = Scratch("cell.trz");
    ASSERT_TRUE(import.WriteSymbolFile());
    // "gnd" carries a further option after its name, so it matches no row; "x" matches none.
    EXPECT_EQ(readBytes(import.m_strOutPath), "Info $EDITOR Trazel\n"
                                              "Info $MDATE 2024/05/01\n"
                                              "Info $MTIME 09:30:00\n"
                                              "Symbol Rect {-40 -20} {40 20}\n"
                                              "Symbol Text {0 0} {cited} CenterCenter\n"
                                              "Symbol Netlist {0 40} spice {X$name $a $y cited}\n"
                                              "Symbol Terminal input {-40 10} R0 -name {a}\n"
                                              "Symbol Terminal input {-40 0} R0 -name {y}\n");
    // GetTerminalLineName takes everything after "-name", drops the braces and trims the ends; a
    // line without "-name" gives an empty name.
    const QString names[] = {
        ImportedSymbolWriter::GetTerminalLineName("Symbol Terminal input {0 0} R0 -name {a b}"),
        ImportedSymbolWriter::GetTerminalLineName("Symbol Terminal input {0 0} R0  -name {A} "
                                                  "-priority {global}"),
        ImportedSymbolWriter::GetTerminalLineName("Symbol Terminal input {0 0} R0")};
    EXPECT_EQ(names[0], "a b");
    EXPECT_EQ(names[1], "A -priority global");
    EXPECT_EQ(names[2], "");
}

TEST_F(ImportSpice, FailedCiteWritesNothingAndKeepsTheOldFile) {
    const QString out = Scratch("kept.trz");
    writeBytes(out, "Info $EDITOR old\n");
    const struct {
        QString cited, message;
    } cases[] = {
        {"", "シンボルを引用するTRZファイルを指定してください"},
        {Scratch("nowhere.trz"), "Unable To Read :" + Scratch("nowhere.trz")},
    };
    // Both an empty cited path and an unreadable one must fail with their own message and leave
    // the existing output file as it was.
    for (const auto& c : cases) {
        SpiceSubcktImport import = TableOf({{"a", Kind::Input}});
        import.m_nSymbolMode = 1;
        import.m_strCitedPath = c.cited;
        import.m_strOutPath = out;
        // Queues Ok for the single error box each case shows.
        m_boxes.answer(MsgAnswer::Ok);
        EXPECT_FALSE(import.WriteSymbolFile());
        EXPECT_EQ(m_boxes.shownTexts().last(), c.message);
        EXPECT_EQ(readBytes(out), "Info $EDITOR old\n");
    }
    EXPECT_FALSE(m_boxes.hadUnexpected());
}

TEST_F(ImportSpice, ImportRunsChooserThenWrites) {
    const QString input = Scratch("inv.sp");
    QFile::copy(ImportData("inv.sp"), input);

    // ImportSpiceSubckt reads the file, selects the first subcircuit, calls the chooser and writes
    // only when the chooser returns true; status reports Written, Cancelled or Failed.
    NetlistImport::Result result = NetlistImport::ImportSpiceSubckt(input, [](auto& import) {
        EXPECT_EQ(import.m_nSubckt, 0);
        import.SetKind(2, Kind::Output);
        return true;
    });
    EXPECT_TRUE(result.Written());
    EXPECT_EQ(result.cellPath, Scratch("inv.trz"));
    EXPECT_EQ(readBytes(result.cellPath), readBytes(ImportData("inv_expected.trz")));

    result = NetlistImport::ImportSpiceSubckt(input, [](auto&) { return false; });
    EXPECT_EQ(result.status, NetlistImport::Result::Status::Cancelled);

    result = NetlistImport::ImportSpiceSubckt(input, [&](auto& import) {
        import.m_strOutPath = Scratch("no/such/folder/inv.trz");
        return true;
    });
    EXPECT_EQ(result.status, NetlistImport::Result::Status::Failed);
    // A failed write names the path and then, on a new line, the system's text for ENOENT.
    EXPECT_EQ(m_boxes.shownTexts().last(), "Unable To Write :" + Scratch("no/such/folder/inv.trz") +
                                               '\n' +
                                               QString::fromLocal8Bit(std::strerror(ENOENT)));

    bool asked = false;
    // A file without subcircuits is Cancelled with a message before the chooser is ever called.
    result = NetlistImport::ImportSpiceSubckt(ImportData("design.v"), [&](auto&) {
        asked = true;
        return true;
    });
    EXPECT_FALSE(asked);
    EXPECT_EQ(result.status, NetlistImport::Result::Status::Cancelled);
    EXPECT_EQ(m_boxes.shownTexts().last(),
              ImportData("design.v") + "には、サブサーキット記述が含まれていません。");
}

// ConfirmOverwrite returns true without asking when the file is absent. Otherwise it asks and
// returns true only for Yes; the queued No and Yes are used in order.
TEST_F(ImportSpice, OverwriteIsAskedOnlyForAnExistingFile) {
    const QString path = Scratch("exists.trz");
    EXPECT_TRUE(ImportedCellFile::ConfirmOverwrite(path));
    EXPECT_TRUE(m_boxes.shown().empty());
    writeBytes(path, "x");
    m_boxes.answer(MsgAnswer::No);
    m_boxes.answer(MsgAnswer::Yes);
    EXPECT_FALSE(ImportedCellFile::ConfirmOverwrite(path));
    EXPECT_TRUE(ImportedCellFile::ConfirmOverwrite(path));
    EXPECT_EQ(m_boxes.shownTexts().first(),
              path + "は既に存在します。上書きで続行してもよろしいですか？\n");
    EXPECT_FALSE(m_boxes.hadUnexpected());
}
