/*
 * Converts a Windows metafile into a QDL line drawing. Convert writes the fixed header, skips the
 * metafile's 18-byte header, splits each record into its function and signed 16-bit parameters and
 * hands them to ConvertRecord. Mapping, pen, brush, font and alignment records only change the
 * writer's members. Later drawing records read those members as they emit bytes through Byte and
 * Word, so a setting affects only the drawing after it. The trailer is written however the loop
 * ends.
 */
#include "plovik/core/QdlWriter.h"

#include "plovik/core/GraphPage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace plovik {

namespace {

constexpr int MetafileHeaderBytes = 18;

constexpr std::uint8_t DashPatterns[7][2] = {{0xFF, 0xFF}, {0x55, 0x55}, {0xCC, 0xCC}, {0x3C, 0xFF},
                                             {0x00, 0xFF}, {0x11, 0x11}, {0xF0, 0xFF}};
constexpr int WidthCodes[8] = {1, 6, 12, 24, 36, 48, 60, 72};

const std::uint8_t Trailer[4] = {0xFF, 0x00, 0xFF, 0xFF};

// True only when all n bytes arrived; a short read at the end of input makes the caller stop.
bool ReadBytes(std::istream& in, void* to, std::size_t n) {
    in.read(static_cast<char*>(to), std::streamsize(n));
    return std::size_t(in.gcount()) == n;
}

void PutField(std::vector<std::uint8_t>& header, std::size_t offset, std::size_t size,
              const char* text) {
    // At most size - 1 bytes are copied, so each field keeps a closing zero from the zero-filled
    // header; the 14-character name fills 14 of its 32 bytes.
    const std::size_t n = std::min(std::strlen(text), size - 1);
    std::copy_n(text, n, header.begin() + std::ptrdiff_t(offset));
}

// Parameter k of a record, numbered from 1 as the records list them; 0 when the record is short.
int Param(const std::vector<std::int16_t>& params, std::size_t k) {
    return k >= 1 && k <= params.size() ? params[k - 1] : 0;
}

} // namespace

const std::vector<std::uint8_t>& QdlHeader() {
    static const std::vector<std::uint8_t> header = [] {
        std::vector<std::uint8_t> h(QdlHeaderSize, 0);
        PutField(h, QdlHeaderAppNameOffset, QdlHeaderAppNameSize, QdlHeaderAppName);
        PutField(h, QdlHeaderSamplePathOffset, QdlHeaderSamplePathSize, QdlHeaderSamplePath);
        return h;
    }();
    return header;
}

void QdlWriter::Convert(std::istream& in) {
    const std::vector<std::uint8_t>& header = QdlHeader();
    m_out.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    char skipped[MetafileHeaderBytes];
    // With fewer than 18 bytes of input no record is read, and the output is the header followed
    // straight by the trailer.
    if (ReadBytes(in, skipped, sizeof skipped)) {
        for (;;) {
            std::uint8_t head[6];
            if (!ReadBytes(in, head, sizeof head))
                break;
            // Sizes count 16-bit words including the three-word head, so a record of size 5
            // carries two parameters; both values are read low byte first.
            const int size = head[0] | (head[1] << 8);
            const int function = head[4] | (head[5] << 8);
            // A size below the record's own three words cannot be stepped over.
            if (size < 3 || function == 0)
                break;
            std::vector<std::uint8_t> raw(std::size_t(size - 3) * 2);
            if (!ReadBytes(in, raw.data(), raw.size()))
                break;
            std::vector<std::int16_t> params(std::size_t(size - 3));
            for (std::size_t i = 0; i < params.size(); ++i)
                params[i] = std::int16_t(raw[2 * i] | (raw[2 * i + 1] << 8));
            if (!ConvertRecord(function, params))
                break;
        }
    }
    m_out.write(reinterpret_cast<const char*>(Trailer), sizeof Trailer);
}

