/*
 * Tests the circuit editor's logic that needs no painting: menu tooltips, view fitting, zooming,
 * scrolling and grid steps, undo snapshots and saving in CCirvoDoc, the loaded-cell list, folder
 * path checks and shape handle editing. The EditorUndo fixture builds on EditorTest, whose m_app
 * drives the application and whose m_messages records the messages shown. Several tests write .trz
 * files into the fixture's Folder() and open them through the application before checking the
 * cells and files that result.
 */
#include "tests/editor/EditorTestSupport.h"

#include "editor/CCirvoDoc.h"
#include "editor/CDlgEditorReg.h"
#include "editor/CDlgLoadedCircuit.h"
#include "editor/CEditingElement.h"
#include "editor/FolderPathCheck.h"
#include "editor/MenuResources.h"
#include "editor/ViewGeometry.h"
#include "model/CCircuit.h"
#include "model/CellFileReader.h"
#include "model/Keywords.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace editor {

namespace {

// %1 is replaced by the text of the command's first key. It stays as written when there is no key,
// and a tooltip without %1 is left alone.
TEST(EditorMenuResources, ATooltipNamesItsCommandsFirstKeyWhereItSaysSo) {
    const struct {
        const char* tooltip;
        QList<QKeySequence> keys;
        const char* shown;
    } cases[] = {
        {"Fit Zone(%1)", platform::Keys(Qt::Key_V), "Fit Zone(V)"},
        {"Zoom Out(%1)", platform::Keys(Qt::SHIFT | Qt::Key_Z), "Zoom Out(Shift-Z)"},
        {"左(%1)", platform::Keys(Qt::Key_Left, Qt::Key_Right), "左(←)"},
        {"下(%1)", platform::Keys(Qt::Key_Down), "下(↓)"},
        {"no key(%1)", {}, "no key(%1)"},
        {"as written(n)", platform::Keys(Qt::Key_N), "as written(n)"},
    };
    for (const auto& c : cases) {
        const platform::Command row{
            .id = 1, .keys = c.keys, .tooltip = QString::fromUtf8(c.tooltip)};
        // Streaming the tooltip names the failing case.
        EXPECT_EQ(MenuResources::ToolTipText(row), QString::fromUtf8(c.shown)) << c.tooltip;
    }
}

// Both fits give the same visible rectangle for an empty cell but different scroll ranges: three
// times the visible extent after InitialFit, 300 on each side after ZoomFit.
TEST(EditorViewGeometry, FitsAnEmptyCellAsTheInitialUpdateAndTheAreaFitDo) {
    ViewGeometry g;
    g.InitialFit(ViewGeometry::EmptyCellRect());
    EXPECT_EQ(g.m_rcVisible, model::LogicalRect(-105, -105, 105, 105));
    EXPECT_EQ(g.m_rcScrollRange, model::LogicalRect(-315, -315, 315, 315));
    g.ZoomFit(ViewGeometry::EmptyCellRect());
    EXPECT_EQ(g.m_rcVisible, model::LogicalRect(-105, -105, 105, 105));
    EXPECT_EQ(g.m_rcScrollRange, model::LogicalRect(-300, -300, 300, 300));
}

TEST(EditorViewGeometry, ZoomStepsTruncateAndSmallExtentsStay) {
    struct Case {
        model::LogicalRect visible;
        bool in;
        model::LogicalRect expected;
    };
    // A 12-wide rectangle is not changed by zooming in, while 13 by 24 loses 1 on each side.
    // Zooming out 100 by 20 grows it by 9 and 1 per side, truncated. An empty rectangle stays
    // empty.
    const Case cases[] = {
        {{0, 0, 12, 12}, true, {0, 0, 12, 12}},  {{0, 0, 13, 24}, true, {1, 1, 12, 23}},
        {{0, 0, 10, 10}, false, {0, 0, 10, 10}}, {{0, 0, 100, 20}, false, {-9, -1, 109, 21}},
        {{0, 0, 0, 0}, true, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ViewGeometry g;
        g.m_rcVisible = c.visible;
        c.in ? g.ZoomIn() : g.ZoomOut();
        EXPECT_EQ(g.m_rcVisible, c.expected);
    }
    ViewGeometry huge;
    // The left end near the integer minimum puts a zoom-out step outside int range, and ZoomOut
    // must refuse it.
    huge.m_rcVisible = {-2000000000, -10, 100000000, 10};
    EXPECT_FALSE(huge.ZoomOut()) << "a step past the integer range is refused";
}

TEST(EditorViewGeometry, ScrollStepsAndZoomAreas) {
    ViewGeometry g;
    g.m_rcVisible = {0, 0, 500, 4};
    // Steps come from the visible rectangle: 500 by 4 gives a line step of 0, while 3 by 9 gives a
    // line step of 1 and a page step of 4.
    EXPECT_EQ(g.ScrollStep(), 0);
    g.m_rcVisible = {0, 0, 3, 9};
    EXPECT_EQ(g.ScrollStep(), 1);
    EXPECT_EQ(g.PageStep(), 4);
    // A zero-height area is refused, while an area given with its corners reversed becomes the
    // visible rectangle in normal order.
    EXPECT_FALSE(g.ZoomToArea({10, 10, 50, 10}));
    EXPECT_TRUE(g.ZoomToArea({50, 40, 10, 10}));
    EXPECT_EQ(g.m_rcVisible, model::LogicalRect(10, 10, 50, 40));
}

TEST(EditorViewGeometry, GridStepAndFirstLineFollowTheScale) {
    struct Case {
        int pixelsPer40;
        int step;
    };
    // At 5 device pixels per 40 logical units there is no grid; 6 to 20 pixels give a step of 40,
    // and 21 pixels halve it to 20.
    for (const Case& c : {Case{5, 0}, Case{6, 40}, Case{20, 40}, Case{21, 20}}) {
        platform::Mapping m;
        m.setWindowExt({40, 40});
        m.setViewportExt({c.pixelsPer40, c.pixelsPer40});
        EXPECT_EQ(ViewGeometry::GridStep(m), c.step) << c.pixelsPer40;
    }
    // Negative starts move one step further down even on a line, -40 giving -60, while 30 gives
    // the line at 20 below it.
    EXPECT_EQ(ViewGeometry::FirstGridLine(-40, 20), -60);
    EXPECT_EQ(ViewGeometry::FirstGridLine(-30, 20), -40);
    EXPECT_EQ(ViewGeometry::FirstGridLine(30, 20), 20);
}

TEST(EditorViewGeometry, MappingFillsTheClientWithTheVisibleRectangle) {
    ViewGeometry g;
    g.m_rcVisible = {-100, -50, 100, 50};
    // A 200 by 100 logical rectangle fills a 400 by 100 client, so x scales by 2 and y by 1, and
    // the logical centre maps to device point (200, 50).
    const platform::Mapping m = g.MappingFor({0, 0, 400, 100});
    EXPECT_EQ(m.toDevice(platform::Point{-100, -50}), (platform::Point{0, 0}));
    EXPECT_EQ(m.toDevice(platform::Point{100, 50}), (platform::Point{400, 100}));
    EXPECT_EQ(m.toLogical(platform::Point{200, 50}), (platform::Point{0, 0}));
}

// A square and a text to its right that keeps its width in pixels on a 640 pixel wide window:
// its logical width follows the visible width.
model::LogicalRect SquareAndLabel(int labelPixels, const model::LogicalRect& visible) {
    // The label's logical width is its pixels times the visible width over 640, computed in 64
    // bits: at a visible width of 640, a 200-pixel label is 200 wide.
    const int width = int(std::int64_t(labelPixels) * (visible.right - visible.left) / 640);
    // The bounds cover the square and the label, with 20 units of margin on every side.
    return model::LogicalRect(-20, -20, std::max(120, 120 + width) + 20, 120);
}

TEST(EditorViewGeometry, FitSettlesTheScaleItsTextsAreMeasuredAt) {
    for (const int pixels : {40, 200, 500}) {
        const auto measuredAt = [&](const model::LogicalRect& v) {
            return SquareAndLabel(pixels, v);
        };
        const model::LogicalRect first = measuredAt({0, 0, 640, 480});
        // The settled rectangle must be stable: fitting it and measuring again at the resulting
        // view gives the same rectangle back.
        const model::LogicalRect settled = ViewGeometry::SettledFitRect(first, measuredAt);
        ViewGeometry fit;
        fit.ZoomFit(settled);
        EXPECT_EQ(measuredAt(fit.m_rcVisible), settled) << pixels << " pixels";
    }

    // A text wider than the window outgrows every fit; the rounds stop before it runs away.
    const auto tooWide = [](const model::LogicalRect& v) { return SquareAndLabel(800, v); };
    const model::LogicalRect first = tooWide({0, 0, 640, 480});
    const model::LogicalRect stopped = ViewGeometry::SettledFitRect(first, tooWide);
    // Only a range is checked, because the test leaves the number of rounds open.
    EXPECT_GE(stopped.right, first.right);
    EXPECT_LT(stopped.right, 2 * first.right);
}

// Fixture for document tests. m_doc owns the document that OpenWireCell opens, and TearDown
// releases it before the base fixture tears down.
class EditorUndo : public EditorTest {
protected:
    // A document whose cell holds one wire; every edit moves it down by 10.
    CCirvoDoc* OpenWireCell() {
        m_doc = OpenWireDocument();
        return m_doc.get();
    }
    static int WireY(const CCirvoDoc& doc) {
        // The y of the wire's first point is the value each undo is checked against.
        return doc.m_pCircuit->m_listElements.front()->m_pt1.y();
    }
    static void WriteFile(const QString& path, const QByteArray& content) {
        QFile file(path);
        // An ASSERT failure in a void helper only returns from the helper; the calling test goes
        // on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    static void Edit(CCirvoDoc& doc, int y) {
        auto& wire = *doc.m_pCircuit->m_listElements.front();
        wire.m_pt1.setY(y);
        wire.m_pt2.setY(y);
        // Both points move so the wire stays horizontal, and CommitEdit then takes the edited
        // state as an undo snapshot.
        doc.CommitEdit();
    }
    void TearDown() override {
        m_doc.reset();
        EditorTest::TearDown();
    }
    std::unique_ptr<CCirvoDoc> m_doc;
};

TEST_F(EditorUndo, StepsBackThroughTheRingAndWarnsBeforeWrappingToTheNewest) {
    CCirvoDoc& doc = *OpenWireCell();
    EXPECT_FALSE(doc.CanUndo());
    for (int y : {10, 20, 30})
        Edit(doc, y);
    EXPECT_TRUE(doc.CanUndo());
    std::vector<int> seen;
    for (int i = 0; i < 300; ++i) {
        doc.OnEditUndo();
        seen.push_back(WireY(doc));
    }
    // Undo walks back to the opening state at 0 and keeps showing it until the 300th undo returns
    // to the newest state, 30. Exactly two messages appear: one on wrapping and one on the return.
    EXPECT_EQ(seen[0], 20);
    EXPECT_EQ(seen[1], 10);
    EXPECT_EQ(seen[2], 0);
    EXPECT_EQ(seen[298], 0);
    EXPECT_EQ(seen[299], 30) << "the 300th undo returns to the newest state";
    const QStringList texts = m_messages.shownTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("UNDOバッファを一巡しました。\n")));
    EXPECT_EQ(texts[1], QStringLiteral("UNDOバッファを一巡しましたので、最終状態へ戻ります。"));
}

