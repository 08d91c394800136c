// The metafile writer and the QDL converter, byte by byte on a tiny drawing; the metafile of a
// whole graph judged by libwmf's wmf2svg where it is installed.

#include "tests/plovik/PlovikPlotSupport.h"

#include "plovik/core/Annotations.h"
#include "plovik/core/GraphExport.h"
#include "plovik/core/QdlWriter.h"
#include "plovik/core/WmfCanvas.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace plovik;
using namespace plovik::test;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Parses space-separated hex byte texts from all parts in order; a token wider than two digits
// keeps only its low byte after the uint8_t cast, and a non-hex token throws from stoul.
Bytes Hex(std::initializer_list<const char*> parts) {
    Bytes out;
    for (const char* part : parts) {
        std::istringstream in(part);
        std::string byte;
        while (in >> byte)
            out.push_back(std::uint8_t(std::stoul(byte, nullptr, 16)));
    }
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Turns bytes into "XX " text so a failed comparison prints both byte runs side by side; buf holds
// two digits, a space and the terminator.
std::string ToHex(const Bytes& b) {
    std::string s;
    char buf[4];
    for (std::uint8_t v : b) {
        std::snprintf(buf, sizeof buf, "%02X ", v);
        s += buf;
    }
    return s;
}

// A red standard-width line, a white filled rectangle and a centred text on the graph page.
Bytes TinyMetafile() {
    WmfCanvas wmf;
    wmf.setWindowExt({6400, -4800});
    wmf.setWindowOrg({-1408, 3736});
    wmf.setPen({platform::PenStyle::Solid, 8, 0x0000FF});
    wmf.moveTo({0, 0});
    wmf.lineTo({100, 200});
    wmf.setBrush({false, 0xFFFFFF});
    wmf.rectangle({10, 50, 30, 20});
    // Setting the thin pen replaces the red one, which the expected bytes show deleted once its
    // successor is selected.
    wmf.setPen({platform::PenStyle::Solid, 0, 0});
    platform::Font font;
    font.height = -165;
    font.width = 66;
    font.face = "Helv";
    wmf.setFont(font);
    wmf.setTextAlign(platform::TextAlign::Bottom | platform::TextAlign::Center);
    wmf.textOut({10, 20}, "Ab");
    return wmf.Bytes();
}

Bytes QdlRecordsOf(const Bytes& qdl) {
    EXPECT_GE(qdl.size(), QdlHeaderSize + 4);
    return Bytes(qdl.begin() + QdlHeaderSize, qdl.end());
}

const Bytes Trailer = Hex({"FF 00 FF FF"});

} // namespace

TEST(PlovikWmf, TinyDrawingBytes) {
    const Bytes expected = Hex({
        "01 00 09 00 00 03 7A 00 00 00 03 00 1C 00 00 00 00 00", // header: 122 words, 3 objects
        "05 00 00 00 0C 02 40 ED 00 19",                         // window extent
        "05 00 00 00 0B 02 98 0E 80 FA",                         // window origin
        "08 00 00 00 FA 02 00 00 08 00 00 00 FF 00 00 00",       // pen in slot 0
        "04 00 00 00 2D 01 00 00",
        "05 00 00 00 14 02 00 00 00 00",             // move to
        "05 00 00 00 13 02 C8 00 64 00",             // line to
        "07 00 00 00 FC 02 00 00 FF FF FF 00 00 00", // brush in slot 1
        "04 00 00 00 2D 01 01 00",
        "07 00 00 00 1B 04 14 00 1E 00 32 00 0A 00",       // rectangle
        "08 00 00 00 FA 02 00 00 00 00 00 00 00 00 00 00", // thin pen in slot 2
        "04 00 00 00 2D 01 02 00",
        "04 00 00 00 F0 01 00 00", // the red pen deleted
        "1C 00 00 00 FB 02 5B FF 42 00 00 00 00 00 90 01 00 00 00 00 04 00 02 20",
        "48 65 6C 76 00 00 00 00 00 00 00 00 00 00 00 00", // "Helv", font in slot 0
        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
        "04 00 00 00 2D 01 00 00",
        "05 00 00 00 2E 01 0E 00 00 00",             // bottom centre
        "07 00 00 00 21 05 02 00 41 62 14 00 0A 00", // text out
        "03 00 00 00 00 00",                         // end
    });
    const Bytes got = TinyMetafile();
    // Comparing hex text rather than vectors makes a mismatch readable byte by byte.
    EXPECT_EQ(ToHex(got), ToHex(expected));
}

