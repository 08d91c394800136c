/*
 * Stores, measures and draws the graph's text records (Moji) and line-drawing records (Senga).
 * SetMoji fills a text record with an estimated Length, and DrawMoji replaces that estimate with
 * the measured width when it draws on anything but the metafile. DeleteMoji treats the texts as
 * records 1 to NumMoji. DrawSengaRecord draws lines, arcs and pies through the X and left-Y
 * transforms, and DrawSengaEditing adds handles and guides for the record being edited.
 * MeasureSengaAngles and ApplySengaClock convert between an arc's end points and the clock
 * positions the line dialog shows, and DrawArrowhead serves both drawing paths.
 */
#include "plovik/core/Annotations.h"

#include "plovik/core/AxisTransform.h"
#include "plovik/core/CurveStyle.h"
#include "plovik/core/GraphPage.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/Utf8Cut.h"

#include <algorithm>
#include <cmath>

namespace plovik {

namespace {

using platform::Point;

constexpr std::size_t MaxTextBytes = 49;
constexpr platform::Color HandleHighlight = 0xFF00FF;
constexpr platform::Color HandleNormal = 0x00FF00;
// Each handle is a square twice this size, 80 page units across, centred on its point.
constexpr int HandleHalf = 40;
// The dialog's own value of pi, which the stored angles were always made with.
constexpr double DialogPi = 3.141592;

// Characters as the text's width counts them: a character beyond ASCII is as wide as two.
int TextCells(const std::string& text) {
    int cells = 0;
    // An ASCII byte counts one cell, a UTF-8 lead byte two, and a continuation byte (10xxxxxx)
    // none, so "aあ" gives 1 + 2 = 3 cells from four bytes.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
            cells += 1;
        else if ((c & 0xC0) != 0x80)
            cells += 2;
    }
    return cells;
}

platform::PenStyle LineType(int ltype) {
    // Line types outside the pen styles are clamped to the first or the last style.
    return platform::PenStyle(std::clamp(ltype, 0, int(platform::PenStyle::DashDotDot)));
}

Point DataPoint(const PlovikState& s, double x, double y) {
    // Every record point goes through the X axis and the left Y axis only.
    return {XToLogical(s, x), Y1ToLogical(s, y)};
}

struct SengaPoints {
    Point p1, p2, p3, p4;
};

SengaPoints TransformSenga(const PlovikState& s, const Senga& r) {
    // Points 1 and 2 are the line's ends or the rectangle's corners; points 3 and 4 are the arc's
    // end points.
    return {DataPoint(s, r.X1, r.Y1), DataPoint(s, r.X2, r.Y2), DataPoint(s, r.X3, r.Y3),
            DataPoint(s, r.X4, r.Y4)};
}

// A line with its arrowheads, with the current pen and brush.
void DrawArrowLine(platform::Canvas& dc, const Senga& r, Point p1, Point p2) {
    dc.moveTo(p1);
    dc.lineTo(p2);
    const bool filled = r.Paint == 1;
    // Arrow 1 puts a head at p2, Arrow 2 also puts one at p1, and any other value draws the bare
    // line; Paint 1 fills the heads.
    if (r.Arrow == 1 || r.Arrow == 2)
        DrawArrowhead(dc, p1.x, p1.y, p2.x, p2.y, r.La, r.Wa, filled);
    if (r.Arrow == 2)
        DrawArrowhead(dc, p2.x, p2.y, p1.x, p1.y, r.La, r.Wa, filled);
}

void DrawHandle(platform::Canvas& dc, Point c) {
    dc.rectangle({c.x - HandleHalf, c.y - HandleHalf, c.x + HandleHalf, c.y + HandleHalf});
}

} // namespace

void SetMoji(PlovikState& state, int n, const std::string& text, double x, double y, int height,
             int width, int bold, int italic, int face, int anchorMode, int writingMode,
             int kanjiMode) {
    // An index outside 0 to MojiRecords - 1 is ignored, and the record stays unchanged.
    if (n < 0 || n >= MojiRecords)
        return;
    Moji& m = state.MojiTable[n];
    m.Text = std::string(CutUtf8(text, MaxTextBytes));
    m.X = x;
    m.Y = y;
    m.Hight = height;
    m.Width = width;
    m.Bold = bold;
    m.Italic = italic;
    m.Font = face;
    m.HariMode = anchorMode;
    m.KakiMode = writingMode;
    m.KanjiMode = kanjiMode;
    // Example: "aأ"-style text of 3 cells at width 100 gives 3 * 100 * 0.7 = 210 with face 1, or
    // 300 with face 2; this is an estimate until DrawMoji measures the text.
    m.Length = int(TextCells(m.Text) * width * (face == 2 ? 1.0 : 0.7));
}

int DeleteMoji(PlovikState& state, int n) {
    // Capping the count at the last table index keeps k + 1 inside the table.
    const int count = std::min(state.NumMoji, MojiRecords - 1);
    // An n outside 1 to count leaves the table alone and returns the unchanged count.
    if (n < 1 || n > count)
        return state.NumMoji;
    // Example: with count 3, deleting 1 moves records 2 and 3 to slots 1 and 2, and the count
    // becomes 2.
    for (int k = n; k < count; ++k)
        state.MojiTable[k] = state.MojiTable[k + 1];
    state.NumMoji = count - 1;
    return state.NumMoji;
}