TEST_F(EditorUndo, AnEditAfterUndosContinuesAfterTheNewestPush) {
    CCirvoDoc& doc = *OpenWireCell();
    Edit(doc, 10);
    Edit(doc, 20);
    // Two undos followed by a new edit: the next undo gives 20, the newest state before the undos,
    // not 0.
    doc.OnEditUndo();
    doc.OnEditUndo();
    ASSERT_EQ(WireY(doc), 0);
    Edit(doc, 50);
    doc.OnEditUndo();
    EXPECT_EQ(WireY(doc), 20);
}

TEST_F(EditorUndo, UndoRestoresAnInstanceWhoseCellLeftTheCache) {
    QFile sub(Folder() + QStringLiteral("sub.trz"));
    ASSERT_TRUE(sub.open(QIODevice::WriteOnly));
    sub.write("Symbol Line {0 0} {10 0} \nSymbol Line {0 0} {0 10} \n");
    sub.close();
    QFile top(Folder() + QStringLiteral("t.trz"));
    ASSERT_TRUE(top.open(QIODevice::WriteOnly));
    top.write("Schema Icon sub {0 0} R0 \nSchema Wire {100 0} {200 0} \n");
    top.close();
    CCirvoDoc* opened = m_app->OpenDocumentFile(Folder() + QStringLiteral("t.trz"));
    ASSERT_NE(opened, nullptr);
    CCirvoDoc& doc = *opened;

    // Removing the icon and committing leaves only the snapshot referring to cell sub, so the
    // sweep drops it from the cache.
    doc.m_pCircuit->m_listElements.pop_front();
    doc.CommitEdit();
    m_app->SweepCellCache();
    ASSERT_EQ(m_app->Context().cellCache.Lookup(QStringLiteral("sub")), nullptr);

    // Only the snapshots still reference the cell; undo must give back a living one.
    doc.OnEditUndo();
    // Undo brings the icon back in front of the wire, with a cell that holds both lines of
    // sub.trz.
    ASSERT_EQ(doc.m_pCircuit->m_listElements.size(), 2u);
    const model::CCircuit* cell = doc.m_pCircuit->m_listElements.front()->m_pCell;
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->m_strCellName, QStringLiteral("sub"));
    EXPECT_EQ(cell->m_listElements.size(), 2u);
}

