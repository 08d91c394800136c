#include "netlist/extcom/VerilogFormatOptions.h"

#include "netlist/extcom/SettingsStore.h"

namespace netlist::VerilogFormatOptions {

namespace {

using model::EditorSettings;

// In the order of the profile's "Verilog" section.
const SettingMember kVerilogFields[] = {
    &EditorSettings::bNodeUpperCase,
    &EditorSettings::InstanceHeader,
};

} // namespace

bool Store(const model::EditorSettings& options, model::EditorSettings& settings,
           model::EditorProfile& profile) {
    return StoreSettings(kVerilogFields, options, settings, profile);
}

} // namespace netlist::VerilogFormatOptions
