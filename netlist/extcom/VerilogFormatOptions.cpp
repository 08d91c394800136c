/*
 * Names the fields of the profile's "Verilog" section and stores them through the shared
 * StoreSettings, the same path the SPICE options take.
 */
#include "netlist/extcom/VerilogFormatOptions.h"

#include "model/EditorProfile.h"
#include "netlist/extcom/SettingsStore.h"

namespace netlist::VerilogFormatOptions {

std::vector<model::SettingMember> Fields() {
    return model::SectionFields("Verilog");
}

bool Store(const model::EditorSettings& options, model::EditorSettings& settings,
           model::EditorProfile& profile) {
    return StoreSettings(Fields(), options, settings, profile);
}

} // namespace netlist::VerilogFormatOptions
