/*
 * Draws GDI-style calls onto a QPainter. Each drawing call runs prepare, which resets the painter
 * to the transform saved at construction and sets pen, brush, background and mix from the canvas
 * state. Points are mapped to integer device coordinates first and drawn with no further
 * transform. Fonts resolve through the Windows face table to Qt families, and deviceFont keeps the
 * result until the font or an axis scale changes. Clipping always stays within the painter's clip
 * at construction.
 */
#include "platform/core/QPainterCanvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintEngine>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

QColor toQColor(Color c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

QPoint toQPoint(Point p) {
    return QPoint(p.x, p.y);
}

// Height GDI gives a font of height 0, in device pixels.
constexpr int defaultCharHeight = 12;

// Compares byte by byte and folds ASCII case only; strings of different length never match.
bool sameAscii(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

enum class FaceKind { Sans, Serif, Mono, Gothic, Mincho, Other };

// A face name that is not in the table is Other, which familiesFor passes on as a family name of
// its own.
FaceKind kindOf(const std::string& face) {
    static const struct {
        const char* face;
        FaceKind kind;
    } table[] = {
        {"", FaceKind::Sans},
        {"Arial", FaceKind::Sans},
        {"Helv", FaceKind::Sans},
        {"Helvetica", FaceKind::Sans},
        {"MS Sans Serif", FaceKind::Sans},
        {"Tms Rmn", FaceKind::Serif},
        {"Times New Roman", FaceKind::Serif},
        {"Times", FaceKind::Serif},
        {"MS Serif", FaceKind::Serif},
        {"Courier", FaceKind::Mono},
        {"Courier New", FaceKind::Mono},
        {"ＭＳ ゴシック", FaceKind::Gothic},
        {"ＭＳ Ｐゴシック", FaceKind::Gothic},
        {"MS Gothic", FaceKind::Gothic},
        {"MS PGothic", FaceKind::Gothic},
        {"MS UI Gothic", FaceKind::Gothic},
        {"ＭＳ 明朝", FaceKind::Mincho},
        {"ＭＳ Ｐ明朝", FaceKind::Mincho},
        {"MS Mincho", FaceKind::Mincho},
        {"MS PMincho", FaceKind::Mincho},
    };
    for (const auto& entry : table) {
        if (sameAscii(face, entry.face))
            return entry.kind;
    }
    return FaceKind::Other;
}

QFont::StyleHint styleHintOf(FaceKind kind) {
    switch (kind) {
    case FaceKind::Serif:
    case FaceKind::Mincho:
        return QFont::Serif;
    case FaceKind::Mono:
        return QFont::Monospace;
    default:
        return QFont::SansSerif;
    }
}

// GDI's cosmetic dash patterns, in pen widths.
QList<qreal> dashPatternOf(PenStyle style) {
    // Qt reads these lengths in units of the pen width, and a cosmetic pen of width 0 counts as
    // width 1.
    switch (style) {
    case PenStyle::Dash:
        return {18, 6};
    case PenStyle::Dot:
        return {3, 3};
    case PenStyle::DashDot:
        return {9, 6, 3, 6};
    case PenStyle::DashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// Parametric angle, in degrees, of the point where the ray from the centre through p meets
// the ellipse; device y grows downwards, angles grow anticlockwise.
double rayAngle(QPointF centre, double rx, double ry, Point p) {
    // Dividing each offset by its radius puts the point on the unit circle, so this is the angle
    // Qt's arc functions use on the ellipse, not the plain geometric angle. Example: centre (0,0),
    // rx 20, ry 10 and p (10,-10) give atan2(1, 0.5), about 63 degrees.
    return std::atan2(-(p.y - centre.y()) / ry, (p.x - centre.x()) / rx) * 180 / std::numbers::pi;
}

} // namespace

// The painter's transform and clip at this point become the base that every drawing call and clip
// change returns to; the XOR mixes are used only when the paint engine is the raster one.
QPainterCanvas::QPainterCanvas(QPainter& painter, bool printing)
    : m_painter(painter), m_base(painter.transform()), m_printing(printing),
      m_raster(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster) {
    if (painter.hasClipping())
        m_baseClip = painter.clipPath();
}

QStringList QPainterCanvas::familiesFor(const std::string& face) {
    QStringList families;
    switch (kindOf(face)) {
    case FaceKind::Sans:
        families = {"Liberation Sans", "DejaVu Sans", "Arial", "Helvetica"};
        break;
    case FaceKind::Serif:
        families = {"Liberation Serif", "DejaVu Serif", "Times New Roman", "Times"};
        break;
    case FaceKind::Mono:
        families = {"Liberation Mono", "DejaVu Sans Mono", "Courier New", "Courier"};
        break;
    case FaceKind::Gothic:
        families = {"IPAGothic", "IPAPGothic"};
        break;
    case FaceKind::Mincho:
        families = {"IPAMincho", "IPAPMincho"};
        break;
    case FaceKind::Other:
        // An unknown face is tried under its own name, ahead of the IPAGothic fallback.
        families = {QString::fromStdString(face)};
        break;
    }
    // Japanese text in a Latin face still finds its glyphs.
    families << "IPAGothic";
    return families;
}

QString QPainterCanvas::installedFamilyFor(const std::string& face) {
    const QStringList families = familiesFor(face);
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families)
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    // When no candidate is installed, the first one is returned.
    return families.front();
}

QFont QPainterCanvas::deviceFont() const {
    const double scaleX = m_mapping.deviceLengthX(1);
    const double scaleY = m_mapping.deviceLengthY(1);
    // Only the last resolved font is cached; a change of the Font value or of either axis scale
    // builds a new one.
    if (m_fontCache && m_fontCache->font == m_font && m_fontCache->scaleX == scaleX &&
        m_fontCache->scaleY == scaleY)
        return m_fontCache->resolved;

    QFont f;
    f.setFamilies(familiesFor(m_font.face));
    f.setStyleHint(styleHintOf(kindOf(m_font.face)));
    // A weight of 0 or below means the normal weight 400; other weights are clamped to 1 to 1000.
    f.setWeight(QFont::Weight(m_font.weight <= 0 ? 400 : std::clamp(m_font.weight, 1, 1000)));
    f.setItalic(m_font.italic);
    f.setUnderline(m_font.underline);
    QPaintDevice* device = m_painter.device();
    const double height = m_mapping.deviceLengthY(m_font.height);
    if (m_font.height > 0) {
        // A cell height: scale the em so that ascent plus descent fills it.
        constexpr int probe = 256;
        // The cell is measured at a 256-pixel probe and the size is scaled from it: if ascent plus
        // descent at the probe is 296 pixels, a 20-pixel cell gives round(20 * 256 / 296) = 17
        // pixels.
        f.setPixelSize(probe);
        const QFontMetricsF fm(f, device);
        const double cell = fm.ascent() + fm.descent();
        f.setPixelSize(std::max(1, int(std::lround(height * probe / (cell > 0 ? cell : probe)))));
    } else {
        // A height of 0 takes the GDI default; a negative height takes its mapped length as the
        // pixel size, rounded and at least 1.
        f.setPixelSize(m_font.height == 0 ? defaultCharHeight
                                          : std::max(1, int(std::lround(height))));
    }
    // The stretch is the wanted average width as a percent of the measured one at the chosen size:
    // 12 wanted against 8 measured gives 150, clamped to 1 to 4000.
    if (m_font.width != 0) {
        const double average = QFontMetricsF(f, device).averageCharWidth();
        if (average > 0) {
            const double wanted = m_mapping.deviceLengthX(m_font.width);
            f.setStretch(std::clamp(int(std::lround(100 * wanted / average)), 1, 4000));
        }
    }
    m_fontCache = FontCache{m_font, scaleX, scaleY, f};
    return f;
}

QPen QPainterCanvas::devicePen() const {
    if (m_pen.style == PenStyle::Null)
        return QPen(Qt::NoPen);
    QPen pen(toQColor(m_pen.color));
    if (m_pen.width <= 0) {
        pen.setWidth(0);
        pen.setCosmetic(true);
        // A thin line leaves out its last pixel, as GDI's LineTo does; joined lines drawn
        // with an XOR mix then keep their corners.
        pen.setCapStyle(Qt::FlatCap);
    } else {
        // Widths follow the x axis only, rounded to whole pixels and never below 1.
        pen.setWidthF(std::max(1.0, std::round(m_mapping.deviceLengthX(m_pen.width))));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    // GDI draws a styled pen wider than one logical unit solid.
    if (m_pen.width <= 1 && m_pen.style != PenStyle::Solid) {
        pen.setDashPattern(dashPatternOf(m_pen.style));
        // Flat caps keep round caps from lengthening each dash and closing the gaps.
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

void QPainterCanvas::prepare(bool stroke, Fill fill) {
    // Points arrive already in device space, so the painter may add no transform beyond the base.
    m_painter.setTransform(m_base);
    // With antialiasing off, edges fall on whole device pixels, as in GDI.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(stroke ? devicePen() : QPen(Qt::NoPen));
    // Only shapes that fill use the brush, and a hollow brush leaves their inside untouched.
    if (fill == Fill::Brush && !m_brush.hollow)
        m_painter.setBrush(toQColor(m_brush.color));
    else
        m_painter.setBrush(Qt::NoBrush);
    m_painter.setBackgroundMode(m_bkTransparent ? Qt::TransparentMode : Qt::OpaqueMode);
    m_painter.setBackground(toQColor(m_bkColor));
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    // On other engines both XOR mixes fall back to source-over, which draws as the copy mix.
    if (m_raster && m_mix == MixMode::XorPen)
        mode = QPainter::RasterOp_SourceXorDestination;
    else if (m_raster && m_mix == MixMode::NotXorPen)
        mode = QPainter::RasterOp_NotSourceXorDestination;
    m_painter.setCompositionMode(mode);
}

QPolygon QPainterCanvas::devicePolygon(const std::vector<Point>& pts) const {
    QPolygon polygon;
    polygon.reserve(qsizetype(pts.size()));
    for (const Point& p : pts)
        polygon << toQPoint(m_mapping.toDevice(p));
    return polygon;
}

QRect QPainterCanvas::deviceShapeRect(const Rect& r) const {
    const Rect d = m_mapping.toDevice(r);
    // Example: device left 10 and right 20 give width 9, and Qt strokes that rect over pixels 10
    // to 19, so the right edge is left out; an empty or inverted rect gets width 0.
    return QRect(d.left, d.top, std::max(0, d.width() - 1), std::max(0, d.height() - 1));
}

void QPainterCanvas::setClipRect(const Rect& r) {
    const Rect d = m_mapping.toDevice(r);
    m_painter.setTransform(m_base);
    clearClip();
    // clearClip has just restored the construction clip, so the new rectangle is intersected with
    // that clip, not with an earlier setClipRect; with no construction clip it replaces the clip.
    m_painter.setClipRect(QRect(d.left, d.top, d.width(), d.height()),
                          m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void QPainterCanvas::clearClip() {
    if (m_baseClip)
        m_painter.setClipPath(*m_baseClip);
    else
        m_painter.setClipping(false);
}

void QPainterCanvas::lineTo(Point p) {
    prepare(true, Fill::None);
    // The current position is kept in logical units and mapped again on each call, so a changed
    // mapping applies to the next line.
    m_painter.drawLine(toQPoint(m_mapping.toDevice(m_position)), toQPoint(m_mapping.toDevice(p)));
    m_position = p;
}

void QPainterCanvas::polyline(const std::vector<Point>& pts) {
    if (pts.size() < 2)
        return;
    prepare(true, Fill::None);
    m_painter.drawPolyline(devicePolygon(pts));
}

void QPainterCanvas::polygon(const std::vector<Point>& pts) {
    if (pts.size() < 2)
        return;
    prepare(true, Fill::Brush);
    // GDI's default polygon fill mode is ALTERNATE.
    m_painter.drawPolygon(devicePolygon(pts), Qt::OddEvenFill);
}

void QPainterCanvas::rectangle(const Rect& r) {
    prepare(true, Fill::Brush);
    m_painter.drawRect(deviceShapeRect(r));
}

void QPainterCanvas::fillRect(const Rect& r, Color color) {
    // Unlike the shapes, the whole mapped rectangle is filled, right and bottom edge included, in
    // the given colour and not the brush. prepare is not run, so only the transform and the
    // composition mode are reset.
    const Rect d = m_mapping.toDevice(r);
    m_painter.setTransform(m_base);
    // A brush fill is a pattern copy in GDI: the pen mix does not apply.
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.fillRect(QRect(d.left, d.top, d.width(), d.height()), toQColor(color));
}

void QPainterCanvas::ellipse(const Rect& r) {
    prepare(true, Fill::Brush);
    m_painter.drawEllipse(deviceShapeRect(r));
}

void QPainterCanvas::roundRect(const Rect& r, Size corner) {
    prepare(true, Fill::Brush);
    // GDI's corner size is the width and height of the rounding ellipse, while Qt takes radii, so
    // both are halved.
    m_painter.drawRoundedRect(deviceShapeRect(r), m_mapping.deviceLengthX(corner.cx) / 2,
                              m_mapping.deviceLengthY(corner.cy) / 2, Qt::AbsoluteSize);
}

void QPainterCanvas::drawArcPath(const Rect& r, Point start, Point end, bool pie) {
    const QRectF box = deviceShapeRect(r);
    const double rx = box.width() / 2;
    const double ry = box.height() / 2;
    // Arcs use the same box as ellipse, so they lie on its outline; a box with no width or height
    // draws nothing.
    if (rx <= 0 || ry <= 0)
        return;
    const QPointF centre = box.center();
    const Point s = m_mapping.toDevice(start);
    const Point e = m_mapping.toDevice(end);
    const double from = rayAngle(centre, rx, ry, s);
    // Example: a start at 90 degrees and an end at 0 give a span of -90, which becomes 270 and
    // runs anticlockwise the long way round.
    double span = rayAngle(centre, rx, ry, e) - from;
    if (span <= 1e-9)
        span += 360; // equal rays give the whole ellipse, as in GDI
    QPainterPath path;
    if (pie) {
        // Because the path starts at the centre, arcTo adds the line out to the start of the arc,
        // and closeSubpath adds the line back from its end.
        path.moveTo(centre);
        path.arcTo(box, from, span);
        path.closeSubpath();
    } else {
        // arcMoveTo places the start on the ellipse, so no line leads to it.
        path.arcMoveTo(box, from);
        path.arcTo(box, from, span);
    }
    prepare(true, pie ? Fill::Brush : Fill::None);
    m_painter.drawPath(path);
}

void QPainterCanvas::arc(const Rect& r, Point start, Point end) {
    drawArcPath(r, start, end, false);
}

void QPainterCanvas::pie(const Rect& r, Point start, Point end) {
    drawArcPath(r, start, end, true);
}

void QPainterCanvas::textOut(Point p, const std::string& utf8) {
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    const QFont font = deviceFont();
    const QFontMetricsF fm(font, m_painter.device());
    const double width = fm.horizontalAdvance(text);
    const double ascent = fm.ascent();
    const double descent = fm.descent();

    double x = 0;
    // Center is tested first and must match all its bits; otherwise a Right bit puts the end of
    // the text at p, and left alignment keeps x at 0.
    if ((m_textAlign & TextAlign::Center) == TextAlign::Center)
        x = -width / 2;
    else if (m_textAlign & TextAlign::Right)
        x = -width;
    // Top alignment puts the baseline one ascent below p, Baseline puts it at p, and Bottom puts
    // it one descent above p.
    double baseline = ascent;
    if ((m_textAlign & TextAlign::Baseline) == TextAlign::Baseline)
        baseline = 0;
    else if (m_textAlign & TextAlign::Bottom)
        baseline = -descent;

    prepare(false, Fill::None);
    m_painter.translate(toQPoint(m_mapping.toDevice(p)));
    // Escapement is in tenths of a degree and Qt rotates clockwise on a y-down device, hence the
    // sign: 900 turns the text to run upwards.
    m_painter.rotate(-m_font.escapement / 10.0);
    // The opaque background covers the GDI text cell, not Qt's own text box.
    if (!m_bkTransparent)
        m_painter.fillRect(QRectF(x, baseline - ascent, width, ascent + descent),
                           toQColor(m_bkColor));
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.setFont(font);
    // Text is drawn in the text colour, not with the current pen.
    m_painter.setPen(toQColor(m_textColor));
    m_painter.drawText(QPointF(x, baseline), text);
    m_painter.setTransform(m_base);
}

Size QPainterCanvas::textExtent(const std::string& utf8) {
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    const QFontMetricsF fm(deviceFont(), m_painter.device());
    // Measured in device pixels with the same font as textOut and mapped back to logical units;
    // the height is the whole cell, ascent plus descent.
    return {int(std::lround(m_mapping.logicalLengthX(fm.horizontalAdvance(text)))),
            int(std::lround(m_mapping.logicalLengthY(fm.ascent() + fm.descent())))};
}

} // namespace platform
