#pragma once

#include "model/EditorSettings.h"

#include <vector>

namespace model {
class EditorProfile;
} // namespace model

namespace netlist {

// The Verilog netlist options: names in upper case (on when exactly 1) and the header of
// generated instance names, the fields of the settings record that the profile section
// "Verilog" holds.
namespace VerilogFormatOptions {

// The Verilog fields: those of the profile's "Verilog" section, in its order.
std::vector<model::SettingMember> Fields();

// Sets the Verilog fields of settings to those of options and writes their profile values in
// that order. False when a value could not be written (the settings are set all the same).
bool Store(const model::EditorSettings& options, model::EditorSettings& settings,
           model::EditorProfile& profile);

} // namespace VerilogFormatOptions

} // namespace netlist
