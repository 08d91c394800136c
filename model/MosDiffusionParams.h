#pragma once

#include <QString>

namespace model {

struct EditorSettings;

// A MOSFET line as the netlist takes it, and why it was left as it was given.
struct MosLine {
    QString text;
    // Empty unless the line was malformed.
    QString complaint;
    // Empty unless the line was written without diffusion parameters the options ask for, as
    // its width is neither a number nor an expression a netlist can carry: why.
    QString note;
};

// Brings a MOSFET instance line of a netlist in format into the form NAME=value (W, L and IC
// in upper case, W and L given the micrometre suffix "U" under the format's bAddU option when
// they are numbers) and, for SPICE, appends the diffusion areas and perimeters (bCapa) and the
// numbers of diffusion squares (bCapaN) computed from the width and the options Capa_ld and
// Capa_wd: as numbers for a number, as brace expressions the simulator evaluates for a width
// written as an expression or a parameter ({wn*2}, 'wn*2', wn). A malformed
// line is returned unchanged with the complaint the user is to see; with all three options
// off the line is returned as it is.
MosLine AddMosDiffusionParams(const QString& line, const EditorSettings& options, int format);

} // namespace model
