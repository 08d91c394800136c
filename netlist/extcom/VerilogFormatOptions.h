#pragma once

namespace model {
class EditorProfile;
struct EditorSettings;
} // namespace model

namespace netlist {

// The Verilog netlist options: names in upper case (on when exactly 1) and the header of
// generated instance names, the fields of the settings record that the profile section
// "Verilog" holds.
namespace VerilogFormatOptions {

// Sets the Verilog fields of settings to those of options and writes "bNodeUpperCase" and
// "InstanceHeader" in this order. False when a value could not be written (the settings are
// set all the same).
bool Store(const model::EditorSettings& options, model::EditorSettings& settings,
           model::EditorProfile& profile);

} // namespace VerilogFormatOptions

} // namespace netlist
