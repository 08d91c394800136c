#pragma once
// Pens, brushes and fonts of the graph: the per-curve drawing objects, the automatic
// assignment of colours, markers and line styles, the graph colours and the graph fonts.

#include "platform/core/Canvas.h"
#include "plovik/core/FontRecord.h"

namespace plovik {

struct PlovikState;

// Drawing styles: the window, the printer, a metafile, and a line sample on a grey dialog.
enum DrawStyle { StyleScreen = 0, StylePrinter = 1, StyleMetafile = 2, StyleDialogSample = 4 };

struct CurvePens {
    platform::Pen line;  // the curve's line style
    platform::Pen solid; // solid, same width
    platform::Pen thin;  // solid, thinnest
    platform::Brush marker;
};

// Curve n's pens (widths times factor) and marker brush for the style; colourMode 1 gives the
// screen its table colour, 0 the foreground; pointMode 1 leaves hollow markers see-through.
CurvePens CreateCurvePens(const PlovikState& state, int style, int colourMode, int pointMode, int n,
                          int factor);

// Colour of curve n in the line colour table (an index outside the table counts as 0).
platform::Color CurveTableColour(const PlovikState& state, int n);

// Gives the selected curves the next combinations of colour, marker and line style.
void AssignLineStyles(PlovikState& state);

// Background and foreground of the graph from DefBkMode; table entry 8 grey again.
void ApplyGraphColours(PlovikState& state);

// The canvas font of a font record in page units: "Helv", "Tms Rmn" or "Courier" by face, no
// face for a kanji font, turned upright by the vertical flag.
platform::Font CreateGraphFont(const FontRecord& record);

} // namespace plovik
