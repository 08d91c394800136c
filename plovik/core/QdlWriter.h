#pragma once
// The QDL line drawing (".qdx"): a fixed 1826-byte header, drawing records converted from the
// records of a Windows metafile, and the trailer FF 00 FF FF.

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

namespace plovik {

inline constexpr std::size_t QdlHeaderSize = 1826;
// Fields of the header this program writes; the rest of the header is zero.
inline constexpr std::size_t QdlHeaderAppNameOffset = 0;
inline constexpr std::size_t QdlHeaderAppNameSize = 32;
inline constexpr std::size_t QdlHeaderSamplePathOffset = 32;
inline constexpr std::size_t QdlHeaderSamplePathSize = 128;
inline constexpr const char* QdlHeaderAppName = "Plovik Ver2.03";
inline constexpr const char* QdlHeaderSamplePath = "Plovik_TEMP.qdx";

// A metafile record of more words than this cannot become one QDL record.
inline constexpr int QdlMaxRecordWords = 1005;
// Points of one QDL polyline record.
inline constexpr int QdlMaxPolylinePoints = (QdlMaxRecordWords - 5) / 2;

// The header template copied to the start of every QDL file.
const std::vector<std::uint8_t>& QdlHeader();

// Turns metafile records into QDL records, keeping the metafile's mapping, pen, brush, font
// and text alignment as they are set by the records read so far.
class QdlWriter {
public:
    explicit QdlWriter(std::ostream& out) : m_out(out) {}

    // Writes the header, the records of the whole metafile and the trailer.
    void Convert(std::istream& in);

private:
    struct TableEntry {
        int index = -1; // -1: free
        int penStyle = 0;
        int widthIndex = 0;
        int penColour = 0;
    };

    bool ConvertRecord(int function, const std::vector<std::int16_t>& p);
    void CreateFont(const std::vector<std::int16_t>& p);
    void SelectObject(int index);
    void DeleteObject(int index);
    int ConvertX(double x) const;
    int ConvertY(double y) const;
    void Byte(int b);
    void Word(int v);
    void PointBytes(int x, int y);
    void StrokeHead(int fillCode, bool closed, int closedFlag);
    void WriteLine(int x1, int y1, int x2, int y2);
    void WritePoints(const std::vector<std::int16_t>& p, bool polygon);
    void WriteRectangle(const std::vector<std::int16_t>& p);
    void WriteEllipse(const std::vector<std::int16_t>& p);
    void WriteText(const std::vector<std::int16_t>& p);
    int FillCode() const;

    std::ostream& m_out;
    double m_originX = 0, m_originY = 0;
    double m_extentX = 6400, m_extentY = -4800;
    int m_currentX = 0, m_currentY = 0;
    int m_penStyle = 0, m_widthIndex = 0, m_penColour = 0;
    int m_brush = 0, m_brushColour = 0;
    int m_faceCode = 0, m_weightCode = 0, m_italicCode = 0;
    bool m_vertical = false;
    int m_fontHeight = 0, m_fontWidth = 0;
    double m_alignH = 0, m_alignV = 0;
    TableEntry m_table[10];
};

// Reads the metafile from in (18-byte header, then records) and writes the QDL file to out.
// Ends at the end record, at the end of the input or at a damaged record, always with the
// trailer. A polyline longer than one QDL record is written as several records that join.
void ConvertWmfToQdl(std::istream& in, std::ostream& out);
std::vector<std::uint8_t> ConvertWmfToQdl(const std::vector<std::uint8_t>& wmf);

} // namespace plovik