TEST_F(EditorUndo, CommitStampsTheCellButUndoKeepsTheStamps) {
    CCirvoDoc& doc = *OpenWireCell();
    // CommitEdit writes the circuit's modification entries; undo leaves them and the modified flag
    // as they are.
    Edit(doc, 10);
    const model::InfoMap& info = doc.m_pCircuit->m_mapInfo;
    EXPECT_EQ(*info.Lookup(QStringLiteral("$MDATE")), QStringLiteral("2024/02/03"));
    EXPECT_EQ(*info.Lookup(QStringLiteral("$MTIME")), QStringLiteral("14:05:09"));
    EXPECT_EQ(*info.Lookup(QStringLiteral("$EDITOR")), QStringLiteral("alice@bench"));
    EXPECT_TRUE(doc.IsModified());
    doc.OnEditUndo();
    EXPECT_EQ(*info.Lookup(QStringLiteral("$MTIME")), QStringLiteral("14:05:09"));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(EditorUndo, SavingToASueNameIsRefusedAndWritesNothing) {
    CCirvoDoc& doc = *OpenWireCell();
    const QString target = Folder() + QStringLiteral("cell.SUE");
    // A name with the .SUE extension is refused without writing, and the one message shows the
    // name in lower case.
    EXPECT_FALSE(doc.OnSaveDocument(target));
    EXPECT_FALSE(QFileInfo::exists(target));
    ASSERT_EQ(m_messages.shownTexts().size(), 1);
    EXPECT_TRUE(m_messages.shownTexts()[0].contains(QStringLiteral("cell.sue")));
}

TEST_F(EditorUndo, SaveAsOntoTheNameOfAnotherCachedCellIsRefused) {
    CCirvoDoc& doc = *OpenWireCell();
    doc.SetPathName(Folder() + QStringLiteral("w.trz"));
    m_app->RegisterNewCircuit(QStringLiteral("nand"));
    // The hook takes the save dialog's place: it checks the proposed name and answers with the
    // name of a cell that is already registered.
    m_app->saveFileNameHook = [this](const QString& proposed) {
        EXPECT_EQ(proposed, Folder() + QStringLiteral("w.trz"));
        return Folder() + QStringLiteral("nand.trz");
    };
    // Because the cache already holds nand, the save is refused, no file is made and one message
    // is shown.
    EXPECT_FALSE(doc.DoSave({}, true));
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("nand.trz")));
    ASSERT_EQ(m_messages.shownTexts().size(), 1);
    EXPECT_TRUE(
        m_messages.shownTexts()[0].startsWith(QStringLiteral("指定したモジュール名「nand」")));
}

