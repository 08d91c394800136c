/*
 * Handles the pointer and commands that edit text records (Moji) and line drawings (Senga) held in
 * PlovikState. Each kind has a work copy, MojiEdit and SengaEdit. TextEditState is 0 for none, 1
 * for selected and 2 while the text follows the pointer; SengaEditState is 0 for none, 1 for
 * selected and 2 to 6 while a handle is dragged. AnnotationLeftPress, AnnotationRightPress and
 * AnnotationPointerMove advance these states from state.PointerPos. Drawing points are stored in
 * data coordinates and converted to page units for hit tests and moves, then converted back. The
 * New…Command functions reserve a record and open a dialog through AnnotationDialogs, or start a
 * moving text.
 */
#include "plovik/core/AnnotationEditing.h"

#include "platform/core/Messages.h"
#include "plovik/core/Annotations.h"
#include "plovik/core/AxisTransform.h"
#include "plovik/core/FormatSiValue.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/ViewZoom.h"

#include <cmath>
#include <cstdlib>

namespace plovik {

namespace {

// The hit boxes in page units: the box for picking any drawing is twice the size of the box for a
// handle of the selected drawing.
constexpr int PickX = 128, PickY = 96;
constexpr int HandleX = 64, HandleY = 48;
// New texts start at this page position, page-anchored.
constexpr int NewTextX = 6400, NewTextY = 4800;

void Error(const char* text) {
    platform::messageBox(QString::fromUtf8(text), {}, platform::MsgButtons::Ok,
                         platform::MsgIcon::Error);
}

bool InPlotArea(const PlovikState& s, IntPoint p) {
    // Inclusive on all edges, so a point on the page border counts as inside.
    return 0 <= p.x && p.x <= s.Page.W && 0 <= p.y && p.y <= s.Page.H;
}

// A box test rather than a distance: the point must be within dx horizontally and dy vertically.
bool Near(IntPoint a, IntPoint b, int dx, int dy) {
    return std::abs(a.x - b.x) <= dx && std::abs(a.y - b.y) <= dy;
}

// Y always goes through the first Y axis.
IntPoint PagePointOf(const PlovikState& s, float x, float y) {
    return {XToLogical(s, x), Y1ToLogical(s, y)};
}

struct SengaPagePoints {
    IntPoint p[4];
};

// Points 3 and 4 are used as handles only for arcs (Dtype 1 or more).
SengaPagePoints PagePoints(const PlovikState& s, const Senga& g) {
    return {{PagePointOf(s, g.X1, g.Y1), PagePointOf(s, g.X2, g.Y2), PagePointOf(s, g.X3, g.Y3),
             PagePointOf(s, g.X4, g.Y4)}};
}

void StorePagePoints(const PlovikState& s, Senga& g, const SengaPagePoints& pts) {
    // Converts page points back into the record's data coordinates, again on the first Y axis.
    float* xs[4] = {&g.X1, &g.X2, &g.X3, &g.X4};
    float* ys[4] = {&g.Y1, &g.Y2, &g.Y3, &g.Y4};
    for (int i = 0; i < 4; ++i) {
        *xs[i] = float(LogicalToX(s, pts.p[i].x));
        *ys[i] = float(LogicalToY1(s, pts.p[i].y));
    }
}

IntPoint Midpoint(IntPoint a, IntPoint b) {
    // Integer halving truncates toward zero.
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The font of a new text record n: the template's for record 2, else the record before.
const Moji& NewTextFont(const PlovikState& s, int n) {
    // Records 1 and 2 both take record 0; record 5, for example, copies record 4's font.
    return s.MojiTable[n == 2 ? 0 : n - 1];
}

void MakeNewText(PlovikState& s, int n, const std::string& text) {
    const Moji& f = NewTextFont(s, n);
    // Anchor flag 0: the position is in page units.
    SetMoji(s, n, text, NewTextX, NewTextY, f.Hight, f.Width, f.Bold, f.Italic, f.Font, 0,
            f.KakiMode, f.KanjiMode);
}

// Record n := the work copy (page units), anchored to the data when anchor lies in the plot;
// its length as SetMoji estimates it from the text.
void SetWorkText(PlovikState& s, int n, IntPoint anchor) {
    const Moji& w = s.MojiEdit;
    // An anchor inside the page stores data coordinates with flag 1; anything else, such as
    // NewTextCommand's {-1, -1}, stores page units with flag 0.
    const bool graph = InPlotArea(s, anchor);
    const double x = graph ? LogicalToX(s, int(w.X)) : w.X;
    const double y = graph ? LogicalToY1(s, int(w.Y)) : w.Y;
    SetMoji(s, n, w.Text, x, y, w.Hight, w.Width, w.Bold, w.Italic, w.Font, graph ? 1 : 0,
            w.KakiMode, w.KanjiMode);
}

// The same with the length the work copy carries, measured when it was last drawn.
void StoreWorkText(PlovikState& s, int n, IntPoint anchor) {
    SetWorkText(s, n, anchor);
    // Overwrites SetMoji's estimate with the measured length.
    s.MojiTable[n].Length = s.MojiEdit.Length;
}

// The work copy := record n in page units, page-anchored.
void LoadWorkText(PlovikState& s, int n) {
    s.MojiEdit = s.MojiTable[n];
    s.MojiEdit.X = MojiPageX(s, n);
    s.MojiEdit.Y = MojiPageY(s, n);
    s.MojiEdit.HariMode = 0;
}

bool WorkTextHolds(const PlovikState& s, IntPoint p) {
    const Moji& w = s.MojiEdit;
    // The direction comes from the table's current record, not from the work copy.
    return TextFrameOf(int(w.X), int(w.Y), w.Length, w.Hight, s.MojiTable[s.CurrentMoji].KakiMode)
        .Contains(p);
}

std::string Measure(double d) {
    std::string text = FormatSiValue(2, d);
    // Drops the leading spaces of the formatted value.
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

void AddGuideDrawing(PlovikState& s, IntPoint from, IntPoint to, bool dimension) {
    // Appends at NSenga + 1 and makes it current; NewDiffMarkCommand reserves room for the three
    // appends CompleteDiffMark makes.
    Senga& g = s.SengaTable[++s.NSenga];
    g = Senga{};
    g.Dtype = 0;
    g.Ltype = 0;
    g.La = 85;
    g.Wa = 30;
    // The dimension line is thicker, has arrows at both ends and is filled; the extension lines
    // are thin and plain.
    g.Width = dimension ? 1 : 0;
    g.Arrow = dimension ? 2 : 0;
    g.Paint = dimension ? 1 : 0;
    g.X1 = float(LogicalToX(s, from.x));
    g.Y1 = float(LogicalToY1(s, from.y));
    g.X2 = float(LogicalToX(s, to.x));
    g.Y2 = float(LogicalToY1(s, to.y));
    s.CurrentSenga = s.NSenga;
}

void CompleteDiffMark(PlovikState& s, IntPoint p) {
    // Cleared first, so this completion runs once per mark.
    s.DiffMarkPending = 0;
    const int n = s.CurrentMoji;
    const IntPoint a = s.RegionAnchor, b = s.RegionCorner;
    const GuideLines lines = DifferenceGuides(a, b, p);
    // A vertical dimension measures the Y difference on the first axis; otherwise it measures the
    // X difference.
    const double d = lines.vertical ? std::fabs(LogicalToY1(s, a.y) - LogicalToY1(s, b.y))
                                    : std::fabs(LogicalToX(s, a.x) - LogicalToX(s, b.x));
    s.MojiEdit.Text = Measure(d);
    StoreWorkText(s, n, p);
    // The extension lines run from the corners outward; the dimension line joins them.
    AddGuideDrawing(s, a, lines.to[0], false);
    AddGuideDrawing(s, b, lines.from[2], false);
    AddGuideDrawing(s, lines.from[1], lines.to[1], true);
    // Collapses the region, so the next drawing or mark command needs a new region.
    s.RegionCorner = s.RegionAnchor;
}

// Case B: the text that follows the pointer is dropped at p.
void DropText(PlovikState& s, IntPoint p) {
    // After the drop the text stays selected.
    s.TextEditState = 1;
    // When the table is full the error is shown and the last record, MaxMoji, is overwritten;
    // NumMoji stays at MaxMoji.
    if (s.CopyOnDrop) {
        int n = s.NumMoji + 1;
        if (s.NumMoji >= MaxMoji) {
            Error("文字領域が一杯です．");
            n = MaxMoji;
        }
        s.NumMoji = std::max(s.NumMoji, n);
        s.CurrentMoji = n;
        StoreWorkText(s, n, p);
    } else if (s.DiffMarkPending) {
        CompleteDiffMark(s, p);
    } else {
        StoreWorkText(s, s.CurrentMoji, p);
    }
}

// Case C: a handle of the selected drawing, or the drawing is stored.
bool PickHandle(PlovikState& s, IntPoint p) {
    // Later tests override earlier ones: the midpoint beats the ends, and an arc's points 3 and 4
    // beat all. A press near both point 1 and the midpoint gives 4.
    const SengaPagePoints pts = PagePoints(s, s.SengaEdit);
    int hit = 0;
    if (Near(p, pts.p[0], HandleX, HandleY))
        hit = 2;
    if (Near(p, pts.p[1], HandleX, HandleY))
        hit = 3;
    if (Near(p, Midpoint(pts.p[0], pts.p[1]), HandleX, HandleY))
        hit = 4;
    if (s.SengaEdit.Dtype >= 1) {
        if (Near(p, pts.p[2], HandleX, HandleY))
            hit = 5;
        if (Near(p, pts.p[3], HandleX, HandleY))
            hit = 6;
    }
    if (hit != 0) {
        s.SengaEditState = hit;
        return true;
    }
    // A press off every handle writes the work copy back into the table and deselects the drawing.
    s.SengaEditState = 0;
    s.SengaTable[s.CurrentSenga] = s.SengaEdit;
    return false;
}

bool PickSenga(PlovikState& s, IntPoint p) {
    // The lowest-numbered drawing near the press wins; the count is capped at MaxSenga.
    for (int i = 1; i <= std::min(s.NSenga, MaxSenga); ++i) {
        const SengaPagePoints pts = PagePoints(s, s.SengaTable[i]);
        if (Near(p, pts.p[0], PickX, PickY) || Near(p, pts.p[1], PickX, PickY) ||
            Near(p, Midpoint(pts.p[0], pts.p[1]), PickX, PickY)) {
            s.SengaEditState = 1;
            s.CurrentSenga = i;
            s.SengaEdit = s.SengaTable[i];
            return true;
        }
    }
    return false;
}

bool PickText(PlovikState& s, IntPoint p) {
    for (int i = 1; i <= std::min(s.NumMoji, MaxMoji); ++i) {
        const Moji& m = s.MojiTable[i];
        if (TextFrameOf(int(MojiPageX(s, i)), int(MojiPageY(s, i)), m.Length, m.Hight, m.KakiMode)
                .Contains(p)) {
            s.TextEditState = 1;
            s.CurrentMoji = i;
            LoadWorkText(s, i);
            return true;
        }
    }
    return false;
}

// Case G: a press on a legend line makes a moving text with the curve's name.
PressFlow LegendPress(PlovikState& s, IntPoint p) {
    // 0 means the press is on no legend line.
    const int item = LegendItemAt(s, p);
    if (item == 0)
        return PressFlow::StartRegion;
    s.TextEditState = 0;
    if (s.NumMoji >= MaxMoji) {
        Error("文字領域が一杯です．");
        return PressFlow::StartRegion;
    }
    const int n = s.NumMoji + 1;
    s.CurrentMoji = n;
    s.NumMoji = n;
    // The font comes from MakeNewText's template rule; the text is the curve's name.
    MakeNewText(s, n, s.Items[item].Name);
    s.MojiEdit = s.MojiTable[n];
    s.TextEditState = 2;
    return PressFlow::EndedWithMove;
}

} // namespace

TextFrame TextFrameOf(int x, int y, int length, int height, int writingMode) {
    // Horizontal text is centred on x and extends from y to y + height; vertical text spans x -
    // height..x and is centred on y. For example, (1000, 500) with length 400 and height 120 gives
    // {800, 500, 1200, 620}.
    if (writingMode == 0)
        return {x - length / 2, y, x + length / 2, y + height};
    return {x - height, y - length / 2, x, y + length / 2};
}

GuideLines DifferenceGuides(IntPoint a, IntPoint b, IntPoint p) {
    GuideLines g{};
    // Vertical when p.y lies strictly between the corners' y values. For a = (0,0), b = (100,200)
    // and p = (300,100): the extension lines end at (350,0) and start at (350,200), and the
    // dimension line runs from (300,0) to (300,200).
    g.vertical = (a.y < p.y && p.y < b.y) || (b.y < p.y && p.y < a.y);
    if (g.vertical) {
        g.from[0] = a;
        g.to[0] = {p.x < a.x ? p.x - 50 : p.x + 50, a.y};
        g.from[1] = {p.x, a.y};
        g.to[1] = {p.x, b.y};
        g.from[2] = {p.x < b.x ? p.x - 50 : p.x + 50, b.y};
        g.to[2] = b;
    } else {
        g.from[0] = a;
        g.to[0] = {a.x, p.y < a.y ? p.y - 50 : p.y + 50};
        g.from[1] = {a.x, p.y};
        g.to[1] = {b.x, p.y};
        g.from[2] = {b.x, p.y < b.y ? p.y - 50 : p.y + 50};
        g.to[2] = b;
    }
    return g;
}

PressFlow AnnotationLeftPress(PlovikState& s) {
    const IntPoint p = s.PointerPos;
    // A press during a handle drag ends it and keeps the moved points in the work copy.
    if (s.SengaEditState >= 2) {
        s.SengaEditState = 1;
        return PressFlow::Ended;
    }
    if (s.TextEditState == 2) {
        DropText(s, p);
        return PressFlow::Ended;
    }
    // On a miss PickHandle stores and deselects the drawing, and the press goes on to the tests
    // below.
    if (s.SengaEditState == 1 && PickHandle(s, p))
        return PressFlow::Ended;
    if (s.TextEditState == 1) {
        // A press inside the selected text makes it follow the pointer; a press elsewhere stores
        // it and deselects it.
        if (WorkTextHolds(s, p)) {
            s.TextEditState = 2;
            return PressFlow::Ended;
        }
        s.TextEditState = 0;
        StoreWorkText(s, s.CurrentMoji, p);
    }
    // Drawings are tested before texts. PickText's result does not stop the flow; when curves are
    // loaded, the legend test still runs.
    if (PickSenga(s, p))
        return PressFlow::EndedWithMove;
    PickText(s, p);
    if (s.ItemCount > 0)
        return LegendPress(s, p);
    return PressFlow::StartRegion;
}

bool AnnotationRightPress(PlovikState& s, AnnotationDialogs& dialogs) {
    // Cancels the handle drag and reverts the work copy from the table.
    if (s.SengaEditState >= 2) {
        s.SengaEditState = 1;
        s.SengaEdit = s.SengaTable[s.CurrentSenga];
        return true;
    }
    if (s.TextEditState == 2) {
        // A moving text returns to selected at its stored position, unless a difference mark is
        // pending; then it keeps moving.
        if (!s.DiffMarkPending) {
            s.TextEditState = 1;
            s.MojiEdit.X = MojiPageX(s, s.CurrentMoji);
            s.MojiEdit.Y = MojiPageY(s, s.CurrentMoji);
        }
        return true;
    }
    if (s.SengaEditState == 1) {
        // Deleting shifts the later drawings down over the current one.
        if (dialogs.EditLine(s) == DeleteResult) {
            s.SengaEditState = 0;
            for (int i = s.CurrentSenga; i < s.NSenga; ++i)
                s.SengaTable[i] = s.SengaTable[i + 1];
            s.NSenga = std::max(0, s.NSenga - 1);
        }
        return true;
    }
    if (s.TextEditState == 1) {
        const int result = dialogs.EditText(s);
        // A 1 stores the work copy page-anchored (flag 0) and keeps its measured length.
        if (result == DeleteResult) {
            s.TextEditState = 0;
            DeleteMoji(s, s.CurrentMoji);
        } else if (result == 1) {
            const Moji w = s.MojiEdit;
            SetMoji(s, s.CurrentMoji, w.Text, w.X, w.Y, w.Hight, w.Width, w.Bold, w.Italic, w.Font,
                    0, w.KakiMode, w.KanjiMode);
            s.MojiTable[s.CurrentMoji].Length = w.Length;
            s.MojiEdit = s.MojiTable[s.CurrentMoji];
        }
        return true;
    }
    // False when nothing is selected or moving.
    return false;
}

void AnnotationPointerMove(PlovikState& s) {
    const IntPoint p = s.PointerPos;
    if (s.TextEditState == 2) {
        s.MojiEdit.X = p.x;
        s.MojiEdit.Y = p.y;
    }
    if (s.DiffMarkPending)
        s.DiffGuidePoint = p;
    // Only states 2 to 6 reshape the drawing.
    if (s.SengaEditState < 2)
        return;
    Senga& w = s.SengaEdit;
    SengaPagePoints pts = PagePoints(s, w);
    IntPoint& p1 = pts.p[0];
    IntPoint& p2 = pts.p[1];
    const IntPoint m = Midpoint(p1, p2);
    switch (s.SengaEditState) {
    case 2:
    case 3: {
        // The moved end stretches the arc's other two points with it, per axis.
        const bool first = s.SengaEditState == 2;
        IntPoint& moved = first ? p1 : p2;
        const IntPoint& fixed = first ? p2 : p1;
        // An axis where both ends share a coordinate keeps the control points' offsets at 0.
        // Otherwise the offsets scale with the end's travel. For example, with fixed x 0, moved x
        // 100, an offset of 20 and pointer x 200, dx is 20 * 200 / 100 = 40. A zero divisor gives
        // a non-finite result, which is reset to 0.
        const bool xMoves = w.X1 != w.X2, yMoves = w.Y1 != w.Y2;
        double dx[2], dy[2];
        for (int k = 0; k < 2; ++k) {
            const IntPoint& q = pts.p[2 + k];
            dx[k] = xMoves ? double(q.x - m.x) * (p.x - fixed.x) / double(moved.x - fixed.x) : 0;
            dy[k] = yMoves ? double(q.y - m.y) * (p.y - fixed.y) / double(moved.y - fixed.y) : 0;
            if (!std::isfinite(dx[k]))
                dx[k] = 0;
            if (!std::isfinite(dy[k]))
                dy[k] = 0;
        }
        moved = p;
        const IntPoint m2 = Midpoint(p1, p2);
        for (int k = 0; k < 2; ++k)
            pts.p[2 + k] = {m2.x + int(dx[k]), m2.y + int(dy[k])};
        break;
    }
    case 4: {
        // Moves the whole drawing: the ends keep their half-span around the pointer, and the arc
        // points shift by the pointer minus the old midpoint.
        const IntPoint h{(p1.x - p2.x) / 2, (p1.y - p2.y) / 2};
        p1 = {p.x + h.x, p.y + h.y};
        p2 = {p.x - h.x, p.y - h.y};
        for (int k = 2; k < 4; ++k)
            pts.p[k] = {pts.p[k].x + p.x - m.x, pts.p[k].y + p.y - m.y};
        break;
    }
    // Handles 5 and 6 place an arc point at the pointer.
    case 5:
        pts.p[2] = p;
        break;
    case 6:
        pts.p[3] = p;
        break;
    default:
        break;
    }
    StorePagePoints(s, w, pts);
}

void NewTextCommand(PlovikState& s, AnnotationDialogs& dialogs) {
    // Deselects the current text without storing it.
    if (s.TextEditState == 1)
        s.TextEditState = 0;
    if (s.NumMoji >= MaxMoji) {
        Error("文字領域が一杯です．");
        return;
    }
    const int n = s.NumMoji + 1;
    s.CurrentMoji = n;
    // The record is built before NumMoji grows, so a cancel or delete leaves it uncounted.
    MakeNewText(s, n, "");
    s.MojiEdit = s.MojiTable[n];
    const int result = dialogs.EditText(s);
    if (result == 2 || result == DeleteResult)
        return;
    s.NumMoji = n;
    // The work copy was made from the empty text, so its length is 0; the new text's frame
    // needs the length of what was typed.
    SetWorkText(s, n, {-1, -1});
    s.TextEditState = 2;
    s.MojiEdit = s.MojiTable[n];
}

void NewSengaCommand(PlovikState& s, AnnotationDialogs& dialogs, bool arc) {
    const IntPoint a = s.RegionAnchor, b = s.RegionCorner;
    // A zero-size region is refused.
    if (a.x == b.x && a.y == b.y) {
        Error("領域を先に指定して下さい．");
        return;
    }
    if (s.NSenga >= MaxSenga) {
        Error("線画データ領域が一杯です．");
        return;
    }
    const int n = s.NSenga + 1;
    s.CurrentSenga = n;
    // The new drawing copies the attributes of the last record, which is record 0 when none exist.
    Senga g = s.SengaTable[s.NSenga];
    if (arc) {
        g.Dtype = 1;
        g.Paint = 0;
    } else {
        g.Dtype = 0;
        g.Arrow = 1;
        g.La = 85;
        g.Wa = 30;
        g.Paint = 1;
    }
    // The ends are a and b; point 3 lies half the width left of a at mid height, and point 4 at
    // a.x at mid height. For a = (100,100) and b = (300,200), these are (0,150) and (100,150).
    const SengaPagePoints pts{
        {a, b, {a.x - (b.x - a.x) / 2, (a.y + b.y) / 2}, {a.x, (a.y + b.y) / 2}}};
    StorePagePoints(s, g, pts);
    // The record is written before the dialog, but NSenga counts it only when the dialog does not
    // end with 2 or DeleteResult.
    s.SengaTable[n] = g;
    s.SengaEdit = g;
    const int result = dialogs.EditLine(s);
    if (result == 2 || result == DeleteResult)
        return;
    s.NSenga = n;
    s.SengaTable[n] = s.SengaEdit;
    s.RegionCorner = s.RegionAnchor;
}

void NewDiffMarkCommand(PlovikState& s) {
    const IntPoint a = s.RegionAnchor, b = s.RegionCorner;
    if (a.x == b.x && a.y == b.y) {
        Error("領域を先に指定して下さい．");
        return;
    }
    // Leaves room for the three drawings CompleteDiffMark appends.
    if (s.NSenga + 3 >= MaxSenga) {
        Error("線画データ領域が一杯です．");
        return;
    }
    if (s.NumMoji >= MaxMoji) {
        Error("文字領域が一杯です．");
        return;
    }
    const int n = s.NumMoji + 1;
    s.CurrentMoji = n;
    s.NumMoji = n;
    // The first text shows the X difference; CompleteDiffMark measures again from the final guide
    // direction.
    MakeNewText(s, n, Measure(std::fabs(LogicalToX(s, a.x) - LogicalToX(s, b.x))));
    s.TextEditState = 2;
    s.DiffMarkPending = 1;
    s.MojiEdit = s.MojiTable[n];
    s.DiffGuidePoint = s.PointerPos;
}

} // namespace plovik
