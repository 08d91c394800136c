#pragma once
// All state of the waveform viewer in one block for the whole run; no state is kept per window.
// Members are grouped by subject: data store, settings, shell, axes and page, drawing,
// annotations, mouse and zoom.

#include "plovik/core/AxisRange.h"
#include "plovik/core/DataMemory.h"
#include "plovik/core/FontRecord.h"
#include "plovik/core/Koumoku.h"
#include "plovik/core/Moji.h"
#include "plovik/core/PageLayout.h"
#include "plovik/core/PlovikSettings.h"
#include "plovik/core/Senga.h"

#include <array>
#include <cstdint>
#include <string>

namespace plovik {

inline constexpr int MaxItems = 2001; // item 0 = X, curves 1 to 2000
inline constexpr int MaxCurves = MaxItems - 1;
inline constexpr int MojiRecords = 50;  // record 0 = template, 1..49 in use, 1 = X caption
inline constexpr int SengaRecords = 51; // record 0 = start attributes, 1..50 in use
inline constexpr int ZoomSlots = 10;
inline constexpr const char* VersionString = "Plovik Ver2.03"; // settings key XgId
inline constexpr const char* MetafileExtension = ".wmf";

using ColorRef = std::uint32_t; // 0x00BBGGRR

struct PrintSize {
    int Width; // mm
    int Height;
};

struct PlovikState {
    // Data store
    std::array<Koumoku, MaxItems> Items{};
    int ItemCount = 0; // curves, item 0 not counted; never above MaxCurves
    DataMemory Data;

    // Settings of the settings file; IniPath is resolved once at start.
    PlovikSettings Settings;
    std::string IniPath = "Plovik.ini";

    // Shell
    int GraphShown = 0;
    int ReadMode = 0;            // 0 new read, 1 append read, -1 reload
    std::string CommandLineName; // command line or dropped file
    std::string DataFileName;    // whole, of any length, like the parameter file's path
    std::string CurrentDataName; // copy taken after each read
    // The data a parameter file was saved with, shown before it is loaded. Kept apart from
    // the current data name, which names the data shown.
    std::string ParameterDataName;
    std::string ParameterFilePath;
    std::string Title = "Graphic Plot by Plovik";
    int ExportKind = 2;
    double ExportThreshold = 0.1; // metafile thinning [%]
    std::array<PrintSize, 3> PrintSizeTable{{{306, 187}, {253, 157}, {178, 111}}}; // B4 A4 A5

    // Axes and page
    AxisRange XRange;                    // XAxeMode = XRange.Mode
    AxisRange Y1Range;                   // YAxeMode = Y1Range.Mode
    AxisRange Y2Range{0, 1, 0.5, 0, -1}; // YAxe2Mode = Y2Range.Mode, -1 unused
    PageLayout Page;
    double UnitOffset = 0;
    std::string LabelText; // label buffer of the axis labels (24 characters)

    // Drawing
    std::array<ColorRef, 9> LineColors{0x000000, 0xFF0000, 0x0000FF, 0xFF00FF, 0x00FF00,
                                       0xFFFF00, 0x00FFFF, 0xFFFFFF, 0x808080};
    ColorRef BackColor = 0x000000;
    ColorRef ForeColor = 0xFFFFFF;
    FontRecord WorkFont; // working font of the texts
    int IpMode = 0;      // 0 none, 1 Lagrange
    int RepeatCount = 1; // eye pattern copies
    double Period = 0;   // eye pattern X shift

    // Annotations
    std::array<Moji, MojiRecords> MojiTable{};
    Moji MojiEdit;   // the text being edited
    int NumMoji = 1; // texts in use; text 1 is the X caption
    std::array<Senga, SengaRecords> SengaTable{};
    Senga SengaEdit; // the drawing being edited
    int NSenga = 0;
    int CurrentMoji = 1;
    int CurrentSenga = 1;

    // Mouse and zoom
    IntPoint PointerPos;
    IntPoint RegionAnchor;
    IntPoint RegionCorner;
    int RegionDragging = 0;
    int ReadoutRelative = 0;
    std::array<double, 3> ReadoutOrigin{};
    int TextEditState = 0;
    int SengaEditState = 0;
    int DiffMarkPending = 0;
    int CopyOnDrop = 0;
    IntPoint DiffGuidePoint;
    int HighlightedItem = 0;
    std::array<std::array<double, 6>, ZoomSlots> ZoomHistory{};
    int ZoomDepth = 0;

    int XAxeMode() const { return XRange.Mode; }
    int YAxeMode() const { return Y1Range.Mode; }
    int YAxe2Mode() const { return Y2Range.Mode; }
};

} // namespace plovik