TEST_F(EditorUndo, ExternalCommandsAreEnabledByTheirProfileValue) {
    CCirvoDoc& doc = *OpenWireCell();
    // Command 3 is enabled only once its ExtCom3 profile value exists; command 2 has no value and
    // stays off.
    EXPECT_FALSE(doc.EnableExtCom(3));
    m_app->Profile().WriteString(QStringLiteral("ExtCom"), QStringLiteral("ExtCom3"),
                                 QStringLiteral("ngspice $2"));
    EXPECT_TRUE(doc.EnableExtCom(3));
    EXPECT_FALSE(doc.EnableExtCom(2));
}

TEST_F(EditorUndo, MarksCachedCellStatesForTheLoadedCellList) {
    CCirvoDoc& doc = *OpenWireCell();
    m_app->RegisterNewCircuit(QStringLiteral("lonely"));
    // The document's cell is marked Edit and a cell without a document Cached. After the document
    // is modified, the sweep turns its state to EditModified and drops the unused cell.
    m_app->MarkCircuitStates();
    const model::CellCache& cache = m_app->Context().cellCache;
    EXPECT_EQ(cache.Lookup(QStringLiteral("w"))->m_nState, model::CellState::Edit);
    EXPECT_EQ(cache.Lookup(QStringLiteral("lonely"))->m_nState, model::CellState::Cached);
    doc.SetModifiedFlag(true);
    m_app->SweepCellCache();
    EXPECT_EQ(cache.Lookup(QStringLiteral("w"))->m_nState, model::CellState::EditModified);
    EXPECT_EQ(cache.Lookup(QStringLiteral("lonely")), nullptr);
}

