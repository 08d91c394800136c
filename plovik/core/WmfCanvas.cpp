/*
 * Builds a 16-bit Windows metafile in memory. Each platform::Canvas drawing call appends records
 * to m_words through Record, which also tracks the largest record for the header. Pens, brushes
 * and fonts go through SelectNewObject, which uses the lowest free table slot and holds off
 * deleting the replaced object until the next creation or until Bytes. Bytes puts the nine-word
 * header in front and the end record behind, then emits the words little-endian; SaveTo writes
 * those bytes to a file. Coordinates and sizes pass through Word, which clamps them to 16 bits.
 */
#include "plovik/core/WmfCanvas.h"

#include "platform/core/CheckedFile.h"

#include <algorithm>
#include <cstdlib>

namespace plovik {

namespace {

// Record function numbers of the 16-bit metafile format.
constexpr std::uint16_t FnEof = 0x0000;
constexpr std::uint16_t FnSetBkColor = 0x0201;
constexpr std::uint16_t FnSetBkMode = 0x0102;
constexpr std::uint16_t FnSetRop2 = 0x0104;
constexpr std::uint16_t FnSetTextColor = 0x0209;
constexpr std::uint16_t FnSetTextAlign = 0x012E;
constexpr std::uint16_t FnSetWindowOrg = 0x020B;
constexpr std::uint16_t FnSetWindowExt = 0x020C;
constexpr std::uint16_t FnLineTo = 0x0213;
constexpr std::uint16_t FnMoveTo = 0x0214;
constexpr std::uint16_t FnSelectObject = 0x012D;
constexpr std::uint16_t FnDeleteObject = 0x01F0;
constexpr std::uint16_t FnCreatePen = 0x02FA;
constexpr std::uint16_t FnCreateBrush = 0x02FC;
constexpr std::uint16_t FnCreateFont = 0x02FB;
constexpr std::uint16_t FnPolygon = 0x0324;
constexpr std::uint16_t FnPolyline = 0x0325;
constexpr std::uint16_t FnRectangle = 0x041B;
constexpr std::uint16_t FnEllipse = 0x0418;
constexpr std::uint16_t FnArc = 0x0817;
constexpr std::uint16_t FnPie = 0x081A;
constexpr std::uint16_t FnTextOut = 0x0521;

// Nine words make the 18-byte header.
constexpr int HeaderWords = 9;
// Face field size, which leaves room for a terminating zero.
constexpr int FaceBytes = 32;
// Most text bytes textOut writes, the largest count a signed 16-bit field holds.
constexpr std::size_t MaxCount = 0x7FFF;
// Readers take a record's size from its low 16 bits; a points record stays below 65536 words.
constexpr std::size_t MaxRecordPoints = (0xFFFF - 4) / 2;

// Values in the file are 16-bit; anything wider would wrap to the opposite side.
std::uint16_t Word(int v) {
    // Clamping before the cast keeps the sign in two's complement: 40000 is written as 0x7FFF and
    // -1 as 0xFFFF.
    return std::uint16_t(std::int16_t(std::clamp(v, -32768, 32767)));
}

// A color takes two words, bits 0 to 15 first and bits 16 to 31 second.
std::uint16_t LowColor(platform::Color c) {
    return std::uint16_t(c & 0xFFFF);
}
std::uint16_t HighColor(platform::Color c) {
    return std::uint16_t((c >> 16) & 0xFFFF);
}

std::uint16_t Bytes2(int low, int high) {
    // Two bytes in one word, low byte first: Bytes2(1, 128) is 0x8001.
    return std::uint16_t((low & 0xFF) | ((high & 0xFF) << 8));
}

// Family and character set follow from the face the graph fonts use; a font without a face is
// the Shift-JIS font of the kanji texts.
int PitchAndFamily(const std::string& face) {
    if (face == "Helv")
        return 0x20; // Swiss
    if (face == "Tms Rmn")
        return 0x10; // Roman
    // Any other face, the empty one included, gets the Modern family.
    return 0x30;     // Modern
}

} // namespace

WmfCanvas::WmfCanvas() = default;

void WmfCanvas::Record(std::uint16_t function, const std::vector<std::uint16_t>& params) {
    // The size counts the record's three leading words plus its parameters, in words, and is
    // written low word first: a moveTo record is 3 + 2 = 5.
    const std::uint32_t size = std::uint32_t(3 + params.size());
    m_words.push_back(std::uint16_t(size & 0xFFFF));
    m_words.push_back(std::uint16_t(size >> 16));
    m_words.push_back(function);
    m_words.insert(m_words.end(), params.begin(), params.end());
    // The largest record size goes into the header's maximum record field.
    m_maxRecordWords = std::max(m_maxRecordWords, size);
}

void WmfCanvas::DeleteReplacedObjects() {
    // Each pending slot gets a delete record and becomes free for the next creation.
    for (int slot : m_replaced) {
        Record(FnDeleteObject, {std::uint16_t(slot)});
        m_slotUsed[slot] = false;
    }
    m_replaced.clear();
}

void WmfCanvas::SelectNewObject(ObjectKind kind, std::uint16_t createFunction,
                                const std::vector<std::uint16_t>& params) {
    // Deleting first lets the new object reuse a slot freed by an earlier replacement. It can
    // never take the slot of the object it replaces now, because that object is still selected at
    // this point.
    DeleteReplacedObjects();
    Record(createFunction, params);
    // The lowest free slot is used, and the table grows only when every slot is taken. Its size
    // becomes the object count in the header.
    const auto freeSlot = std::find(m_slotUsed.begin(), m_slotUsed.end(), false);
    const int slot = int(freeSlot - m_slotUsed.begin());
    if (freeSlot == m_slotUsed.end())
        m_slotUsed.push_back(true);
    else
        *freeSlot = true;
    Record(FnSelectObject, {std::uint16_t(slot)});
    // The replaced object is only queued, so it stays in the table until the next creation. With a
    // pen in slot 0 and a brush in slot 1, a new pen takes slot 2, and slot 0 is deleted only when
    // another object is made.
    if (m_selectedSlot[kind] >= 0)
        m_replaced.push_back(m_selectedSlot[kind]);
    m_selectedSlot[kind] = slot;
}

std::vector<std::uint8_t> WmfCanvas::Bytes() {
    DeleteReplacedObjects();
    std::vector<std::uint16_t> words;
    // The file size in words counts the header, the records and the three-word end record.
    const std::uint32_t fileWords = std::uint32_t(HeaderWords + m_words.size() + 3);
    words = {1, // memory metafile, as GDI writes files too
             HeaderWords,
             0x0300, // version
             std::uint16_t(fileWords & 0xFFFF),
             std::uint16_t(fileWords >> 16),
             std::uint16_t(m_slotUsed.size()),
             std::uint16_t(m_maxRecordWords & 0xFFFF),
             std::uint16_t(m_maxRecordWords >> 16),
             0};
    words.insert(words.end(), m_words.begin(), m_words.end());
    // End record: size 3 in two words, then function 0.
    words.insert(words.end(), {3, 0, FnEof});
    std::vector<std::uint8_t> bytes;
    bytes.reserve(words.size() * 2);
    // Each word is emitted low byte first.
    for (std::uint16_t w : words) {
        bytes.push_back(std::uint8_t(w & 0xFF));
        bytes.push_back(std::uint8_t(w >> 8));
    }
    return bytes;
}

bool WmfCanvas::SaveTo(const std::string& path) {
    // Bytes appends the delete records of pending objects to m_words and clears the queue, so a
    // later call does not repeat them.
    const std::vector<std::uint8_t> bytes = Bytes();
    // A failed export leaves the previous file whole.
    return platform::CheckedFile::writeAll(path,
                                           QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

void WmfCanvas::setWindowOrg(platform::Point org) {
    m_windowOrg = org;
    // Points are written y first, then x, the reverse of the record's logical order, as in the
    // other records here.
    Record(FnSetWindowOrg, {Word(org.y), Word(org.x)});
}

void WmfCanvas::setWindowExt(platform::Size ext) {
    m_windowExt = ext;
    Record(FnSetWindowExt, {Word(ext.cy), Word(ext.cx)});
}

platform::Pen WmfCanvas::setPen(const platform::Pen& pen) {
    const platform::Pen old = m_pen;
    // An equal object is skipped only once one of its kind is selected, so the first call always
    // creates an object, even when it equals the default.
    if (m_selectedSlot[PenObject] >= 0 && pen == m_pen)
        return old;
    m_pen = pen;
    SelectNewObject(PenObject, FnCreatePen,
                    {std::uint16_t(int(pen.style)), Word(pen.width), 0, LowColor(pen.color),
                     HighColor(pen.color)});
    return old;
}

platform::Brush WmfCanvas::setBrush(const platform::Brush& brush) {
    const platform::Brush old = m_brush;
    if (m_selectedSlot[BrushObject] >= 0 && brush == m_brush)
        return old;
    m_brush = brush;
    const std::uint16_t style = brush.hollow ? 1 : 0; // BS_NULL : BS_SOLID
    SelectNewObject(BrushObject, FnCreateBrush,
                    {style, LowColor(brush.color), HighColor(brush.color), 0});
    return old;
}

platform::Font WmfCanvas::setFont(const platform::Font& font) {
    const platform::Font old = m_font;
    if (m_selectedSlot[FontObject] >= 0 && font == m_font)
        return old;
    m_font = font;
    // A font with an empty face gets character set 128 and, through PitchAndFamily, the Modern
    // family.
    const bool shiftJis = font.face.empty();
    constexpr int TrueTypePrecision = 4;
    constexpr int ProofQuality = 2;
    std::vector<std::uint16_t> params = {
        Word(font.height),
        Word(font.width),
        Word(font.escapement),
        Word(font.escapement),
        Word(font.weight),
        Bytes2(font.italic ? 1 : 0, font.underline ? 1 : 0),
        Bytes2(0, shiftJis ? 128 : 0),
        Bytes2(TrueTypePrecision, 0),
        Bytes2(ProofQuality, PitchAndFamily(font.face)),
    };
    char face[FaceBytes] = {};
    // At most 31 bytes are copied, so the zeroed 32-byte field always ends with a zero byte.
    std::copy_n(font.face.begin(), std::min<std::size_t>(font.face.size(), FaceBytes - 1), face);
    // Face bytes go two per word, 16 words in all.
    for (int i = 0; i < FaceBytes; i += 2)
        params.push_back(Bytes2(face[i], face[i + 1]));
    SelectNewObject(FontObject, FnCreateFont, params);
    return old;
}

platform::Color WmfCanvas::setTextColor(platform::Color color) {
    const platform::Color old = m_textColor;
    m_textColor = color;
    // Colors, background mode, alignment and mix mode are recorded on every call, even when
    // unchanged, unlike pens, brushes and fonts.
    Record(FnSetTextColor, {LowColor(color), HighColor(color)});
    return old;
}

platform::Color WmfCanvas::setBkColor(platform::Color color) {
    const platform::Color old = m_bkColor;
    m_bkColor = color;
    Record(FnSetBkColor, {LowColor(color), HighColor(color)});
    return old;
}

bool WmfCanvas::setBkTransparent(bool transparent) {
    const bool old = m_transparent;
    m_transparent = transparent;
    Record(FnSetBkMode, {std::uint16_t(transparent ? 1 : 2), 0});
    return old;
}

int WmfCanvas::setTextAlign(int flags) {
    const int old = m_textAlign;
    m_textAlign = flags;
    Record(FnSetTextAlign, {std::uint16_t(flags), 0});
    return old;
}

platform::MixMode WmfCanvas::setMixMode(platform::MixMode mode) {
    const platform::MixMode old = m_mix;
    m_mix = mode;
    // 7 and 10 are the ROP2 codes for the XOR and NOT XOR pens; any other mode copies.
    std::uint16_t rop = 13; // R2_COPYPEN
    if (mode == platform::MixMode::XorPen)
        rop = 7;
    else if (mode == platform::MixMode::NotXorPen)
        rop = 10;
    Record(FnSetRop2, {rop, 0});
    return old;
}

void WmfCanvas::moveTo(platform::Point p) {
    Record(FnMoveTo, {Word(p.y), Word(p.x)});
}

void WmfCanvas::lineTo(platform::Point p) {
    Record(FnLineTo, {Word(p.y), Word(p.x)});
}

void WmfCanvas::PointsRecord(std::uint16_t function, const std::vector<platform::Point>& pts) {
    // At most MaxRecordPoints points go into one record: the count word first, then x before y for
    // each point.
    const std::size_t n = std::min(pts.size(), MaxRecordPoints);
    std::vector<std::uint16_t> params;
    params.reserve(1 + 2 * n);
    params.push_back(std::uint16_t(n));
    for (std::size_t i = 0; i < n; ++i) {
        params.push_back(Word(pts[i].x));
        params.push_back(Word(pts[i].y));
    }
    Record(function, params);
}

void WmfCanvas::polyline(const std::vector<platform::Point>& pts) {
    if (pts.size() <= MaxRecordPoints) {
        PointsRecord(FnPolyline, pts);
        return;
    }
    // Pieces of a very long polyline share their joining point.
    for (std::size_t start = 0; start + 1 < pts.size(); start += MaxRecordPoints - 1) {
        const std::size_t end = std::min(pts.size(), start + MaxRecordPoints);
        PointsRecord(FnPolyline, std::vector<platform::Point>(pts.begin() + std::ptrdiff_t(start),
                                                              pts.begin() + std::ptrdiff_t(end)));
    }
}

void WmfCanvas::polygon(const std::vector<platform::Point>& pts) {
    PointsRecord(FnPolygon, pts);
}

void WmfCanvas::RectRecord(std::uint16_t function, const platform::Rect& r) {
    // Rectangle edges are written in reverse order, bottom first.
    Record(function, {Word(r.bottom), Word(r.right), Word(r.top), Word(r.left)});
}

void WmfCanvas::rectangle(const platform::Rect& r) {
    RectRecord(FnRectangle, r);
}

void WmfCanvas::ellipse(const platform::Rect& r) {
    RectRecord(FnEllipse, r);
}

void WmfCanvas::fillRect(const platform::Rect& r, platform::Color color) {
    // A null pen and a solid brush in the fill color draw the rectangle, then the previous pen and
    // brush are selected again. Each of these changes creates an object when it differs from the
    // current one.
    const platform::Pen oldPen = setPen({platform::PenStyle::Null, 0, color});
    const platform::Brush oldBrush = setBrush({false, color});
    rectangle(r);
    setPen(oldPen);
    setBrush(oldBrush);
}

void WmfCanvas::ArcRecord(std::uint16_t function, const platform::Rect& r, platform::Point start,
                          platform::Point end) {
    // Parameters go in reverse order: end point, start point, then the bounding rectangle from
    // bottom to left.
    Record(function, {Word(end.y), Word(end.x), Word(start.y), Word(start.x), Word(r.bottom),
                      Word(r.right), Word(r.top), Word(r.left)});
}

void WmfCanvas::arc(const platform::Rect& r, platform::Point start, platform::Point end) {
    ArcRecord(FnArc, r, start, end);
}

void WmfCanvas::pie(const platform::Rect& r, platform::Point start, platform::Point end) {
    ArcRecord(FnPie, r, start, end);
}

void WmfCanvas::textOut(platform::Point p, const std::string& utf8) {
    // The byte count is bounded by MaxCount. Bytes go two per word, with a zero pad when the count
    // is odd, followed by y and x.
    const std::size_t n = std::min(utf8.size(), MaxCount);
    std::vector<std::uint16_t> params;
    params.push_back(std::uint16_t(n));
    for (std::size_t i = 0; i < n; i += 2)
        params.push_back(Bytes2(utf8[i], i + 1 < n ? utf8[i + 1] : 0));
    params.push_back(Word(p.y));
    params.push_back(Word(p.x));
    Record(FnTextOut, params);
}

platform::Size WmfCanvas::textExtent(const std::string& utf8) {
    // No device measures the text; the font's character width, or half its height, per
    // character is the estimate.
    int chars = 0;
    // Only bytes that are not UTF-8 continuation bytes are counted, so each character counts once:
    // "aé" has three bytes and counts 2.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++chars;
    const int height = std::abs(m_font.height);
    // With height -16 and width 0, each character is 8 wide, so "abc" measures 24 by 16.
    const int perChar = m_font.width != 0 ? std::abs(m_font.width) : height / 2;
    return {chars * perChar, height};
}

} // namespace plovik