double MojiPageX(const PlovikState& state, int n) {
    const Moji& m = state.MojiTable[n];
    // HariMode 1 holds the position in data units and converts it through the X axis; any other
    // mode already holds page units.
    return m.HariMode == 1 ? XToLogical(state, m.X) : m.X;
}

double MojiPageY(const PlovikState& state, int n) {
    const Moji& m = state.MojiTable[n];
    return m.HariMode == 1 ? Y1ToLogical(state, m.Y) : m.Y;
}

void DrawMoji(platform::Canvas& dc, PlovikState& state, int n, int style) {
    if (n < 0 || n >= MojiRecords)
        return;
    Moji& m = state.MojiTable[n];
    // WorkFont is overwritten as a side effect and keeps the font of the last text drawn.
    state.WorkFont = {m.Hight, m.Width, m.Bold, m.Italic, m.Font, m.KakiMode, m.KanjiMode};
    const platform::Font old = dc.setFont(CreateGraphFont(state.WorkFont));
    // The position becomes the middle of the text's bottom edge.
    dc.setTextAlign(platform::TextAlign::Bottom | platform::TextAlign::Center);
    dc.setBkTransparent(true);
    dc.textOut({ToPageCoord(MojiPageX(state, n)), ToPageCoord(MojiPageY(state, n))}, m.Text);
    const platform::Size extent = dc.textExtent(m.Text);
    // On the metafile the measured width is not stored, and the text's font stays selected.
    if (style != StyleMetafile) {
        m.Length = extent.cx;
        dc.setFont(old);
    }
}

void DrawSenga(platform::Canvas& dc, const PlovikState& state, int style, int n) {
    if (n < 0 || n >= SengaRecords)
        return;
    DrawSengaRecord(dc, state, style, state.SengaTable[n]);
}

void DrawSengaRecord(platform::Canvas& dc, const PlovikState& s, int style, const Senga& r) {
    const ExtendedRanges ext = ExtendRanges(s);
    // Only points 1 and 2 are tested against the extended ranges.
    if (!ext.InX(r.X1) || !ext.InX(r.X2) || !ext.InY(1, r.Y1) || !ext.InY(1, r.Y2))
        return;
    // Black serves every style except the screen and erase styles; erase redraws in the background
    // colour.
    platform::Color c = 0x000000;
    if (style == StyleScreen)
        c = s.ForeColor;
    else if (style == StyleErase)
        c = s.BackColor;
    const platform::Pen oldPen = dc.setPen({LineType(r.Ltype), 8 * r.Width, c});
    const platform::Brush oldBrush = dc.setBrush({r.Paint != 1, c});
    const SengaPoints p = TransformSenga(s, r);
    if (r.Dtype == 0) {
        DrawArrowLine(dc, r, p.p1, p.p2);
    } else if (r.Dtype == 1 || r.Dtype == 2) {
        const platform::Rect box{p.p1.x, p.p1.y, p.p2.x, p.p2.y};
        // When both arc ends coincide, arcs and pies alike draw the full ellipse.
        if (r.X3 == r.X4 && r.Y3 == r.Y4)
            dc.ellipse(box);
        else if (r.Dtype == 1)
            dc.arc(box, p.p3, p.p4);
        else
            dc.pie(box, p.p3, p.p4);
    }
    // The pen and brush are restored except on the metafile, as in DrawMoji.
    if (style != StyleMetafile) {
        dc.setPen(oldPen);
        dc.setBrush(oldBrush);
    }
}

void DrawSengaEditing(platform::Canvas& dc, const PlovikState& s, const Senga& r, bool highlight) {
    const platform::Color fg = s.ForeColor;
    dc.setPen({LineType(r.Ltype), 8 * r.Width, fg});
    dc.setBrush({r.Paint != 1, fg});
    const SengaPoints p = TransformSenga(s, r);
    // While editing, pies are drawn as arcs, and the pen and brush set here stay selected on
    // return.
    if (r.Dtype != 0)
        dc.arc({p.p1.x, p.p1.y, p.p2.x, p.p2.y}, p.p3, p.p4);
    else
        DrawArrowLine(dc, r, p.p1, p.p2);

    const platform::Color handle = highlight ? HandleHighlight : HandleNormal;
    dc.setPen({platform::PenStyle::Solid, 0, handle});
    dc.setBrush({false, handle});
    // The centre handle is the midpoint of points 1 and 2, which is the middle of the line for
    // Dtype 0.
    const Point centre{(p.p1.x + p.p2.x) / 2, (p.p1.y + p.p2.y) / 2};
    DrawHandle(dc, p.p1);
    DrawHandle(dc, p.p2);
    DrawHandle(dc, centre);
    if (r.Dtype == 1 || r.Dtype == 2) {
        DrawHandle(dc, p.p3);
        DrawHandle(dc, p.p4);
    }

    dc.setPen({platform::PenStyle::Dot, 0, fg});
    dc.setBrush({true, 0});
    dc.rectangle({p.p1.x, p.p1.y, p.p2.x, p.p2.y});
    // For arcs only, spokes from both ends to the centre show the angles.
    if (r.Dtype == 1) {
        for (Point end : {p.p3, p.p4}) {
            dc.moveTo(end);
            dc.lineTo(centre);
        }
    }
}