// A file named like the cell without extension lies beside inv.trz. Opening inv.trz used to
// read the bare-named file instead, and the next save overwrote the inverter with it.
TEST_F(EditorUndo, ACellBesideABareNamedFileOpensAndSavesItsOwnFile) {
    const QByteArray inverter = "Schema Line {0 0} {10 0} \nSchema Line {0 0} {0 10} \n";
    struct Case {
        const char* why;
        std::optional<QByteArray> bare; // none: a folder
        bool referenceTakesBare;
    };
    // Each case puts a different entry named inv beside inv.trz; only the one holding a cell
    // record is taken by the reference in top.trz.
    const Case cases[] = {
        {"notes", QByteArray("notes on the inverter\nSchema of the chain\n"), false},
        {"an empty file", QByteArray(), false},
        {"a folder", std::nullopt, false},
        {"a real cell file", QByteArray("\xEF\xBB\xBFSymbol Rect {0 0} {20 20} \n"), true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets its own numbered folder, so files from earlier cases cannot interfere.
        const QString dir = Folder() + QString::number(++n) + QChar('/');
        QDir().mkpath(dir);
        const QString cellPath = dir + QStringLiteral("inv.trz");
        WriteFile(cellPath, inverter);
        if (c.bare)
            WriteFile(dir + QStringLiteral("inv"), *c.bare);
        else
            QDir().mkpath(dir + QStringLiteral("inv"));
        WriteFile(dir + QStringLiteral("top.trz"), "Schema Icon inv {0 0} R0 \n");

        // A reference keeps the bare name's precedence only for a real cell file.
        {
            CCirvoDoc top(*m_app);
            ASSERT_TRUE(top.OnOpenDocument(dir + QStringLiteral("top.trz")));
            const model::CCircuit* used = top.m_pCircuit->m_listElements.front()->m_pCell;
            ASSERT_NE(used, nullptr);
            EXPECT_EQ(used->m_strPathName,
                      c.referenceTakesBare ? dir + QStringLiteral("inv") : cellPath);
            top.OnCloseDocument();
        }
        // The inv cell is removed after each open so the next open does not find it cached.
        m_app->RemoveCircuit(QStringLiteral("inv"));

        CCirvoDoc doc(*m_app);
        ASSERT_TRUE(doc.OnOpenDocument(cellPath));
        doc.SetPathName(cellPath);
        EXPECT_EQ(doc.m_pCircuit->m_strPathName, cellPath);
        EXPECT_EQ(doc.m_pCircuit->m_listElements.size(), 2u);
        // A wire added through the reader is committed and saved. The file must then hold the two
        // original lines and the new wire, and no message may appear.
        model::CellFileReader::ApplyLine(*doc.m_pCircuit,
                                         QStringLiteral("Schema Wire {0 0} {0 40}"));
        doc.CommitEdit();
        ASSERT_TRUE(doc.DoSave(cellPath));
        const QString saved = ReadText(cellPath);
        for (const char* record :
             {"Schema Line {0 0} {10 0}", "Schema Line {0 0} {0 10}", "Schema Wire {0 0} {0 40}"})
            EXPECT_TRUE(saved.contains(QLatin1String(record))) << record;
        doc.OnCloseDocument();
        m_app->RemoveCircuit(QStringLiteral("inv"));
        EXPECT_TRUE(m_messages.shownTexts().isEmpty());
    }
}

TEST(EditorDocument, ModuleNameIsTheFileNameUpToItsLastDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"/x/a.b.trz", "a.b"}, {"/x/noext", ""}, {"", ""}, {"inv.trz", ""}, {"/w/inv.trz", "inv"}};
    // The module is the text after the last slash up to the last dot; a path without a slash or
    // without a dot gives an empty module.
    for (const auto& [path, module] : cases)
        EXPECT_EQ(CCirvoDoc::ModuleNameOf(QString::fromLatin1(path)), QString::fromLatin1(module))
            << path;
}

