/*
 * Fixed integer numbers for the main window's commands, kept in one namespace. Most sit between
 * 100 and 147, with Fonts at 201 and WindowSize640 at 300.
 */
#pragma once
// Command numbers of the main window; menus and tests reach a command by its number.

namespace plovik::Cmd {

inline constexpr int ReadDefault = 100;
inline constexpr int OpenNamedFile = 101;
inline constexpr int ExportClipboard = 102;
inline constexpr int ExportWmf = 103;
inline constexpr int Print = 104;
inline constexpr int Exit = 105;
inline constexpr int About = 106;
inline constexpr int DataDisplay = 107;
inline constexpr int AxisRanges = 108;
inline constexpr int ZoomIn = 110;
inline constexpr int ZoomOut = 111;
inline constexpr int InitialView = 112;
inline constexpr int NewText = 113;
inline constexpr int NewLine = 114;
inline constexpr int Reload = 118;
inline constexpr int Redraw = 119;
inline constexpr int ToggleCopyOnDrop = 120;
inline constexpr int NewArc = 121;
inline constexpr int DrawingConditions = 122;
inline constexpr int SaveSettings = 123;
inline constexpr int NewDiffMark = 124;
inline constexpr int ExportQdl = 128;
inline constexpr int SaveParameters = 129;
inline constexpr int LoadParameters = 130;
inline constexpr int ReadHspice = 131;
inline constexpr int ReadRaw = 133;
inline constexpr int ReadCsv = 139;
// Each Append command has a number of its own, apart from the Read command of the same format, so
// a handler tells the two apart only by number.
inline constexpr int AppendHspice = 145;
inline constexpr int AppendRaw = 146;
inline constexpr int AppendCsv = 147;
inline constexpr int Fonts = 201;
inline constexpr int WindowSize640 = 300;

} // namespace plovik::Cmd
