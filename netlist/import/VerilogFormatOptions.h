#pragma once

#include <QString>

namespace model {
class EditorProfile;
struct EditorSettings;
} // namespace model

namespace netlist {

// The two options of the Verilog netlist: names in upper case (on when exactly 1) and the
// header of generated instance names; held in EditorSettings and in the profile section
// "Verilog".
struct VerilogFormatOptions {
    int bNodeUpperCase = 0;
    QString InstanceHeader;

    static VerilogFormatOptions From(const model::EditorSettings& settings);
    // Sets both fields and writes "bNodeUpperCase" (integer) and "InstanceHeader" (string);
    // false when the profile could not be written (the settings are set all the same).
    bool Store(model::EditorSettings& settings, model::EditorProfile& profile) const;
};

} // namespace netlist