TEST(PlovikWmf, ObjectsReplacedAreDeletedBeforeTheNextIsMade) {
    WmfCanvas wmf;
    wmf.setPen({platform::PenStyle::Dash, 0, 0});
    // A pen equal to the current one writes no records, so only the dashed and dotted pens appear
    // below.
    wmf.setPen({platform::PenStyle::Dash, 0, 0}); // the same pen again: nothing recorded
    wmf.setPen({platform::PenStyle::Dot, 0, 0});
    wmf.setBrush({true, 0});
    const Bytes got = wmf.Bytes();
    // The first 18 bytes are the metafile header, skipped so only the records are compared.
    const Bytes records(got.begin() + 18, got.end());
    // The dotted pen takes slot 1 before the dashed pen in slot 0 is deleted, and the brush then
    // reuses slot 0.
    EXPECT_EQ(ToHex(records), ToHex(Hex({
                                  "08 00 00 00 FA 02 01 00 00 00 00 00 00 00 00 00",
                                  "04 00 00 00 2D 01 00 00",
                                  "08 00 00 00 FA 02 02 00 00 00 00 00 00 00 00 00",
                                  "04 00 00 00 2D 01 01 00",
                                  "04 00 00 00 F0 01 00 00", // the dashed pen
                                  "07 00 00 00 FC 02 01 00 00 00 00 00 00 00",
                                  "04 00 00 00 2D 01 00 00", // the freed slot again
                                  "03 00 00 00 00 00",
                              })));
}

TEST(PlovikWmf, VeryLongPolylinesKeepRecordsUnder65536Words) {
    WmfCanvas wmf;
    std::vector<platform::Point> points(40000);
    // A 1000-wide grid gives 40000 distinct points, so a shared point between records can be
    // recognised.
    for (int i = 0; i < 40000; ++i)
        points[std::size_t(i)] = {i % 1000, i / 1000};
    wmf.polyline(points);
    const Bytes got = wmf.Bytes();
    // Two records, 32765 and 7236 points, the second starting at the first one's last point.
    const std::size_t first = 18, second = first + 2 * (4 + 2 * 32765);
    ASSERT_EQ(got.size(), second + 2 * (4 + 2 * 7236) + 6);
    EXPECT_EQ(ToHex(Bytes(got.begin() + first, got.begin() + first + 8)),
              "FE FF 00 00 25 03 FD 7F ");
    EXPECT_EQ(ToHex(Bytes(got.begin() + second, got.begin() + second + 8)),
              "8C 38 00 00 25 03 44 1C ");
    // The last 4 bytes of the first record, its final point, must equal the first point after the
    // second record's 8-byte head.
    EXPECT_TRUE(
        std::equal(got.begin() + second - 4, got.begin() + second, got.begin() + second + 8));
}

