#include "netlist/extcom/CdlFormatOptions.h"

#include "model/EditorSettings.h"
#include "netlist/extcom/SettingsStore.h"

namespace netlist {

CdlFormatOptions CdlFormatOptions::From(const EditorSettings& s) {
    CdlFormatOptions o;
    o.bAddU_Cdl = s.bAddU_Cdl;
    o.BusBlanket1 = s.CdlBusBlanket1;
    o.BusBlanket2 = s.CdlBusBlanket2;
    o.CdlHeader = s.CdlHeader;
    o.NetHeader = s.CdlNetHeader;
    o.bExpandGlobalCDL = s.bExpandGlobalCDL;
    return o;
}

bool CdlFormatOptions::Store(EditorSettings& s, EditorProfile& profile) const {
    SettingsStore store(s, profile);
    store.Set(&EditorSettings::CdlNetHeader, NetHeader);
    store.Set(&EditorSettings::CdlBusBlanket1, BusBlanket1);
    store.Set(&EditorSettings::CdlBusBlanket2, BusBlanket2);
    store.Set(&EditorSettings::bAddU_Cdl, bAddU_Cdl);
    store.Set(&EditorSettings::CdlHeader, CdlHeader);
    store.Set(&EditorSettings::bExpandGlobalCDL, bExpandGlobalCDL);
    return store.AllWritten();
}

} // namespace netlist
