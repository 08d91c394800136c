#pragma once

#include "model/EditorSettings.h"

#include <vector>

namespace model {
class EditorProfile;
} // namespace model

namespace netlist {

// The CDL netlist options: the fields of the settings record that the profile section "Cdl"
// holds. The CDL header may hold line breaks; the netlist takes it as one piece.
namespace CdlFormatOptions {

// The CDL fields: those of the profile's "Cdl" section, in its order.
std::vector<model::SettingMember> Fields();

// Sets the CDL fields of settings to those of options and writes their profile values in
// that order. False when a value could not be written (the settings are set all the same).
bool Store(const model::EditorSettings& options, model::EditorSettings& settings,
           model::EditorProfile& profile);

} // namespace CdlFormatOptions

} // namespace netlist
