#pragma once

#include <QString>

namespace model {

// Brings a MOSFET instance line into the form NAME=value (W, L and IC in upper case, W and L
// given the micrometre suffix "U" under bAddU) and appends the diffusion areas and perimeters
// (bCapa) and the numbers of diffusion squares (bCapaN) computed from the width and the
// settings Capa_ld and Capa_wd. On a malformed line it shows a message box and returns the
// line unchanged; with all three switches off the line is returned as it is.
QString AddMosDiffusionParams(const QString& line, bool bAddU, bool bCapa, bool bCapaN);

} // namespace model