bool QdlWriter::ConvertRecord(int function, const std::vector<std::int16_t>& params) {
    const auto p = [&params](std::size_t k) { return Param(params, k); };
    // With three head words, a record of more than 1005 words has more than 1002 parameters.
    const bool overLong = int(params.size()) + 3 > QdlMaxRecordWords;
    // An over-long record other than a polyline has no QDL form; it is left out and the
    // drawing goes on.
    if (overLong && function != 0x0325)
        return true;
    switch (function) {
    // Parameters come in reverse: p(1) is the Y value and p(2) the X value, here and in the next
    // three cases.
    case 0x020B:
        m_originX = p(2);
        m_originY = p(1);
        break;
    case 0x020C:
        m_extentX = p(2);
        m_extentY = p(1);
        break;
    case 0x0214:
        m_currentX = ConvertX(p(2));
        m_currentY = ConvertY(p(1));
        break;
    case 0x0213: {
        const int x = ConvertX(p(2));
        const int y = ConvertY(p(1));
        // Draws from the current point and then makes the end point current, so consecutive line
        // records chain into one path.
        WriteLine(m_currentX, m_currentY, x, y);
        m_currentX = x;
        m_currentY = y;
        break;
    }
    case 0x02FA:
        m_penStyle = p(1);
        // A pen width of 16 gives index 2; the colour is reduced to zero or not zero.
        m_widthIndex = p(2) / 8;
        m_penColour = p(4) != 0 ? 1 : 0;
        break;
    case 0x02FC:
        m_brush = 1;
        m_brushColour = p(3) != 0 ? 1 : 0;
        break;
    case 0x02FB:
        CreateFont(params);
        break;
    case 0x012E: {
        // Only the low byte counts: with 4 set the horizontal share is 0.5, with only 2 set 1.0,
        // else 0; with 8 set the vertical share is 0, else 1.0, so 6 gives 0.5 and 1.0.
        const int f = p(1) & 0xFF;
        m_alignH = 0;
        if (f & 6)
            m_alignH = (f & 4) ? 0.5 : 1.0;
        m_alignV = (f & 8) ? 0 : 1.0;
        break;
    }
    case 0x012D:
        SelectObject(p(1));
        break;
    case 0x01F0:
        DeleteObject(p(1));
        break;
    case 0x0324:
        // Polygons always fit in one QDL record here, since records over 1002 parameters were
        // skipped above and 1002 parameters give at most 500 points.
        WritePoints(params, true);
        break;
    case 0x0325:
        WritePoints(params, false);
        break;
    case 0x041B:
        WriteRectangle(params);
        break;
    case 0x0418:
        WriteEllipse(params);
        break;
    case 0x0521:
        WriteText(params);
        break;
    default:
        break;
    }
    return true;
}

void QdlWriter::CreateFont(const std::vector<std::int16_t>& params) {
    const auto p = [&params](std::size_t k) { return Param(params, k); };
    // The face name starts with parameter 10.
    const int first = p(10) & 0xFF;
    // A face starting with any other letter keeps the previous face code.
    if (first == 'T')
        m_faceCode = 0;
    else if (first == 'H')
        m_faceCode = 2;
    else if (first == 'C')
        m_faceCode = 3;
    // Integer division: weight 400 gives 0, 700 gives 1.
    m_weightCode = (p(5) - 400) / 300;
    m_italicCode = 2 * (p(6) & 0xFF);
    // An escapement of at least 900 in size, such as 900 or -900, marks the text vertical.
    m_vertical = p(3) / 900 != 0;
    // A height of -21 gives 16 before ToPageCoord.
    m_fontHeight = ToPageCoord(std::abs(p(1)) * 0.7619047619047619);
    m_fontWidth = p(2);
}

void QdlWriter::SelectObject(int index) {
    for (const TableEntry& e : m_table) {
        if (e.index == index) {
            m_penStyle = e.penStyle;
            m_widthIndex = e.widthIndex;
            m_penColour = e.penColour;
            return;
        }
    }
    // An unknown index stores the current pen at the front after shifting the ten entries down,
    // which drops the last one.
    std::move_backward(std::begin(m_table), std::end(m_table) - 1, std::end(m_table));
    m_table[0] = {index, m_penStyle, m_widthIndex, m_penColour};
}

