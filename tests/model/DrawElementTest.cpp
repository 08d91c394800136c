/*
 * Tests how elements, instances, nodes and whole circuits paint onto a canvas. RecordingCanvas
 * records each drawing call together with its pen, brush, font and mix mode, and DumpLines turns
 * the record into text lines. Draw takes a view, a draw mode and an output kind: the cases treat
 * output 0 as the screen, with red selection and dotted notxor marks, 1 as a printer and 2 as a
 * picture, while draw modes filter or recolour the selection. Instances draw their symbol's
 * elements through their placement and orientation and store the resulting boxes back into the
 * elements. One test paints onto a QImage through QPainterCanvas to show the same routine produces
 * real pixels.
 */
#include "tests/model/EditFixtures.h"

#include "platform/core/QPainterCanvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace model {

using platform::RecordingCanvas;
using Lines = std::vector<std::string>;

namespace {

// Draws one element in its own view and returns the recorded calls as text. UseTestFont gives the
// text sizes the expected numbers assume, and printing marks the canvas as a printer.
Lines DrawOne(CCirvoElement& e, int nDrawMode, int nOutput, bool printing = false) {
    RecordingCanvas dc(printing);
    UseTestFont(dc);
    e.Draw(dc, nullptr, e.m_nView, nDrawMode, nOutput, nullptr);
    return DumpLines(dc);
}

} // namespace

TEST(ModelDraw, ShapesAndTheirColours) {
    const std::string black = "pen=solid,2,#000000";
    const std::string red = "pen=solid,2,#ff0000";
    const std::string blue = "pen=solid,2,#0000ff";
    // Selection turns a shape red only with output 0 and draw mode 0; output 1 or 2, or draw mode
    // 3, keeps the normal colour. Wires go round one corner, along x first when the span is wider
    // than tall and along y first otherwise, and a straight wire still draws a zero-length second
    // segment. An extent of 351 or more in either direction draws a full ellipse, and reversed
    // corners are normalised.
    const struct {
        const char* what;
        int kind;
        QPoint a, b;
        int extent;
        int select, drawMode, output;
        Lines ops;
    } cases[] = {
        {"line",
         EditMode::Line,
         {0, 0},
         {10, 0},
         0,
         0,
         0,
         0,
         {"lineTo 0 0 10 0 " + black + " mix=copy"}},
        {"selected line",
         EditMode::Line,
         {0, 0},
         {10, 0},
         0,
         1,
         0,
         0,
         {"lineTo 0 0 10 0 " + red + " mix=copy"}},
        {"selected line printed",
         EditMode::Line,
         {0, 0},
         {10, 0},
         0,
         1,
         0,
         1,
         {"lineTo 0 0 10 0 " + black + " mix=copy"}},
        {"selected line in the picture",
         EditMode::Line,
         {0, 0},
         {10, 0},
         0,
         1,
         0,
         2,
         {"lineTo 0 0 10 0 " + black + " mix=copy"}},
        {"selected line in normal colours",
         EditMode::Line,
         {0, 0},
         {10, 0},
         0,
         1,
         3,
         0,
         {"lineTo 0 0 10 0 " + black + " mix=copy"}},
        {"rectangle",
         EditMode::Rect,
         {10, 20},
         {0, 0},
         0,
         0,
         0,
         0,
         {"rectangle 0 0 10 20 " + black + " brush=hollow mix=copy"}},
        {"flat wire",
         EditMode::Wire,
         {0, 0},
         {30, 10},
         0,
         0,
         0,
         0,
         {"lineTo 0 0 30 0 " + blue + " mix=copy", "lineTo 30 0 30 10 " + blue + " mix=copy"}},
        {"square wire",
         EditMode::Wire,
         {0, 0},
         {10, 10},
         0,
         0,
         0,
         0,
         {"lineTo 0 0 0 10 " + blue + " mix=copy", "lineTo 0 10 10 10 " + blue + " mix=copy"}},
        {"selected wire",
         EditMode::Wire,
         {0, 0},
         {20, 0},
         0,
         1,
         0,
         0,
         {"lineTo 0 0 20 0 " + red + " mix=copy", "lineTo 20 0 20 0 " + red + " mix=copy"}},
        {"selected wire printed",
         EditMode::Wire,
         {0, 0},
         {20, 0},
         0,
         2,
         0,
         1,
         {"lineTo 0 0 20 0 " + blue + " mix=copy", "lineTo 20 0 20 0 " + blue + " mix=copy"}},
        {"arc of 350",
         EditMode::Elli,
         {0, 0},
         {100, 50},
         350,
         0,
         0,
         0,
         {"arc 0 0 100 50 100 25 99 29 " + black + " mix=copy"}},
        {"arc of -350",
         EditMode::Elli,
         {0, 0},
         {100, 50},
         -350,
         0,
         0,
         0,
         {"arc 0 0 100 50 100 25 99 21 " + black + " mix=copy"}},
        {"arc of 351",
         EditMode::Elli,
         {0, 0},
         {100, 50},
         351,
         0,
         0,
         0,
         {"ellipse 0 0 100 50 " + black + " brush=hollow mix=copy"}},
        {"arc of -351",
         EditMode::Elli,
         {100, 50},
         {0, 0},
         -351,
         0,
         0,
         0,
         {"ellipse 0 0 100 50 " + black + " brush=hollow mix=copy"}},
    };
    for (const auto& c : cases) {
        CCircuit cell;
        CCirvoElement* e = AddShape(cell, ViewKind::Schema, c.kind, c.a, c.b, c.select);
        e->m_nExtent = c.extent;
        EXPECT_EQ(DrawOne(*e, c.drawMode, c.output), c.ops) << c.what;
    }
}

