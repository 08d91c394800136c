#pragma once

#include <QString>

namespace model {
class EditorProfile;
struct EditorSettings;
} // namespace model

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

    static CdlFormatOptions From(const model::EditorSettings& settings);
    // Sets the fields and writes "NetHeader", "BusBlanket1", "BusBlanket2", "bAddU_Cdl",
    // "CdlHeader", "bExpandGlobalCDL" in this order. False when a value could not be written
    // (the settings are set all the same).
    bool Store(model::EditorSettings& settings, model::EditorProfile& profile) const;
};

} // namespace netlist
