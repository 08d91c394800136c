/*
 * Records each drawing call as an Op that copies the whole current state and the mapping, so a
 * caller can check what was drawn and with which pen, brush, font and mix. describe and dump turn
 * the record into one text line per call. textExtent answers from a fixed-width model instead of
 * real fonts.
 */
#include "platform/core/RecordingCanvas.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

std::vector<int> rectArgs(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

std::vector<int> pointArgs(const std::vector<Point>& pts) {
    std::vector<int> args;
    args.reserve(pts.size() * 2);
    for (const Point& p : pts) {
        args.push_back(p.x);
        args.push_back(p.y);
    }
    return args;
}

std::string colorText(Color c) {
    // The seven characters of "#rrggbb" and the terminating NUL fill the buffer exactly.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", redOf(c), greenOf(c), blueOf(c));
    return buf;
}

const char* styleText(PenStyle s) {
    switch (s) {
    case PenStyle::Solid:
        return "solid";
    case PenStyle::Dash:
        return "dash";
    case PenStyle::Dot:
        return "dot";
    case PenStyle::DashDot:
        return "dashdot";
    case PenStyle::DashDotDot:
        return "dashdotdot";
    case PenStyle::Null:
        return "null";
    }
    return "?";
}

const char* mixText(MixMode m) {
    switch (m) {
    case MixMode::CopyPen:
        return "copy";
    case MixMode::XorPen:
        return "xor";
    case MixMode::NotXorPen:
        return "notxor";
    }
    return "?";
}

size_t codePoints(const std::string& utf8) {
    size_t n = 0;
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so each code point counts
    // once.
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

bool strokes(const std::string& kind) {
    // Each kind but these two is described with its pen; describe returns before this for the clip
    // kinds.
    return kind != "fillRect" && kind != "textOut";
}

bool fills(const std::string& kind) {
    return kind == "polygon" || kind == "rectangle" || kind == "ellipse" || kind == "pie" ||
           kind == "roundRect";
}

} // namespace

void RecordingCanvas::record(std::string kind, std::vector<int> args, std::string text) {
    // Starting from a copy of m_state stamps each op with the pen, brush, font, colours, alignment
    // and mix in force at the call.
    Op op = m_state;
    op.kind = std::move(kind);
    op.args = std::move(args);
    op.text = std::move(text);
    op.mapping = m_mapping;
    m_ops.push_back(std::move(op));
}

std::vector<RecordingCanvas::Op> RecordingCanvas::opsOfKind(const std::string& kind) const {
    // Returns copies, in recording order.
    std::vector<Op> found;
    for (const Op& op : m_ops) {
        if (op.kind == kind)
            found.push_back(op);
    }
    return found;
}

std::string RecordingCanvas::describe(const Op& op) {
    std::string line = op.kind;
    for (int a : op.args)
        line += " " + std::to_string(a);
    // Clip ops show only their rectangle, or nothing at all for noclip.
    if (op.kind == "clip" || op.kind == "noclip")
        return line;
    if (op.kind == "textOut") {
        line += " \"" + op.text + "\" font=" + std::to_string(op.font.height) + "," +
                std::to_string(op.font.weight) + "," + std::to_string(op.font.escapement) + "," +
                op.font.face + " color=" + colorText(op.textColor) +
                " align=" + std::to_string(op.textAlign) +
                " bk=" + (op.bkTransparent ? "transparent" : colorText(op.bkColor));
    }
    if (strokes(op.kind)) {
        line += std::string(" pen=") + styleText(op.pen.style) + "," +
                std::to_string(op.pen.width) + "," + colorText(op.pen.color);
    }
    if (fills(op.kind))
        line += " brush=" + (op.brush.hollow ? std::string("hollow") : colorText(op.brush.color));
    // fillRect shows the colour it was given, which is kept in its brush, and shows no mix.
    if (op.kind == "fillRect")
        line += " color=" + colorText(op.brush.color);
    else
        line += std::string(" mix=") + mixText(op.mix);
    return line;
}

std::string RecordingCanvas::dump() const {
    std::string out;
    for (const Op& op : m_ops)
        out += describe(op) + "\n";
    return out;
}

void RecordingCanvas::setClipRect(const Rect& r) {
    record("clip", rectArgs(r));
}

void RecordingCanvas::clearClip() {
    record("noclip", {});
}

void RecordingCanvas::lineTo(Point p) {
    // The segment runs from the current position, which then moves to p.
    record("lineTo", {m_position.x, m_position.y, p.x, p.y});
    m_position = p;
}

void RecordingCanvas::polyline(const std::vector<Point>& pts) {
    // The points are stored flat, as x, y pairs.
    record("polyline", pointArgs(pts));
}

void RecordingCanvas::polygon(const std::vector<Point>& pts) {
    record("polygon", pointArgs(pts));
}

void RecordingCanvas::rectangle(const Rect& r) {
    record("rectangle", rectArgs(r));
}

void RecordingCanvas::fillRect(const Rect& r, Color color) {
    record("fillRect", rectArgs(r));
    // This overwrites the brush copied from the state, so describe can show the fill colour.
    m_ops.back().brush = Brush{false, color};
}

void RecordingCanvas::ellipse(const Rect& r) {
    record("ellipse", rectArgs(r));
}

void RecordingCanvas::arc(const Rect& r, Point start, Point end) {
    auto args = rectArgs(r);
    args.insert(args.end(), {start.x, start.y, end.x, end.y});
    record("arc", std::move(args));
}

void RecordingCanvas::pie(const Rect& r, Point start, Point end) {
    auto args = rectArgs(r);
    args.insert(args.end(), {start.x, start.y, end.x, end.y});
    record("pie", std::move(args));
}

void RecordingCanvas::roundRect(const Rect& r, Size corner) {
    auto args = rectArgs(r);
    args.insert(args.end(), {corner.cx, corner.cy});
    record("roundRect", std::move(args));
}

void RecordingCanvas::textOut(Point p, const std::string& utf8) {
    record("textOut", {p.x, p.y}, utf8);
}

Size RecordingCanvas::textExtent(const std::string& utf8) {
    // Example: font height 16 and width 0 give characters (16 * 3 + 2) / 5 = 10 wide, so "abc"
    // measures 30 by 16. A height of 0 counts as 16, and negative sizes count by their absolute
    // value.
    const int height = m_state.font.height == 0 ? 16 : std::abs(m_state.font.height);
    const int charWidth =
        m_state.font.width != 0 ? std::abs(m_state.font.width) : (height * 3 + 2) / 5;
    return {int(codePoints(utf8)) * charWidth, height};
}

} // namespace platform