// An element is drawn only in its own view, except that IconDraw, the view an instance uses for
// its symbol's contents, also draws a Symbol element.
TEST(ModelDraw, ElementsOfAnotherViewAreNotDrawn) {
    CCircuit cell;
    CCirvoElement* e = AddShape(cell, ViewKind::Symbol, EditMode::Line, {0, 0}, {10, 0});
    RecordingCanvas dc;
    e->Draw(dc, nullptr, ViewKind::Schema, 0, 0, nullptr);
    EXPECT_TRUE(dc.ops().empty());
    e->Draw(dc, nullptr, ViewKind::IconDraw, 0, 0, nullptr);
    EXPECT_EQ(dc.ops().size(), 1u);
}

TEST(ModelDraw, MirroredArcKeepsItsSide) {
    CCircuit sym;
    CCirvoElement* arc = AddShape(sym, ViewKind::Symbol, EditMode::Elli, {0, 0}, {100, 50});
    arc->m_nStartAngle = 0;
    arc->m_nExtent = 90;
    CCircuit top;
    CCirvoElement* instance = AddInstance(top, &sym, {0, 0}, "RX");
    RecordingCanvas dc;
    instance->Draw(dc, nullptr, ViewKind::Schema, 0, 0, nullptr);
    // The start (100, 25) and the top (50, 0) land at (-100, 25) and (-50, 0), swapped.
    ASSERT_EQ(dc.opsOfKind("arc").size(), 1u);
    // The box is normalised to run from -100 to 0 in x. The drawn start lies near the mirrored top
    // and the end is the mirrored start.
    EXPECT_EQ(dc.opsOfKind("arc")[0].args, (std::vector<int>{-100, 0, 0, 50, -50, 1, -100, 25}));
}

TEST(ModelDraw, TextBoxFollowsAnchorAndPlacement) {
    // "AB" is 12 x 10 units; the text at (10, 0) of a symbol placed at (100, 200).
    const struct {
        int anchor;
        const char* orient;
        QPoint written;
        LogicalRect own;
    } cases[] = {
        {TextAnchor::UpperLeft, "R0", {110, 200}, {10, 0, 22, 10}},
        {TextAnchor::UpperLeft, "R90", {88, 210}, {10, 0, 22, 10}},
        {TextAnchor::UpperLeft, "RX", {78, 200}, {10, 0, 22, 10}},
        {TextAnchor::CenterCenter, "R0", {104, 195}, {4, -5, 16, 5}},
        {TextAnchor::CenterCenter, "R90X", {94, 205}, {4, -5, 16, 5}},
        {TextAnchor::LowerRight, "RXY", {90, 200}, {-2, -10, 10, 0}},
        {TextAnchor::LowerLeft, "R270", {88, 180}, {10, -10, 22, 0}},
    };
    // The "own" box is stored back into the text in symbol coordinates, whatever the orientation.
    // CenterCenter centres the 12 x 10 box on (10, 0), giving (4, -5)-(16, 5); LowerRight puts
    // (10, 0) at the lower-right corner, giving (-2, -10)-(10, 0). For R0 and RX the text is
    // written at the upper-left of the placed box: RX maps x 10..22 to -22..-10, so x = 100 - 22 =
    // 78.
    for (const auto& c : cases) {
        CCircuit sym;
        CCirvoElement* text = AddText(sym, ViewKind::Symbol, {10, 0}, "AB", c.anchor);
        CCircuit top;
        CCirvoElement* instance = AddInstance(top, &sym, {100, 200}, c.orient);
        RecordingCanvas dc;
        UseTestFont(dc);
        instance->Draw(dc, nullptr, ViewKind::Schema, 0, 0, nullptr);
        const auto written = dc.opsOfKind("textOut");
        ASSERT_EQ(written.size(), 1u) << c.orient;
        EXPECT_EQ(written[0].args, (std::vector<int>{c.written.x(), c.written.y()}))
            << c.anchor << " " << c.orient;
        EXPECT_EQ(written[0].text, "AB");
        EXPECT_EQ(written[0].textAlign, 0);
        EXPECT_EQ(LogicalRect(text->m_pt1, text->m_pt2), c.own) << c.anchor << " " << c.orient;
    }
}

