#include "netlist/extcom/CdlFormatOptions.h"

#include "netlist/extcom/SettingsStore.h"

namespace netlist {

namespace {

using model::EditorSettings;

// In the order of the profile's "Cdl" section.
const SettingField<CdlFormatOptions> kCdlFields[] = {
    {&CdlFormatOptions::NetHeader, &EditorSettings::CdlNetHeader},
    {&CdlFormatOptions::BusBlanket1, &EditorSettings::CdlBusBlanket1},
    {&CdlFormatOptions::BusBlanket2, &EditorSettings::CdlBusBlanket2},
    {&CdlFormatOptions::bAddU_Cdl, &EditorSettings::bAddU_Cdl},
    {&CdlFormatOptions::CdlHeader, &EditorSettings::CdlHeader},
    {&CdlFormatOptions::bExpandGlobalCDL, &EditorSettings::bExpandGlobalCDL},
};

} // namespace

CdlFormatOptions CdlFormatOptions::From(const model::EditorSettings& s) {
    return LoadOptions(kCdlFields, s);
}

bool CdlFormatOptions::Store(model::EditorSettings& s, model::EditorProfile& profile) const {
    return StoreOptions(kCdlFields, *this, s, profile);
}

} // namespace netlist
