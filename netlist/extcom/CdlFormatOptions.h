#pragma once

#include <QString>

class EditorProfile;
struct EditorSettings;

namespace netlist {

// The CDL netlist options: the fields of EditorSettings that the profile section "Cdl" holds.
struct CdlFormatOptions {
    int bAddU_Cdl = 0;
    QString BusBlanket1;
    QString BusBlanket2;
    // May hold line breaks; the netlist takes it as one piece.
    QString CdlHeader;
    QString NetHeader;
    int bExpandGlobalCDL = 0;

    static CdlFormatOptions From(const EditorSettings& settings);
    // Sets the fields and writes "NetHeader", "BusBlanket1", "BusBlanket2", "bAddU_Cdl",
    // "CdlHeader", "bExpandGlobalCDL" in this order. False when a value could not be written
    // (the settings are set all the same).
    bool Store(EditorSettings& settings, EditorProfile& profile) const;
};

} // namespace netlist