// Builds a symbol res holding a line, a terminal A, a property w defaulting to 1u, a netlist
// format and a text showing $w. The symbol is placed at (100, 0) in top, with w set to 2u and the
// instance selected. Draw records the instance as drawn in the Schema view.
class ModelDrawInstance : public ::testing::Test {
protected:
    ModelDrawInstance() {
        sym.m_strCellName = "res";
        AddShape(sym, ViewKind::Symbol, EditMode::Line, {0, 0}, {10, 0});
        AddTerminal(sym, {10, 0}, "A");
        AddElement(sym, ViewKind::Symbol, EditMode::Property, {0, 30}, "w", "1u");
        AddElement(sym, ViewKind::Symbol, EditMode::Netlist, {0, 40}, "spice", "R$name? $A");
        text = AddText(sym, ViewKind::Symbol, {0, -20}, "$w", TextAnchor::LowerLeft);
        instance = AddInstance(top, &sym, {100, 0});
        instance->m_mapPropValues.SetAt("w", "2u");
        instance->m_nSelect = 1;
    }

    Lines Draw(int nDrawMode, int nOutput, bool printing = false) {
        RecordingCanvas dc(printing);
        UseTestFont(dc);
        instance->Draw(dc, nullptr, ViewKind::Schema, nDrawMode, nOutput, nullptr);
        return DumpLines(dc);
    }

    CCircuit sym;
    CCircuit top;
    CCirvoElement* text = nullptr;
    CCirvoElement* instance = nullptr;
};

TEST_F(ModelDrawInstance, SelectedInstanceOnScreenIsRedTailFirst) {
    const std::string font = "font=-10,400,0, ";
    // Elements are drawn from the list's tail to its head, so the text added last comes first and
    // the terminal's blue mark last. $w shows the instance value 2u, and neither the property nor
    // the netlist element appears. The selection adds a dotted notxor box round the text and a
    // small circle at its anchor (100, -20).
    EXPECT_EQ(Draw(0, 0), (Lines{
                              "textOut 100 -30 \"2u\" " + font +
                                  "color=#ff0000 align=0 bk=transparent mix=copy",
                              "rectangle 100 -30 112 -20 pen=dot,0,#ff0000 brush=hollow mix=notxor",
                              "ellipse 98 -22 102 -18 pen=dot,0,#ff0000 brush=hollow mix=notxor",
                              "lineTo 100 0 110 0 pen=solid,2,#ff0000 mix=copy",
                              "rectangle 108 -2 112 2 pen=solid,0,#0000ff brush=#0000ff mix=copy",
                          }));
    // The instance keeps the box of its drawing: the line and the text, one unit wider.
    EXPECT_EQ(LogicalRect(instance->m_pt1, instance->m_pt2), LogicalRect(99, -31, 113, 1));
    // The text's stored box is in symbol coordinates: LowerLeft at (0, -20) with the 12 x 10 text
    // gives (0, -30)-(12, -20).
    EXPECT_EQ(LogicalRect(text->m_pt1, text->m_pt2), LogicalRect(0, -30, 12, -20));
}

TEST_F(ModelDrawInstance, PrintedInstanceIsBlackWithoutSelectionMarks) {
    // Printing drops the red colour and the dotted selection marks, but the terminal mark keeps
    // its blue fill.
    EXPECT_EQ(
        Draw(0, 1, true),
        (Lines{
            "textOut 100 -30 \"2u\" font=-10,400,0, color=#000000 align=0 bk=transparent mix=copy",
            "lineTo 100 0 110 0 pen=solid,2,#000000 mix=copy",
            "rectangle 108 -2 112 2 pen=solid,0,#0000ff brush=#0000ff mix=copy",
        }));
}

