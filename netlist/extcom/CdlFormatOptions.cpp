/*
 * Gives the CDL option fields in the order the profile's "Cdl" section lists them, and stores
 * options through the shared settings writer using exactly those fields.
 */
#include "netlist/extcom/CdlFormatOptions.h"

#include "model/EditorProfile.h"
#include "netlist/extcom/SettingsStore.h"

namespace netlist::CdlFormatOptions {

std::vector<model::SettingMember> Fields() {
    return model::SectionFields("Cdl");
}

bool Store(const model::EditorSettings& options, model::EditorSettings& settings,
           model::EditorProfile& profile) {
    return StoreSettings(Fields(), options, settings, profile);
}

} // namespace netlist::CdlFormatOptions
