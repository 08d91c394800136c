#include "netlist/extcom/CdlFormatOptions.h"

#include "netlist/extcom/SettingsStore.h"

namespace netlist::CdlFormatOptions {

namespace {

using model::EditorSettings;

// In the order of the profile's "Cdl" section.
const SettingMember kCdlFields[] = {
    &EditorSettings::CdlNetHeader,   &EditorSettings::CdlBusBlanket1,
    &EditorSettings::CdlBusBlanket2, &EditorSettings::bAddU_Cdl,
    &EditorSettings::CdlHeader,      &EditorSettings::bExpandGlobalCDL,
};

} // namespace

bool Store(const model::EditorSettings& options, model::EditorSettings& settings,
           model::EditorProfile& profile) {
    return StoreSettings(kCdlFields, options, settings, profile);
}

} // namespace netlist::CdlFormatOptions