TEST_F(ModelDrawInstance, DragImageDrawsNoCharacters) {
    // Draw mode 1 leaves out the text call but keeps its box and anchor circle, so ops[1] is the
    // circle and ops[3] the terminal mark.
    const Lines ops = Draw(1, 0);
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0], "rectangle 100 -30 112 -20 pen=dot,0,#ff0000 brush=hollow mix=notxor");
    EXPECT_EQ(ops[2], "lineTo 100 0 110 0 pen=solid,2,#ff0000 mix=copy");
}

TEST_F(ModelDrawInstance, UnselectedInstanceShowsNoBoxAndDefaultValues) {
    instance->m_nSelect = 0;
    // An empty instance value falls back to the symbol's default 1u, and without a selection
    // neither the box nor the circle is drawn.
    instance->m_mapPropValues.SetAt("w", "");
    const Lines ops = Draw(0, 0);
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0], "textOut 100 -30 \"1u\" font=-10,400,0, color=#000000 align=0 "
                      "bk=transparent mix=copy");
    EXPECT_EQ(ops[1], "lineTo 100 0 110 0 pen=solid,2,#000000 mix=copy");
}

// Drawn in their own view, a property element shows its name and, when set, its value, and a
// netlist element shows its name and format. The exact spacing is part of what is compared.
TEST(ModelDraw, PropertyAndSpecifierTexts) {
    const struct {
        int kind;
        const char* name;
        const char* value;
        std::string shown;
    } cases[] = {
        {EditMode::Property, "W", "1u", "Property:  W  ( = 1u )"},
        {EditMode::Property, "W", "", "Property:  W"},
        {EditMode::Netlist, "spice", "M$name? $D", "NetList: spice  Format: M$name? $D"},
    };
    for (const auto& c : cases) {
        CCircuit cell;
        CCirvoElement* e = AddElement(cell, ViewKind::Symbol, c.kind, {0, 0}, c.name, c.value);
        const Lines ops = DrawOne(*e, 0, 0);
        ASSERT_EQ(ops.size(), 1u);
        EXPECT_EQ(ops[0], "textOut 0 0 \"" + c.shown +
                              "\" font=-10,400,0, color=#000000 align=0 bk=transparent mix=copy");

        // Inside an instance neither is shown.
        RecordingCanvas dc;
        e->Draw(dc, nullptr, ViewKind::IconDraw, 0, 0, nullptr);
        EXPECT_TRUE(dc.ops().empty());
    }
}

TEST(ModelDraw, SelectionBoxOnlyOnTheScreen) {
    const struct {
        int output;
        bool printing;
        size_t ops;
    } cases[] = {{0, false, 3}, {1, true, 1}, {2, false, 1}};
    for (const auto& c : cases) {
        CCircuit cell;
        CCirvoElement* e = AddText(cell, ViewKind::Schema, {0, 0}, "x");
        e->m_nSelect = 1;
        EXPECT_EQ(DrawOne(*e, 0, c.output, c.printing).size(), c.ops) << c.output;
    }
}

// A terminal draws its bound pin cell at its origin and then a filled red rectangle over the pin's
// box, so the pin's -2..2 square lands at 38..42. A terminal valued global draws nothing and
// leaves its stored box unchanged.
TEST(ModelDraw, TerminalsDrawTheirPinWithRedMarksUnlessGlobal) {
    CCircuit pin;
    AddShape(pin, ViewKind::Symbol, EditMode::Rect, {-2, -2}, {2, 2});
    AddTerminal(pin, {0, 0}, "p");
    CCircuit sym;
    CCirvoElement* terminal = AddTerminal(sym, {40, 0}, "A", "", &pin);
    terminal->m_ptOrigin = {40, 0};
    Lines ops = DrawOne(*terminal, 0, 0);
    EXPECT_EQ(ops, (Lines{"rectangle 38 -2 42 2 pen=solid,2,#000000 brush=hollow mix=copy",
                          "rectangle 38 -2 42 2 pen=solid,0,#ff0000 brush=#ff0000 mix=copy"}));

    terminal->SetValue("global");
    terminal->m_pt1 = {5, 5};
    terminal->m_pt2 = {6, 6};
    EXPECT_TRUE(DrawOne(*terminal, 0, 0).empty());
    EXPECT_EQ(terminal->m_pt1, QPoint(5, 5));
    EXPECT_EQ(terminal->m_pt2, QPoint(6, 6));

    // An instance that was never bound has nothing to draw.
    CCircuit top;
    CCirvoElement* unbound = AddInstance(top, nullptr, {0, 0});
    EXPECT_TRUE(DrawOne(*unbound, 0, 0).empty());
}