TEST(EditorLoadedCircuitList, PadsNamesAndReadsThemBack) {
    // The state number picks the label: 0 Edit, 1 Edit*, 3 Cached. CellOfLine reads the name back
    // from a line of any state, padded or not.
    const QString line =
        CDlgLoadedCircuit::LineFor(QStringLiteral("inv"), 0, QStringLiteral("/w/inv.trz"));
    EXPECT_EQ(line, QStringLiteral("Edit  : inv") + QString(17, QChar(' ')) +
                        QStringLiteral(" (/w/inv.trz)"));
    const QString twenty(20, QChar('n'));
    EXPECT_EQ(CDlgLoadedCircuit::LineFor(twenty, 3, {}),
              QStringLiteral("Cached: ") + twenty + QStringLiteral("  ()"));
    EXPECT_EQ(CDlgLoadedCircuit::LineFor(QStringLiteral("x"), 1, {}).left(8),
              QStringLiteral("Edit* : "));
    EXPECT_EQ(CDlgLoadedCircuit::CellOfLine(line), QStringLiteral("inv"));
    EXPECT_EQ(CDlgLoadedCircuit::CellOfLine(CDlgLoadedCircuit::LineFor(twenty, 2, {})), twenty);
}

TEST(EditorFolderPath, ChecksEachComponentOfATypedPath) {
    using namespace FolderPathCheck;
    const std::pair<const char*, int> cases[] = {
        {"/", Valid},
        {"/work/new/sub", Valid},
        {"/work/", Invalid},
        {"work/sub", Invalid},
        {"//server/share", Invalid},
        {"/a../b", Invalid},
        {"/a.", Invalid},
        {"/ a", Invalid},
        {"/a/b?c", Invalid},
        {"", Invalid},
    };
    // With the second argument true, a path must be absolute. A trailing slash, a doubled leading
    // slash, a component ending in a dot or starting with a blank, a question mark and an empty
    // path are all refused.
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(CheckPath(QString::fromLatin1(path), true), expected) << path;
}

// A typed path was cut at 259 characters: a longer one made, and was taken for, a folder at
// the cut.
TEST(EditorFolderPath, CreatesEveryMissingLevel) {
    using namespace FolderPathCheck;
    QTemporaryDir dir;
    // A path beyond 259 characters, with a 200-character level and a 100-character level under it.
    const QString deep = dir.path() + '/' + QString(200, 'd') + '/' + QString(100, 'e');
    for (const QString& path : {dir.path() + QStringLiteral("/new/sub"), deep}) {
        EXPECT_EQ(CheckPath(path, false), Valid) << path.size();
        EXPECT_TRUE(QFileInfo(path).isDir()) << path.size();
    }
    // Past what the system takes the path is refused whole, and nothing is made.
    const QString level = '/' + QString(200, 'x');
    // Twenty-one levels of 201 characters, over 4200 in all, are refused, and not even the first
    // level is made.
    EXPECT_EQ(CheckPath(dir.path() + level.repeated(21), false), Invalid);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + level));
}

TEST(EditorShapeHandles, HandleSizesAnglesAndHits) {
    struct Case {
        int kind;
        QPoint a, b;
        int size;
    };
    // Handle size follows the element: 10 for a 400-long line, 6 for a 40 by 40 rectangle and 8
    // for 80 by 64.
    for (const Case& c : {Case{model::EditMode::Line, {0, 0}, {400, 0}, 10},
                          Case{model::EditMode::Rect, {0, 0}, {40, 40}, 6},
                          Case{model::EditMode::Rect, {0, 0}, {80, 64}, 8}}) {
        model::CCirvoElement e;
        e.m_nKind = c.kind;
        e.m_pt1 = c.a;
        e.m_pt2 = c.b;
        EXPECT_EQ(CEditingElement(&e).m_nHandleWidth, c.size);
    }
    // Angles are degrees from the positive x axis with y pointing down: a point above the centre,
    // at y -5, is at 90.
    EXPECT_EQ(PointAngle(-10, -10, 10, 10, 0, -5), 90);
    EXPECT_EQ(PointAngle(-10, -10, 10, 10, 0, 5), 270);
    EXPECT_EQ(PointAngle(-10, -10, 10, 10, -5, 0), 180);
    EXPECT_EQ(PointAngle(-10, -10, 10, 10, 5, 0), 0);

    model::CCirvoElement rect;
    rect.m_nKind = model::EditMode::Rect;
    rect.m_pt2 = {80, 64};
    const CEditingElement editor(&rect);
    // The centre of the 80 by 64 rectangle hits handle 0 and a point just inside the far corner
    // hits handle 2.
    EXPECT_EQ(editor.HitHandle({40, 32}), 0);
    EXPECT_EQ(editor.HitHandle({84, 64}), -1) << "the right edge of a handle does not hit";
    EXPECT_EQ(editor.HitHandle({83, 63}), 2);
}

