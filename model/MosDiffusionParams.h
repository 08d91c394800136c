#pragma once

#include <QString>

namespace model {

struct EditorSettings;

// A MOSFET line as the netlist takes it, and why it was left as it was given.
struct MosLine {
    QString text;
    // Empty unless the line was malformed.
    QString complaint;
};

// Brings a MOSFET instance line of a netlist in format into the form NAME=value (W, L and IC
// in upper case, W and L given the micrometre suffix "U" under the format's bAddU option) and,
// for SPICE, appends the diffusion areas and perimeters (bCapa) and the numbers of diffusion
// squares (bCapaN) computed from the width and the options Capa_ld and Capa_wd. A malformed
// line is returned unchanged with the complaint the user is to see; with all three options
// off the line is returned as it is.
MosLine AddMosDiffusionParams(const QString& line, const EditorSettings& options, int format);

} // namespace model
