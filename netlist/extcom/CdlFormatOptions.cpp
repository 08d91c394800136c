#include "netlist/extcom/CdlFormatOptions.h"

#include "model/EditorProfile.h"
#include "model/EditorSettings.h"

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
    bool ok = true;
    const auto write = [&](auto field) { ok = profile.WriteSetting(s, field) && ok; };
    s.CdlNetHeader = NetHeader;
    s.CdlBusBlanket1 = BusBlanket1;
    s.CdlBusBlanket2 = BusBlanket2;
    write(&EditorSettings::CdlNetHeader);
    write(&EditorSettings::CdlBusBlanket1);
    write(&EditorSettings::CdlBusBlanket2);
    s.bAddU_Cdl = bAddU_Cdl;
    write(&EditorSettings::bAddU_Cdl);
    s.CdlHeader = CdlHeader;
    write(&EditorSettings::CdlHeader);
    s.bExpandGlobalCDL = bExpandGlobalCDL;
    write(&EditorSettings::bExpandGlobalCDL);
    return ok;
}

} // namespace netlist
