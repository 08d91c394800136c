#pragma once
// Texts (Moji) and line drawings (Senga) on the graph: setting, deleting, locating and
// drawing them, the arrowhead, and the drawing being edited with its handles.

#include "platform/core/Canvas.h"

#include <string>

namespace plovik {

struct PlovikState;
struct Senga;

// Fills text record n; the text keeps at most 49 bytes, and its length is estimated from its
// characters (a wide character counting twice) and the font width.
void SetMoji(PlovikState& state, int n, const std::string& text, double x, double y, int height,
             int width, int bold, int italic, int face, int anchorMode, int writingMode,
             int kanjiMode);
// Removes text n, moving the later ones down; returns the new count.
int DeleteMoji(PlovikState& state, int n);
// Text n's position in page units.
double MojiPageX(const PlovikState& state, int n);
double MojiPageY(const PlovikState& state, int n);

// Draws text n with its bottom centre at its position; style as DrawGraph's. Except on the
// metafile the measured width is stored as the text's Length.
void DrawMoji(platform::Canvas& canvas, PlovikState& state, int n, int style);

// Style 3 draws in the background colour, to erase.
inline constexpr int StyleErase = 3;
// Draws line drawing n unless it lies outside the extended ranges.
void DrawSenga(platform::Canvas& canvas, const PlovikState& state, int style, int n);
void DrawSengaRecord(platform::Canvas& canvas, const PlovikState& state, int style,
                     const Senga& record);
// The drawing being edited with its handles, in the canvas's current mix.
void DrawSengaEditing(platform::Canvas& canvas, const PlovikState& state, const Senga& record,
                      bool highlight);

// Clock positions of an arc's ends as the line dialog shows them: 12 straight up, 3 right.
struct SengaClock {
    double start; // point 4 ("起点")
    double end;   // point 3 ("終点")
};
// Opening the dialog: Deg1 and Deg2 from the record's points 4 and 3 about the centre of its
// rectangle (in page units), and the clock positions of both.
SengaClock MeasureSengaAngles(const PlovikState& state, Senga& record);
// Accepting it: Deg1 and Deg2 from typed clock positions, and points 4 and 3 placed on the
// ellipse of the record's rectangle at those angles.
void ApplySengaClock(Senga& record, double start, double end);

// An arrowhead with its tip at (bx, by), opening away from (ax, ay); spread is the full opening
// in degrees. Nothing for a shaft of no length.
void DrawArrowhead(platform::Canvas& canvas, double ax, double ay, double bx, double by, int length,
                   int spread, bool filled);

} // namespace plovik
