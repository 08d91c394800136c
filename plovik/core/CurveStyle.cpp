/*
 * Derives how curves look from the state. It gives the table colour of a curve, the pens and
 * marker fill for a given output, and the automatic line, marker and colour choices across the
 * selected curves. It also sets the graph's background and foreground colours and builds the graph
 * font from a font record.
 */
#include "plovik/core/CurveStyle.h"

#include "plovik/core/PlovikState.h"

#include <algorithm>

namespace plovik {

namespace {

constexpr platform::Color Black = 0x000000;
constexpr platform::Color White = 0xFFFFFF;
constexpr platform::Color DialogGrey = 0xC0C0C0;

platform::PenStyle PenStyleOf(int line) {
    // Out-of-range line numbers are clamped to the nearest pen style, from the first up to Null.
    return platform::PenStyle(std::clamp(line, 0, int(platform::PenStyle::Null)));
}

} // namespace

platform::Color CurveTableColour(const PlovikState& state, int n) {
    const int index = state.Items[n].Color;
    // A colour index outside the table falls back to entry 0.
    return state.LineColors[index >= 0 && index < int(state.LineColors.size()) ? index : 0];
}

CurvePens CreateCurvePens(const PlovikState& state, int style, int colourMode, int pointMode, int n,
                          int factor) {
    const Koumoku& item = state.Items[n];
    platform::Color c = Black;
    // Any style other than the screen and the dialog sample is drawn in black.
    if (style == StyleScreen || style == StyleDialogSample)
        c = colourMode == 1 ? CurveTableColour(state, n) : state.ForeColor;
    const int width = factor * item.Width;
    CurvePens pens;
    pens.line = {PenStyleOf(item.Line), width, c};
    pens.solid = {platform::PenStyle::Solid, width, c};
    pens.thin = {platform::PenStyle::Solid, 0, c};
    // Even marker numbers, including 0, take the curve colour. Odd ones get {true, 0} under
    // pointMode 1; otherwise they get the background of the output: the graph background on
    // screen, grey in the dialog sample, and white elsewhere.
    if (item.Point % 2 == 0) {
        pens.marker = {false, c};
    } else if (pointMode == 1) {
        pens.marker = {true, 0};
    } else {
        platform::Color fill = White;
        if (style == StyleScreen)
            fill = state.BackColor;
        else if (style == StyleDialogSample)
            fill = DialogGrey;
        pens.marker = {false, fill};
    }
    return pens;
}

void AssignLineStyles(PlovikState& state) {
    const PlovikSettings& set = state.Settings;
    const int lines = set.DefAutoLineLine ? 5 : 1;
    const int markers = set.DefAutoLinePoint ? 12 : 1;
    const int colours = set.DefAutoLineColor ? 7 : 1;
    int step = 0;
    for (int n = 1; n <= state.ItemCount; ++n) {
        Koumoku& item = state.Items[n];
        if (!item.Select)
            continue;
        // The colour changes fastest, then the marker, then the line style; then all again.
        const int combination = step++ % (lines * markers * colours);
        const int c = 1 + combination % colours;
        const int m = 1 + (combination / colours) % markers;
        const int l = combination / (colours * markers);
        // With automatic colour off, every selected curve gets colour 7.
        item.Color = set.DefAutoLineColor ? c : 7;
        item.Point = set.DefAutoLinePoint ? m : 0;
        item.Line = set.DefAutoLineLine ? l : 0;
    }
}

void ApplyGraphColours(PlovikState& state) {
    switch (state.Settings.DefBkMode) {
    case 1:
        state.BackColor = DialogGrey;
        state.ForeColor = Black;
        break;
    case 2:
        state.BackColor = White;
        state.ForeColor = Black;
        break;
    default:
        state.BackColor = Black;
        state.ForeColor = White;
        break;
    }
    // Entry 8 is set to grey in every background mode.
    state.LineColors[8] = 0x808080;
}

platform::Font CreateGraphFont(const FontRecord& record) {
    static const char* const faces[] = {"Helv", "Tms Rmn", "Courier"};
    platform::Font font;
    font.height = -record.Height;
    font.width = record.Width;
    font.escapement = record.Vertical ? 900 : 0;
    font.weight = record.Bold ? 700 : 400;
    font.italic = record.Italic != 0;
    if (!record.Kanji)
        font.face = faces[std::clamp(record.Face, 0, 2)];
    return font;
}

} // namespace plovik
