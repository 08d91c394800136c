#pragma once
// Drawing surface for tests: records every primitive with the state it was drawn with.
//
// State setters and moveTo are not recorded themselves; their effect shows in the ops that
// follow (a lineTo records its start and end). Clip changes are recorded as "clip" and
// "noclip". Text extents are deterministic: the height is |font height| (16 when the height
// is 0), each UTF-8 code point is font width wide, or 3/5 of the height rounded when the font
// width is 0.

#include "platform/core/Canvas.h"
#include "platform/core/Mapping.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {

class RecordingCanvas : public Canvas {
public:
    struct Op {
        std::string kind; // lineTo, polyline, polygon, rectangle, fillRect, ellipse, arc, pie,
                          // roundRect, textOut, clip, noclip
        std::vector<int> args;
        std::string text;
        Pen pen;
        Brush brush; // fillRect: its colour, as a solid brush
        Font font;
        Color textColor = 0;
        Color bkColor = rgb(255, 255, 255);
        bool bkTransparent = false;
        int textAlign = 0;
        MixMode mix = MixMode::CopyPen;
        Mapping mapping;
    };

    explicit RecordingCanvas(bool printing = false) : m_printing(printing) {}

    const std::vector<Op>& ops() const { return m_ops; }
    std::vector<Op> opsOfKind(const std::string& kind) const;
    void clear() { m_ops.clear(); }
    // One line per op: the kind, its numbers, the text in quotes, then the state that matters
    // for the kind, e.g.
    //   lineTo 0 0 10 0 pen=solid,2,#ff0000 mix=copy
    //   rectangle 0 0 10 10 pen=dot,0,#000000 brush=hollow mix=notxor
    //   textOut 5 5 "abc" font=-12,400,0,Arial color=#000000 align=0 bk=transparent
    std::string dump() const;
    static std::string describe(const Op& op);

    void setWindowOrg(Point org) override { m_mapping.setWindowOrg(org); }
    void setWindowExt(Size ext) override { m_mapping.setWindowExt(ext); }
    void setViewportOrg(Point org) override { m_mapping.setViewportOrg(org); }
    void setViewportExt(Size ext) override { m_mapping.setViewportExt(ext); }
    Point windowOrg() const override { return m_mapping.windowOrg(); }
    Size windowExt() const override { return m_mapping.windowExt(); }
    Point viewportOrg() const override { return m_mapping.viewportOrg(); }
    Size viewportExt() const override { return m_mapping.viewportExt(); }

    Pen setPen(const Pen& pen) override { return std::exchange(m_state.pen, pen); }
    Brush setBrush(const Brush& brush) override { return std::exchange(m_state.brush, brush); }
    Font setFont(const Font& font) override { return std::exchange(m_state.font, font); }
    Color setTextColor(Color color) override { return std::exchange(m_state.textColor, color); }
    Color setBkColor(Color color) override { return std::exchange(m_state.bkColor, color); }
    bool setBkTransparent(bool transparent) override {
        return std::exchange(m_state.bkTransparent, transparent);
    }
    int setTextAlign(int flags) override { return std::exchange(m_state.textAlign, flags); }
    MixMode setMixMode(MixMode mode) override { return std::exchange(m_state.mix, mode); }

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

    Point currentPosition() const { return m_position; }

private:
    void record(std::string kind, std::vector<int> args, std::string text = {});

    bool m_printing;
    Op m_state;
    Mapping m_mapping;
    Point m_position;
    std::vector<Op> m_ops;
};

} // namespace platform
