#include "netlist/extcom/CdlFormatOptions.h"

#include "model/EditorSettings.h"
#include "netlist/extcom/SettingsStore.h"

namespace netlist {

CdlFormatOptions CdlFormatOptions::From(const model::EditorSettings& s) {
    CdlFormatOptions o;
    o.bAddU_Cdl = s.bAddU_Cdl;
    o.BusBlanket1 = s.CdlBusBlanket1;
    o.BusBlanket2 = s.CdlBusBlanket2;
    o.CdlHeader = s.CdlHeader;
    o.NetHeader = s.CdlNetHeader;
    o.bExpandGlobalCDL = s.bExpandGlobalCDL;
    return o;
}

bool CdlFormatOptions::Store(model::EditorSettings& s, model::EditorProfile& profile) const {
    SettingsStore store(s, profile);
    store.Set(&model::EditorSettings::CdlNetHeader, NetHeader);
    store.Set(&model::EditorSettings::CdlBusBlanket1, BusBlanket1);
    store.Set(&model::EditorSettings::CdlBusBlanket2, BusBlanket2);
    store.Set(&model::EditorSettings::bAddU_Cdl, bAddU_Cdl);
    store.Set(&model::EditorSettings::CdlHeader, CdlHeader);
    store.Set(&model::EditorSettings::bExpandGlobalCDL, bExpandGlobalCDL);
    return store.AllWritten();
}

} // namespace netlist