TEST(PlovikWmf, WholeGraphAcceptedByWmf2svg) {
    const QString tool = QStandardPaths::findExecutable("wmf2svg");
    // The test is skipped rather than failed where wmf2svg cannot be found.
    if (tool.isEmpty())
        GTEST_SKIP() << "wmf2svg (libwmf) is not installed";
    auto s = PlotState();
    SetRange(s->XRange, 0, 10, 1, 2);
    SetRange(s->Y1Range, 0, 1, 0.1, 0.2);
    AddCurve(*s, "v(in)", {{0, 0.1}, {2, 0.9}, {4, 0.1}, {6, 0.9}, {8, 0.1}, {10, 0.9}});
    AddCurve(*s, "v(out)", {{0, 0.5}, {5, 0.6}, {10, 0.5}});
    s->Items[2].Point = 5;
    s->NSenga = 1;
    s->SengaTable[1] = {0, 1, 0.2, 3, 0.7, 0, 0, 0, 0, 0, 0, 1, 0, 2, 85, 30, 1};
    SetMoji(*s, 1, "time", 2400, -486.2, 221, 88, 0, 0, 0, 0, 0, 0);

    WmfCanvas wmf;
    DrawGraphMetafile(wmf, *s);

    TempFiles files;
    const std::string path = files.Path("graph.wmf");
    ASSERT_TRUE(wmf.SaveTo(path));
    const std::string svg = files.Path("graph.svg");
    QProcess run;
    run.start(tool, {"-o", QString::fromStdString(svg), QString::fromStdString(path)});
    // The conversion gets up to 20 seconds; a hang fails the test instead of blocking it.
    ASSERT_TRUE(run.waitForFinished(20000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    QFile out(QString::fromStdString(svg));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray text = out.readAll();
    EXPECT_TRUE(text.contains("<svg")) << "no picture written";
    // The picture counts as having a curve if either a polyline or a path element appears.
    EXPECT_TRUE(text.contains("polyline") || text.contains("path")) << "no curve in the picture";
}

TEST(PlovikQdl, HeaderTemplate) {
    const Bytes& h = QdlHeader();
    // The header must be 1826 bytes, carry the app name and sample path as zero-ended strings at
    // their offsets, and be all zero after the sample path field.
    ASSERT_EQ(h.size(), 1826u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&h[QdlHeaderAppNameOffset])),
              QdlHeaderAppName);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&h[QdlHeaderSamplePathOffset])),
              QdlHeaderSamplePath);
    const std::size_t fieldsEnd = QdlHeaderSamplePathOffset + QdlHeaderSamplePathSize;
    EXPECT_TRUE(std::all_of(h.begin() + fieldsEnd, h.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(PlovikQdl, TinyMetafileBytes) {
    const Bytes qdl = ConvertWmfToQdl(TinyMetafile());
    // The output starts with the header copied as is; only the records after it are compared.
    ASSERT_TRUE(std::equal(QdlHeader().begin(), QdlHeader().end(), qdl.begin()));
    const Bytes expected = Concat({
        // line: solid, colour code 5 (red), width code 6, from (1428, 2529) to (1509, 2409)
        Hex({"01 FF FF 05 00 FF 06 80 00 00 00 77 00 00 00 40 00 00 00 00 00 40 00 00",
             "00 94 05 E1 09 00 E5 05 69 09 FF"}),
        // rectangle with the white brush: fill code 7, closed
        Hex({"01 FF FF 05 07 FF 06 80 01 00 01 77 00 00 00 40 00 00 00 00 00 40 00 00",
             "00 AC 05 C3 09 00 9C 05 C3 09 00 9C 05 D5 09 00 AC 05 D5 09 FF"}),
        // text "Ab": face code 2 (Helv), height 125, centred: x 10 - 2 * 0.5 * 66
        Hex({"04 00 00 00 00 00 00 00 00 FF 00 00 00 02 FF 00 12 00 30 00 7D 00 00 00",
             "67 05 D5 09 67 05 D5 09 67 05 D5 09 00 41 01 62 01 FF FF 00 00"}),
        Trailer,
    });
    EXPECT_EQ(ToHex(QdlRecordsOf(qdl)), ToHex(expected));
}

TEST(PlovikQdl, PageCornersAndPenCodes) {
    WmfCanvas wmf;
    wmf.setWindowExt({6400, -4800});
    wmf.setWindowOrg({-1408, 3736});
    wmf.setPen({platform::PenStyle::Dash, 24, 0xFF0000}); // blue only: colour code 8
    wmf.moveTo({-1408, 3736});
    wmf.lineTo({4992, -1064});
    const Bytes records = QdlRecordsOf(ConvertWmfToQdl(wmf.Bytes()));
    EXPECT_EQ(ToHex(records),
              ToHex(Concat(
                  {Hex({"01 55 55 08 00 FF 18 80 00 00 00 77 00 00 00 40 00 00 00 00 00 40 00 00",
                        "00 20 01 20 01 00 60 15 60 0C FF"}),
                   Trailer})))
        << "page corners (288, 288) and (5472, 3168)";
}

TEST(PlovikQdl, LongPolylinesAreSplitNotCut) {
    WmfCanvas wmf;
    wmf.setWindowExt({6400, -4800});
    wmf.setWindowOrg({-1408, 3736});
    std::vector<platform::Point> points;
    for (int i = 0; i < 501; ++i)
        points.push_back({i, 0});
    // A polyline record of 501 points is 3 + 1 + 2 × 501 = 1006 words.
    wmf.polyline(points); // 1006 words: longer than one QDL record
    wmf.moveTo({0, 0});
    wmf.lineTo({10, 0});
    const Bytes records = QdlRecordsOf(ConvertWmfToQdl(wmf.Bytes()));
    const std::size_t head = 24, point = 5;
    // Each piece is a 24-byte head, 5 bytes per point and an end byte: 500 points, then 2 points
    // starting at the first piece's last point.
    const std::size_t first = head + 500 * point + 1, second = head + 2 * point + 1;
    const std::size_t line = head + 2 * point + 1;
    // After both pieces comes the 2-point line from moveTo and lineTo, then the 4-byte trailer.
    ASSERT_EQ(records.size(), first + second + line + 4);
    // The second piece starts at the first piece's last point.
    EXPECT_TRUE(std::equal(records.begin() + first - 1 - point, records.begin() + first - 1,
                           records.begin() + first + head));
    // Byte 0x01 opens the next record, so the conversion went on past the split polyline.
    EXPECT_EQ(records[first + second], 0x01) << "the drawing goes on after the long polyline";
}

TEST(PlovikQdl, DamagedMetafilesEndWithTheTrailer) {
    const Bytes full = TinyMetafile();
    struct Case {
        const char* what;
        Bytes input;
    };
    // Inputs: nothing, the 18-byte header alone, the header and one 10-byte record followed by 4
    // bytes of the next, and a record claiming 2 words inserted before valid ones.
    const Case cases[] = {
        {"empty", {}},
        {"header only", Bytes(full.begin(), full.begin() + 18)},
        {"record cut short", Bytes(full.begin(), full.begin() + 18 + 10 + 4)},
        {"record size below 3",
         Concat({Bytes(full.begin(), full.begin() + 18), Hex({"02 00 00 00 13 02"}),
                 Bytes(full.begin() + 18, full.end())})},
    };
    for (const Case& c : cases) {
        const Bytes records = QdlRecordsOf(ConvertWmfToQdl(c.input));
        // Every damaged input gives the trailer alone, so the valid records after the short record
        // are not converted either.
        EXPECT_EQ(ToHex(records), ToHex(Trailer)) << c.what;
    }
}

TEST(PlovikQdl, FileConversion) {
    TempFiles files;
    const Bytes wmf = TinyMetafile();
    const std::string in = files.Write("Plovik_TEMP.WMF", std::string(wmf.begin(), wmf.end()));
    const std::string out = files.Path("graph.qdx");
    ASSERT_TRUE(ConvertWmfFileToQdl(in, out));
    std::ifstream qdx(out, std::ios::binary);
    const Bytes written((std::istreambuf_iterator<char>(qdx)), std::istreambuf_iterator<char>());
    // The file conversion writes exactly what the in-memory conversion returns.
    EXPECT_EQ(written, ConvertWmfToQdl(wmf));
    EXPECT_FALSE(ConvertWmfFileToQdl(files.Path("missing.wmf"), files.Path("other.qdx")));
    // A missing input makes the conversion fail without creating the output file.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(files.Path("other.qdx"))));
}