void QdlWriter::DeleteObject(int index) {
    // Every entry with that index is freed, and the brush flag is cleared whatever object is
    // deleted.
    for (TableEntry& e : m_table)
        if (e.index == index)
            e = TableEntry{};
    m_brush = 0;
}

int QdlWriter::ConvertX(double x) const {
    // Maps the metafile window onto the page: x = origin gives 288, and x = origin + extent gives
    // 5184 + 288 = 5472, before ToPageCoord.
    return ToPageCoord((x - m_originX) * 720 * 7.2 / m_extentX + 288);
}

int QdlWriter::ConvertY(double y) const {
    // With the start extent of -4800, y = origin + 4800 gives -2880 + 288 = -2592, so Y runs the
    // other way.
    return ToPageCoord((y - m_originY) * 400 * 7.2 / m_extentY + 288);
}

void QdlWriter::Byte(int b) {
    m_out.put(char(std::uint8_t(b & 0xFF)));
}

void QdlWriter::Word(int v) {
    Byte(v);
    Byte(v >> 8);
}

void QdlWriter::PointBytes(int x, int y) {
    Byte(0);
    Word(x);
    Word(y);
}

int QdlWriter::FillCode() const {
    // 7 only for a made brush whose colour parameter was not zero; otherwise 0.
    return m_brush == 1 && m_brushColour == 1 ? 7 : 0;
}

// The 24 bytes that open the line, polyline, polygon and rectangle records.
void QdlWriter::StrokeHead(int fillCode, bool closed, int closedFlag) {
    // Out-of-range styles and width indexes are clamped so neither table is read past its end;
    // style 9 uses row 6.
    const int style = std::clamp(m_penStyle, 0, 6);
    Byte(0x01);
    Byte(DashPatterns[style][0]);
    Byte(DashPatterns[style][1]);
    Byte(m_penColour == 0 ? 8 : 5);
    Byte(fillCode);
    Byte(0xFF);
    Byte(WidthCodes[std::clamp(m_widthIndex, 0, 7)]);
    Byte(0x80);
    Byte(closed ? 0x01 : 0x00);
    Byte(0x00);
    Byte(closedFlag);
    for (int b : {0x77, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00})
        Byte(b);
}

void QdlWriter::WriteLine(int x1, int y1, int x2, int y2) {
    StrokeHead(0, false, 0);
    PointBytes(x1, y1);
    PointBytes(x2, y2);
    Byte(0xFF);
}

void QdlWriter::WritePoints(const std::vector<std::int16_t>& params, bool polygon) {
    // The first parameter is the point count, followed by X and Y pairs; the count is cut to the
    // pairs present, so a count of 10 with 7 parameters gives 3 points.
    const std::size_t available = params.empty() ? 0 : (params.size() - 1) / 2;
    const std::size_t n =
        std::min<std::size_t>(std::max<int>(params.empty() ? 0 : params[0], 0), available);
    auto pointAt = [&params](std::size_t i) {
        return std::pair{int(params[1 + 2 * i]), int(params[2 + 2 * i])};
    };
    const std::size_t limit = QdlMaxPolylinePoints;
    std::size_t start = 0;
    // Even with no points, one record of head and end byte is written.
    do {
        // Pieces of a long polyline share their joining point, so the line stays unbroken.
        const std::size_t end = std::min(n, start + limit);
        StrokeHead(FillCode(), polygon, polygon ? m_brush : 0);
        for (std::size_t i = start; i < end; ++i) {
            const auto [x, y] = pointAt(i);
            PointBytes(ConvertX(x), ConvertY(y));
        }
        Byte(0xFF);
        if (polygon || end >= n)
            break;
        // Example: 1200 points give records of points 0-499, 499-998 and 998-1199.
        start = end - 1;
    } while (true);
}

