#pragma once

namespace model {
class EditorProfile;
struct EditorSettings;
} // namespace model

namespace netlist {

// The CDL netlist options: the fields of the settings record that the profile section "Cdl"
// holds. The CDL header may hold line breaks; the netlist takes it as one piece.
namespace CdlFormatOptions {

// Sets the CDL fields of settings to those of options and writes "NetHeader", "BusBlanket1",
// "BusBlanket2", "bAddU_Cdl", "CdlHeader", "bExpandGlobalCDL" in this order. False when a
// value could not be written (the settings are set all the same).
bool Store(const model::EditorSettings& options, model::EditorSettings& settings,
           model::EditorProfile& profile);

} // namespace CdlFormatOptions

} // namespace netlist
