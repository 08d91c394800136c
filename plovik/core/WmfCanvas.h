#pragma once
// A Windows metafile (the 16-bit format with the standard 18-byte header) written through the
// drawing surface, so the graph drawing that paints the window also writes the ".wmf" export.
//
// Objects are handled as a GDI metafile device context handles them: a pen, brush or font is
// created in the lowest free slot of the object table and selected; the object it replaces is
// deleted just before the next object is created. Readers of the file that track the object
// table (the QDL converter among them) therefore see a brush as the last object made when a
// filled figure follows it.
//
// Clipping is not written: the graph drawing never clips a metafile. The viewport is not
// written either; only the window origin and extent go into the file.

#include "platform/core/Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plovik {

class WmfCanvas final : public platform::Canvas {
public:
    WmfCanvas();

    // The whole file: header, records and the end record. Deletes the objects that were
    // replaced and not yet deleted, so the table is left as the drawing left it.
    std::vector<std::uint8_t> Bytes();
    // Writes Bytes() to path; false when the file cannot be written completely.
    bool SaveTo(const std::string& path);

    void setWindowOrg(platform::Point org) override;
    void setWindowExt(platform::Size ext) override;
    void setViewportOrg(platform::Point org) override { m_viewportOrg = org; }
    void setViewportExt(platform::Size ext) override { m_viewportExt = ext; }
    platform::Point windowOrg() const override { return m_windowOrg; }
    platform::Size windowExt() const override { return m_windowExt; }
    platform::Point viewportOrg() const override { return m_viewportOrg; }
    platform::Size viewportExt() const override { return m_viewportExt; }

    platform::Pen setPen(const platform::Pen& pen) override;
    platform::Brush setBrush(const platform::Brush& brush) override;
    platform::Font setFont(const platform::Font& font) override;
    platform::Color setTextColor(platform::Color color) override;
    platform::Color setBkColor(platform::Color color) override;
    bool setBkTransparent(bool transparent) override;
    int setTextAlign(int flags) override;
    platform::MixMode setMixMode(platform::MixMode mode) override;

    void setClipRect(const platform::Rect&) override {}
    void clearClip() override {}

    void moveTo(platform::Point p) override;
    void lineTo(platform::Point p) override;
    void polyline(const std::vector<platform::Point>& pts) override;
    void polygon(const std::vector<platform::Point>& pts) override;
    void rectangle(const platform::Rect& r) override;
    void fillRect(const platform::Rect& r, platform::Color color) override;
    void ellipse(const platform::Rect& r) override;
    void arc(const platform::Rect& r, platform::Point start, platform::Point end) override;
    void pie(const platform::Rect& r, platform::Point start, platform::Point end) override;
    void textOut(platform::Point p, const std::string& utf8) override;
    platform::Size textExtent(const std::string& utf8) override;

private:
    enum ObjectKind { PenObject, BrushObject, FontObject, ObjectKinds };

    void Record(std::uint16_t function, const std::vector<std::uint16_t>& params);
    void SelectNewObject(ObjectKind kind, std::uint16_t createFunction,
                         const std::vector<std::uint16_t>& params);
    void DeleteReplacedObjects();
    void PointsRecord(std::uint16_t function, const std::vector<platform::Point>& pts);
    void RectRecord(std::uint16_t function, const platform::Rect& r);
    void ArcRecord(std::uint16_t function, const platform::Rect& r, platform::Point start,
                   platform::Point end);

    std::vector<std::uint16_t> m_words; // records, little-endian words
    std::uint32_t m_maxRecordWords = 3; // the end record
    std::vector<bool> m_slotUsed;
    std::vector<int> m_replaced; // slots to delete before the next object is made
    int m_selectedSlot[ObjectKinds] = {-1, -1, -1};

    platform::Point m_windowOrg;
    platform::Size m_windowExt{1, 1};
    platform::Point m_viewportOrg;
    platform::Size m_viewportExt{1, 1};
    // A metafile device context starts with GDI's defaults.
    platform::Pen m_pen{platform::PenStyle::Solid, 0, 0};
    platform::Brush m_brush{false, 0xFFFFFF};
    platform::Font m_font;
    platform::Color m_textColor = 0;
    platform::Color m_bkColor = 0xFFFFFF;
    bool m_transparent = false;
    int m_textAlign = 0;
    platform::MixMode m_mix = platform::MixMode::CopyPen;
};

} // namespace plovik
