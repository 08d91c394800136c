#pragma once

#include <QString>

namespace model {

struct EditorSettings;

// Brings a MOSFET instance line of a netlist in format into the form NAME=value (W, L and IC
// in upper case, W and L given the micrometre suffix "U" under the format's bAddU option) and,
// for SPICE, appends the diffusion areas and perimeters (bCapa) and the numbers of diffusion
// squares (bCapaN) computed from the width and the options Capa_ld and Capa_wd. On a malformed
// line it shows a message box and returns the line unchanged; with all three options off the
// line is returned as it is.
QString AddMosDiffusionParams(const QString& line, const EditorSettings& options, int format);

} // namespace model
