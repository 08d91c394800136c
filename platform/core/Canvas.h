#pragma once
// GDI-style drawing surface. Every drawing routine of the suite paints through this
// interface, so one routine serves the window, the printer, picture files and tests.
//
// Coordinates are logical units. The mapping to device units is the anisotropic
// window/viewport pair: device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// 0x00BBGGRR, as GDI's COLORREF.
using Color = std::uint32_t;
constexpr Color rgb(int r, int g, int b) {
    return Color(r & 0xff) | (Color(g & 0xff) << 8) | (Color(b & 0xff) << 16);
}
constexpr int redOf(Color c) {
    return int(c & 0xff);
}
constexpr int greenOf(Color c) {
    return int((c >> 8) & 0xff);
}
constexpr int blueOf(Color c) {
    return int((c >> 16) & 0xff);
}

enum class PenStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5 };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 0; // logical units; 0 is the thinnest line of the device
    Color color = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    bool hollow = true;
    Color color = 0;
    friend bool operator==(const Brush&, const Brush&) = default;
};

struct Font {
    int height = 0;     // logical units; negative = character height, positive = cell height
    int width = 0;      // 0 = default aspect
    int escapement = 0; // tenths of a degree, counter-clockwise
    int weight = 400;   // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    std::string face; // UTF-8 face name as the caller names it ("Arial", "ＭＳ ゴシック")
    friend bool operator==(const Font&, const Font&) = default;
};

// Text alignment flags, as GDI's SetTextAlign.
namespace TextAlign {
constexpr int Left = 0;
constexpr int Top = 0;
constexpr int Right = 2;
constexpr int Center = 6;
constexpr int Bottom = 8;
constexpr int Baseline = 24;
} // namespace TextAlign

enum class MixMode { CopyPen, XorPen, NotXorPen };

class Canvas {
public:
    virtual ~Canvas() = default;

    // Mapping (anisotropic).
    virtual void setWindowOrg(Point org) = 0;
    virtual void setWindowExt(Size ext) = 0;
    virtual void setViewportOrg(Point org) = 0;
    virtual void setViewportExt(Size ext) = 0;
    virtual Point windowOrg() const = 0;
    virtual Size windowExt() const = 0;
    virtual Point viewportOrg() const = 0;
    virtual Size viewportExt() const = 0;

    // Drawing state. Each setter returns the previous value, as selecting a GDI object does.
    virtual Pen setPen(const Pen& pen) = 0;
    virtual Brush setBrush(const Brush& brush) = 0;
    virtual Font setFont(const Font& font) = 0;
    virtual Color setTextColor(Color color) = 0;
    virtual Color setBkColor(Color color) = 0;
    virtual bool setBkTransparent(bool transparent) = 0; // true = TRANSPARENT, false = OPAQUE
    virtual int setTextAlign(int flags) = 0;
    virtual MixMode setMixMode(MixMode mode) = 0;

    // Clipping, in logical units; an empty optional clip is removed with clearClip.
    virtual void setClipRect(const Rect& r) = 0;
    virtual void clearClip() = 0;

    // Primitives.
    virtual void moveTo(Point p) = 0;
    virtual void lineTo(Point p) = 0;
    virtual void polyline(const std::vector<Point>& pts) = 0;
    virtual void polygon(const std::vector<Point>& pts) = 0;
    virtual void rectangle(const Rect& r) = 0;
    virtual void fillRect(const Rect& r, Color color) = 0;
    virtual void ellipse(const Rect& r) = 0;
    // Arc, pie: bounding rectangle plus two points whose rays from the centre fix start and end;
    // drawn counter-clockwise in device space, as GDI does.
    virtual void arc(const Rect& r, Point start, Point end) = 0;
    virtual void pie(const Rect& r, Point start, Point end) = 0;
    virtual void textOut(Point p, const std::string& utf8) = 0;
    // Extent of the text in the current font, in logical units.
    virtual Size textExtent(const std::string& utf8) = 0;

    // Rectangle with corners rounded by an ellipse of the given width and height. The default
    // draws it as a polygon; surfaces with a rounded rectangle of their own override it.
    virtual void roundRect(const Rect& r, Size corner);
    // True on a printer, where the drawing leaves out what only the screen shows.
    virtual bool isPrinting() const { return false; }
};

} // namespace platform