void QdlWriter::WriteRectangle(const std::vector<std::int16_t>& params) {
    const auto p = [&params](std::size_t k) { return Param(params, k); };
    const int left = ConvertX(p(4)), top = ConvertY(p(3));
    const int right = ConvertX(p(2)), bottom = ConvertY(p(1));
    // The corners go right-top, left-top, left-bottom, right-bottom, taken from parameters listed
    // as bottom, right, top, left.
    StrokeHead(FillCode(), true, m_brush);
    PointBytes(right, top);
    PointBytes(left, top);
    PointBytes(left, bottom);
    PointBytes(right, bottom);
    Byte(0xFF);
}

void QdlWriter::WriteEllipse(const std::vector<std::int16_t>& params) {
    const auto p = [&params](std::size_t k) { return Param(params, k); };
    const int left = ConvertX(p(4)), top = ConvertY(p(3));
    const int right = ConvertX(p(2)), bottom = ConvertY(p(1));
    // The centre is the midpoint of the converted corners; only it, the top and the right edge are
    // written.
    const int cx = ToPageCoord((left + right) * 0.5);
    const int cy = ToPageCoord((top + bottom) * 0.5);
    Byte(0x02);
    for (int v : {cx, cy, cx, top, right, cy, right, cy, right, cy})
        Word(v);
    for (int b : {0x01, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x08})
        Byte(b);
    Byte(FillCode());
    Byte(0xFF);
    Byte(WidthCodes[std::clamp(m_widthIndex, 0, 7)]);
    Byte(0x80);
    Byte(0x01);
    Byte(m_brush);
    Byte(0xF6);
}

void QdlWriter::WriteText(const std::vector<std::int16_t>& params) {
    if (params.empty())
        return;
    // The first parameter is the byte count; the text follows at two bytes per word, low byte
    // first, then Y and X, so a count of 5 needs 6 parameters, with Y at index 4 and X at index 5.
    const int count = std::max<int>(params[0], 0);
    const std::size_t words = (std::size_t(count) + 1) / 2;
    if (params.size() < 1 + words + 2)
        return;
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::uint16_t w = std::uint16_t(params[1 + std::size_t(i) / 2]);
        text.push_back(char(i % 2 == 0 ? (w & 0xFF) : (w >> 8)));
    }
    const int y = params[1 + words];
    const int x = params[2 + words];
    // Texts of the graph are far shorter; a longer one keeps its first 255 bytes.
    if (text.size() > 255)
        text.resize(255);
    const double n = double(count);
    int qx, qy;
    if (!m_vertical) {
        // The start is pulled back by the aligned share of the text's width: 4 characters of width
        // 10 with share 0.5 move it by 20.
        const float shifted = float(x) - float(n * m_alignH * m_fontWidth);
        qx = ConvertX(shifted);
        qy = ConvertY(y - m_fontHeight * m_alignV * 1.2);
    } else {
        qx = ConvertX(x - (1 - m_alignV) * m_fontHeight);
        qy = ConvertY(y - n * m_alignH * m_fontWidth);
    }
    Byte(0x04);
    for (int i = 0; i < 8; ++i)
        Byte(0x00);
    Byte(0xFF);
    Byte(m_weightCode);
    Byte(m_vertical ? 0xD4 : 0x00);
    Byte(m_italicCode);
    Byte(m_faceCode);
    Byte(0xFF);
    Byte(m_vertical ? 0xEE : 0x00);
    for (int b : {0x12, 0x00, 0x30, 0x00})
        Byte(b);
    Word(m_fontHeight);
    Byte(0x00);
    Byte(0x00);
    for (int i = 0; i < 3; ++i) {
        Word(qx);
        Word(qy);
    }
    Byte(0x00);
    for (char c : text) {
        Byte(c);
        Byte(0x01);
    }
    for (int b : {0xFF, 0xFF, 0x00, 0x00})
        Byte(b);
}

void ConvertWmfToQdl(std::istream& in, std::ostream& out) {
    QdlWriter(out).Convert(in);
}

std::vector<std::uint8_t> ConvertWmfToQdl(const std::vector<std::uint8_t>& wmf) {
    // The byte overload runs the same conversion through string streams.
    std::istringstream in(std::string(wmf.begin(), wmf.end()));
    std::ostringstream out;
    ConvertWmfToQdl(in, out);
    const std::string s = out.str();
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

} // namespace plovik