TEST(EditorShapeHandles, DraggingTheStartRayKeepsTheEndRay) {
    model::CCirvoElement arc;
    arc.m_nKind = model::EditMode::Elli;
    arc.m_pt1 = {-100, -100};
    arc.m_pt2 = {100, 100};
    arc.m_nStartAngle = 0;
    arc.m_nExtent = 359;
    CEditingElement editor(&arc);
    // Handle 5 moves the start ray. Dragging it straight up sets the start to 90 and shortens the
    // extent by 90, so the end stays at 359.
    editor.m_nHandle = 5;
    editor.DragHandle(0, 0, {0, -300});
    editor.Apply();
    EXPECT_EQ(arc.m_nStartAngle, 90);
    EXPECT_EQ(arc.m_nExtent, 269);
}

} // namespace

namespace {

TEST_F(EditorUndo, AFailedSaveUnderANewNameKeepsTheEdits) {
    CCirvoDoc& doc = *OpenWireCell();
    doc.SetPathName(Folder() + QStringLiteral("w.trz"));
    Edit(doc, 70);
    const QString target = Folder() + QStringLiteral("missing/x.trz");
    // Saving into a folder that does not exist fails with the ENOENT text in the message. The
    // edit, the circuit's link to the document and the modified flag all stay.
    EXPECT_FALSE(doc.OnSaveDocument(target));
    EXPECT_EQ(m_messages.shownTexts(),
              QStringList({QStringLiteral("Unable To Write :") + target + '\n' +
                           QString::fromLocal8Bit(std::strerror(ENOENT))}));
    EXPECT_EQ(WireY(doc), 70);
    EXPECT_EQ(doc.m_pCircuit->m_pDoc, &doc);
    EXPECT_TRUE(doc.IsModified());
}

} // namespace

namespace {

TEST_F(EditorUndo, LoadedCellListReturnsTheWholeNameOfTheChosenRow) {
    // A name holding a blank was cut at the blank when chosen.
    for (const QString& name : {QStringLiteral("my cell"), QStringLiteral("a  b c")}) {
        m_app->RegisterNewCircuit(name);
        m_app->MarkCircuitStates();
        // The dialog lists the cache's cells. Choosing the row that contains the name and
        // accepting must give back the whole name, blanks included.
        CDlgLoadedCircuit dlg(m_app->Context().cellCache);
        dlg.OnInitDialog();
        auto* list = dlg.Control<QListWidget>(1002);
        const auto rows = list->findItems(name, Qt::MatchContains);
        ASSERT_EQ(rows.size(), 1) << name.toStdString();
        list->setCurrentItem(rows.first());
        dlg.accept();
        EXPECT_EQ(dlg.m_strCell, name);
    }
}

TEST_F(EditorUndo, EnterInTheEditorPathBoxIsOk) {
    // Enter opened the browse dialog: the browse button had become the default one.
    int browsed = 0;
    // The hook counts every dialog run. Enter must accept the dialog and store the typed path
    // without running any dialog.
    m_app->execDialogHook = [&](QDialog&) {
        ++browsed;
        return int(QDialog::Rejected);
    };
    CDlgEditorReg dlg(m_app->Context().settings, m_app->Profile(), m_app->DialogRunner());
    dlg.OnInitDialog();
    dlg.show();
    auto* path = dlg.Control<QLineEdit>(1000);
    path->setText(QStringLiteral("/usr/bin/editor"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(path, &enter);
    EXPECT_EQ(browsed, 0);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(m_app->Context().settings.Editor, QStringLiteral("/usr/bin/editor"));
}

} // namespace

} // namespace editor