TEST(ModelDraw, CircuitDrawsTailFirstAndFiltersBySelection) {
    CCircuit cell;
    AddShape(cell, ViewKind::Symbol, EditMode::Line, {0, 0}, {1, 0}, 1);
    AddShape(cell, ViewKind::Symbol, EditMode::Line, {0, 0}, {2, 0}, 0);
    // With the first element selected, mode 0 draws everything, tail first and selected in red.
    // Mode 2 draws only the selection in red, mode 3 only the selection in normal colour, and mode
    // 4 everything but the selection. For a picture (output 2), mode 1 draws only the selection
    // and mode 0 draws everything in normal colours.
    const struct {
        int drawMode, output;
        Lines ops;
    } cases[] = {
        {0,
         0,
         {"lineTo 0 0 2 0 pen=solid,2,#000000 mix=copy",
          "lineTo 0 0 1 0 pen=solid,2,#ff0000 mix=copy"}},
        {2, 0, {"lineTo 0 0 1 0 pen=solid,2,#ff0000 mix=copy"}},
        {3, 0, {"lineTo 0 0 1 0 pen=solid,2,#000000 mix=copy"}},
        {4, 0, {"lineTo 0 0 2 0 pen=solid,2,#000000 mix=copy"}},
        {1, 2, {"lineTo 0 0 1 0 pen=solid,2,#000000 mix=copy"}},
        {0,
         2,
         {"lineTo 0 0 2 0 pen=solid,2,#000000 mix=copy",
          "lineTo 0 0 1 0 pen=solid,2,#000000 mix=copy"}},
    };
    for (const auto& c : cases) {
        RecordingCanvas dc;
        cell.DrawCircuit(dc, nullptr, nullptr, ViewKind::Symbol, c.drawMode, c.output);
        EXPECT_EQ(DumpLines(dc), c.ops) << c.drawMode << " " << c.output;
    }
}

TEST(ModelDraw, NodeMarkersByCount) {
    const struct {
        int count;
        Lines ops;
    } cases[] = {
        {1, {"rectangle 5 15 15 25 pen=solid,2,#ff0000 brush=hollow mix=copy"}},
        {2, {}},
        {3, {"ellipse 5 15 15 25 pen=solid,0,#0000ff brush=#0000ff mix=copy"}},
        {4, {"rectangle 5 15 15 25 pen=solid,0,#0000ff brush=#0000ff mix=copy"}},
        {5, {}},
    };
    // The marker depends on how many element ends meet at the node: one gives a hollow red square,
    // three a filled blue dot and four a filled blue square, while two and five draw nothing. Each
    // marker is 10 units wide and centred on (10, 20).
    for (const auto& c : cases) {
        CCirvoNode node({10, 20});
        node.m_nCount = c.count;
        RecordingCanvas dc;
        node.Draw(dc);
        EXPECT_EQ(DumpLines(dc), c.ops) << c.count;
    }
}

TEST(ModelDraw, NodesDrawnByOutputAndVisibleArea) {
    // A wire with open ends at (0, 10) and (50, 10).
    const struct {
        const char* what;
        int select, drawMode, output;
        int scale; // device units per logical unit
        std::vector<int> drawnAtX;
    } cases[] = {
        {"screen: the end on the area's edge is left out", 0, 0, 0, 1, {50}},
        {"screen at twice the size: the area ends at x 50", 0, 0, 0, 2, {}},
        {"drag image draws no nodes", 1, 1, 0, 1, {}},
        {"all but the selection: no node the selection touches", 1, 4, 0, 1, {}},
        {"all but the selection: the nodes of what stays", 0, 4, 0, 1, {50}},
        {"printer draws every node", 0, 0, 1, 1, {0, 50}},
        {"picture: nodes inside the selection", 1, 1, 2, 1, {0, 50}},
        {"picture without a selection", 0, 0, 2, 1, {}},
    };
    // The client area is 100 device units wide, so at scale 2 it covers logical x 0 to 50. On the
    // screen a node whose marker crosses the area's edge is skipped: at x 0 the marker spans
    // -5..5. The printer draws every node, a picture only the nodes the selection touches, and the
    // drag image none.
    for (const auto& c : cases) {
        CCircuit cell;
        AddWire(cell, {0, 10}, {50, 10}, c.select);
        cell.BuildNodes();
        FakeView view;
        view.client = {0, 0, 100, 100};
        // The canvas counts as a printer only for output 1.
        RecordingCanvas dc(c.output == 1);
        dc.setViewportExt({c.scale, c.scale});
        cell.DrawCircuit(dc, &view, nullptr, ViewKind::Schema, c.drawMode, c.output);
        std::vector<int> xs;
        for (const auto& op : dc.opsOfKind("rectangle"))
            xs.push_back(op.args[0] + 5);
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, c.drawnAtX) << c.what;
    }
}

