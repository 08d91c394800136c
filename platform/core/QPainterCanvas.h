#pragma once
// The drawing surface on a QPainter: window, image, printer, PDF or SVG.
//
// Everything is converted to integer device coordinates with the logical mapping, as GDI does,
// and drawn in device space on top of the painter's own transform at construction. So pen
// widths, font heights and arcs follow the GDI rules even under an anisotropic mapping:
// - a pen of width 0 is the thinnest line of the device; other widths scale with the x axis;
//   dashed and dotted styles are kept only up to width 1 (wider styled pens draw solid);
// - a negative font height is the character height, a positive one the cell height, in
//   logical units scaled with the y axis; escapement turns the text anticlockwise;
// - text is placed from its cell (top, baseline, bottom; left, centre, right);
// - arcs and pies run anticlockwise on the device from the start ray to the end ray;
// - the XOR and NOT-XOR mixes work on raster targets (QImage, widgets); elsewhere they draw
//   as the copy mix.
// Windows face names map to installed families ("Arial", "Helv" to a sans family, "Tms Rmn",
// "Times New Roman" to a serif, "Courier" to a mono family, "ＭＳ ゴシック" to IPAGothic).

#include "platform/core/Canvas.h"
#include "platform/core/Mapping.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTransform>

#include <optional>
#include <utility>

namespace platform {

class QPainterCanvas : public Canvas {
public:
    // The painter must stay active while the canvas is used.
    explicit QPainterCanvas(QPainter& painter, bool printing = false);

    const Mapping& mapping() const { return m_mapping; }
    // The Qt font the current font resolves to, sized in device pixels.
    QFont deviceFont() const;
    // The families a Windows face name draws with, best first; IPA Gothic comes last so that
    // Japanese text finds its glyphs in any face.
    static QStringList familiesFor(const std::string& face);
    // The first of familiesFor(face) installed here, the one text in that face is drawn with.
    static QString installedFamilyFor(const std::string& face);

    void setWindowOrg(Point org) override { m_mapping.setWindowOrg(org); }
    void setWindowExt(Size ext) override { m_mapping.setWindowExt(ext); }
    void setViewportOrg(Point org) override { m_mapping.setViewportOrg(org); }
    void setViewportExt(Size ext) override { m_mapping.setViewportExt(ext); }
    Point windowOrg() const override { return m_mapping.windowOrg(); }
    Size windowExt() const override { return m_mapping.windowExt(); }
    Point viewportOrg() const override { return m_mapping.viewportOrg(); }
    Size viewportExt() const override { return m_mapping.viewportExt(); }

    Pen setPen(const Pen& pen) override { return std::exchange(m_pen, pen); }
    Brush setBrush(const Brush& brush) override { return std::exchange(m_brush, brush); }
    Font setFont(const Font& font) override { return std::exchange(m_font, font); }
    Color setTextColor(Color color) override { return std::exchange(m_textColor, color); }
    Color setBkColor(Color color) override { return std::exchange(m_bkColor, color); }
    bool setBkTransparent(bool transparent) override {
        return std::exchange(m_bkTransparent, transparent);
    }
    int setTextAlign(int flags) override { return std::exchange(m_textAlign, flags); }
    MixMode setMixMode(MixMode mode) override { return std::exchange(m_mix, mode); }

    void setClipRect(const Rect& r) override;
    void clearClip() override;

    void moveTo(Point p) override { m_position = p; }
    void lineTo(Point p) override;
    void polyline(const std::vector<Point>& pts) override;
    void polygon(const std::vector<Point>& pts) override;
    void rectangle(const Rect& r) override;
    void fillRect(const Rect& r, Color color) override;
    void ellipse(const Rect& r) override;
    void arc(const Rect& r, Point start, Point end) override;
    void pie(const Rect& r, Point start, Point end) override;
    void textOut(Point p, const std::string& utf8) override;
    Size textExtent(const std::string& utf8) override;
    void roundRect(const Rect& r, Size corner) override;
    bool isPrinting() const override { return m_printing; }

private:
    enum class Fill { None, Brush };

    void prepare(bool stroke, Fill fill);
    QPolygon devicePolygon(const std::vector<Point>& pts) const;
    // GDI shapes leave out the right and bottom edge of their rectangle.
    QRect deviceShapeRect(const Rect& r) const;
    QPen devicePen() const;
    void drawArcPath(const Rect& r, Point start, Point end, bool pie);

    struct FontCache {
        Font font;
        double scaleX = 0;
        double scaleY = 0;
        QFont resolved;
    };

    QPainter& m_painter;
    QTransform m_base;
    std::optional<QPainterPath> m_baseClip;
    bool m_printing;
    bool m_raster;
    Mapping m_mapping;
    Pen m_pen;
    Brush m_brush;
    Font m_font;
    Color m_textColor = 0;
    Color m_bkColor = rgb(255, 255, 255);
    bool m_bkTransparent = false;
    int m_textAlign = TextAlign::Left | TextAlign::Top;
    MixMode m_mix = MixMode::CopyPen;
    Point m_position;
    mutable std::optional<FontCache> m_fontCache;
};

} // namespace platform
