#pragma once

#include <QString>

namespace model {
class EditorProfile;
}

namespace netlist {

// The netlist file's default extension for a netlist format: ".cdl" for CDL, ".v" for
// Verilog, ".sp" for every other value.
QString DefaultNetlistExtension(int format);

// The question of a settings dialog's close box: true when the user agrees to discard the
// edits (Yes), false to keep the dialog open.
bool ConfirmDiscardSettings();

// Tells that settings could not be written to the profile's file, with the system's reason,
// so that they will be missing at the next start: once in a run, as every later change of a
// setting, cell opened or dialog closed would fail the same way.
void ReportUnwrittenProfile(model::EditorProfile& profile);

} // namespace netlist