namespace {

// Degrees from the centre c to p (page units), counter-clockwise from the right, 0 to 360.
double AngleAbout(Point c, Point p) {
    // asin gives angles from -90 to 90; the left half is mirrored by pi - a, and negative results
    // are lifted by 360. Example: a point straight below gives asin(-1) = -90, then 270.
    const double dx = p.x - c.x, dy = p.y - c.y;
    const double r = std::sqrt(dx * dx + dy * dy);
    // A point on the centre has no direction; it counts as the start of the circle.
    double a = r > 0 ? std::asin(dy / r) : 0;
    if (dx < 0)
        a = DialogPi - a;
    double degrees = a * 0.5 / DialogPi * 360;
    while (degrees < 0)
        degrees += 360;
    return degrees;
}

double ClockOf(double degrees) {
    // The result is (450 - degrees) / 30 wrapped into the range above 0 up to 12: 0 degrees
    // (right) gives 15, then 3; 90 gives 12; 180 gives 9; 270 gives 6.
    double hours = (360 - degrees + 90) / 360 * 12;
    while (hours > 12)
        hours -= 12;
    return hours;
}

} // namespace

SengaClock MeasureSengaAngles(const PlovikState& s, Senga& r) {
    // The centre is the rectangle's midpoint in data units, which is then transformed to the page.
    const Point c = DataPoint(s, (double(r.X1) + r.X2) / 2, (double(r.Y1) + r.Y2) / 2);
    // Deg1 is the angle of point 4 (start) and Deg2 the angle of point 3 (end), in the same order
    // as SengaClock.
    r.Deg1 = float(AngleAbout(c, DataPoint(s, r.X4, r.Y4)));
    r.Deg2 = float(AngleAbout(c, DataPoint(s, r.X3, r.Y3)));
    return {ClockOf(r.Deg1), ClockOf(r.Deg2)};
}

void ApplySengaClock(Senga& r, double start, double end) {
    // This inverts ClockOf: 3 o'clock gives 450 - 90 = 360, and 12 o'clock gives 90. Values over
    // 360 are kept, since only cos and sin read them.
    r.Deg1 = float(450 - start * 360 / 12);
    r.Deg2 = float(450 - end * 360 / 12);
    const double cx = (double(r.X2) + r.X1) / 2, cy = (double(r.Y2) + r.Y1) / 2;
    const double rx = std::fabs(double(r.X1) - r.X2) / 2, ry = std::fabs(double(r.Y1) - r.Y2) / 2;
    const auto radians = [](double degrees) { return degrees / 360 * 2 * DialogPi; };
    // The ends are placed in data units on the ellipse inscribed in the rectangle. Example: for a
    // rectangle 0..4 by 0..2 with the start at 3 o'clock, point 4 lands at about (4, 1).
    r.X4 = float(std::cos(radians(r.Deg1)) * rx + cx);
    r.Y4 = float(std::sin(radians(r.Deg1)) * ry + cy);
    r.X3 = float(std::cos(radians(r.Deg2)) * rx + cx);
    r.Y3 = float(std::sin(radians(r.Deg2)) * ry + cy);
}

void DrawArrowhead(platform::Canvas& dc, double ax, double ay, double bx, double by, int length,
                   int spread, bool filled) {
    const double dx = ax - bx, dy = ay - by;
    const double d = std::sqrt(dx * dx + dy * dy);
    // The negated test also rejects a NaN length.
    if (!(d > 0))
        return;
    // u points from the tip back toward (ax, ay) and has the barb length.
    const double ux = dx / d * length, uy = dy / d * length;
    // Half the opening, with pi taken as 3.14 as the drawing always has.
    const double theta = spread * 0.5 * 2 * 3.14 / 360;
    const double c = std::cos(theta), s = std::sin(theta);
    const Point b{ToPageCoord(bx), ToPageCoord(by)};
    // Rotating u by +theta and by -theta gives the two barb ends; with a spread of 30, each barb
    // lies 15 degrees off the shaft.
    const Point p1{ToPageCoord(bx + c * ux + s * uy), ToPageCoord(by + c * uy - s * ux)};
    const Point p2{ToPageCoord(bx + c * ux - s * uy), ToPageCoord(by + c * uy + s * ux)};
    if (filled) {
        // A filled head is the triangle of the tip and both barb ends, painted with the current
        // brush.
        dc.polygon({b, p1, p2});
        return;
    }
    dc.moveTo(b);
    dc.lineTo(p1);
    dc.moveTo(b);
    dc.lineTo(p2);
}

} // namespace plovik