TEST(ModelDraw, TerminalNumbersInListOrder) {
    CCircuit cell;
    AddTerminal(cell, {0, 0}, "A")->m_nSelect = 1;
    AddShape(cell, ViewKind::Symbol, EditMode::Line, {0, 0}, {1, 0}, 1);
    AddTerminal(cell, {40, 0}, "B");
    // Numbers appear only when the view asks for them, in the Symbol view, and not for the drag
    // image or a picture. In mode 4 the selected terminal A gets no number while B keeps 2, so
    // numbering counts every terminal in list order, not only those drawn. Each number is written
    // at (-3, -5) from its terminal.
    const struct {
        bool on;
        int view, drawMode, output;
        Lines texts;
    } cases[] = {
        {true, ViewKind::Symbol, 0, 0, {"textOut -3 -5 \"1\"", "textOut 37 -5 \"2\""}},
        {true, ViewKind::Symbol, 2, 1, {"textOut -3 -5 \"1\"", "textOut 37 -5 \"2\""}},
        {true, ViewKind::Symbol, 1, 0, {}},
        {true, ViewKind::Symbol, 4, 0, {"textOut 37 -5 \"2\""}},
        {true, ViewKind::Symbol, 0, 2, {}},
        {false, ViewKind::Symbol, 0, 0, {}},
        {true, ViewKind::IconDraw, 0, 0, {}},
    };
    for (const auto& c : cases) {
        FakeView view;
        view.showTerminalOrder = c.on;
        RecordingCanvas dc;
        UseTestFont(dc);
        cell.DrawCircuit(dc, &view, nullptr, c.view, c.drawMode, c.output);
        Lines texts;
        for (const auto& op : dc.opsOfKind("textOut")) {
            texts.push_back("textOut " + std::to_string(op.args[0]) + " " +
                            std::to_string(op.args[1]) + " \"" + op.text + "\"");
            EXPECT_EQ(op.textColor, platform::rgb(0, 0, 255));
        }
        EXPECT_EQ(texts, c.texts) << c.on << " " << c.view << " " << c.drawMode << " " << c.output;
    }
}

TEST(ModelDraw, SameRoutinePaintsAnImage) {
    CCircuit sym;
    AddShape(sym, ViewKind::Symbol, EditMode::Rect, {-20, -10}, {20, 10});
    CCircuit top;
    CCirvoElement* instance = AddInstance(top, &sym, {50, 30});
    AddWire(top, {70, 30}, {120, 30});
    const struct {
        int select, output;
        QRgb edge, wire;
    } cases[] = {
        {0, 0, qRgb(0, 0, 0), qRgb(0, 0, 255)},
        {1, 0, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {1, 1, qRgb(0, 0, 0), qRgb(0, 0, 255)},
    };
    // The symbol's rectangle is placed 20 units left of (50, 30), so pixel (30, 30) lies on its
    // left edge, which is red only when the instance is selected on the screen. The wire pixel
    // stays blue and the hollow centre stays white.
    for (const auto& c : cases) {
        instance->m_nSelect = c.select;
        QImage image(160, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            platform::QPainterCanvas dc(painter, c.output == 1);
            top.DrawCircuit(dc, nullptr, nullptr, ViewKind::Schema, 0, c.output);
        }
        EXPECT_EQ(image.pixel(30, 30), c.edge) << c.select << " " << c.output;
        EXPECT_EQ(image.pixel(100, 30), c.wire) << c.select << " " << c.output;
        EXPECT_EQ(image.pixel(50, 30), qRgb(255, 255, 255));
    }
}

} // namespace model
