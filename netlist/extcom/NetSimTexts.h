#pragma once

#include <QString>

namespace netlist {

// The netlist file's default extension for a netlist format: ".cdl" for CDL, ".v" for
// Verilog, ".sp" for every other value.
QString DefaultNetlistExtension(int format);

// The question of a settings dialog's close box: true when the user agrees to discard the
// edits (Yes), false to keep the dialog open.
bool ConfirmDiscardSettings();

// Tells that settings could not be written to the profile file at path, so that they will
// be missing at the next start.
void ReportUnwrittenProfile(const QString& path);

} // namespace netlist
