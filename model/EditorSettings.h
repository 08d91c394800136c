#pragma once

#include <QString>

#include <variant>

namespace model {

// The netlist line lengths the SPICE options take; the post-processor folds at its default
// width for any other.
inline constexpr int kMinNetlistLineLength = 50;
inline constexpr int kMaxNetlistLineLength = 256;

// The editor's netlist and editing settings, a plain record; start-up fills it from the
// profile, and the defaults here are the profile's defaults.
struct EditorSettings {
    QString Editor;
    QString SpiceNetHeader = QStringLiteral("net_");
    QString SpiceBusBlanket1 = QStringLiteral("[");
    QString SpiceBusBlanket2 = QStringLiteral("]");
    QString CdlNetHeader = QStringLiteral("net_");
    QString CdlBusBlanket1 = QStringLiteral("[");
    QString CdlBusBlanket2 = QStringLiteral("]");
    int NetlistType = 0;
    int bCapa = 0;
    int bCapaN = 0;
    QString Capa_ld = QStringLiteral("1.0u");
    QString Capa_wd = QStringLiteral("0u");
    int bAddU_Spice = 0;
    int bAddU_Cdl = 0;
    int bNoDotEnd_Spice = 0;
    int nNetListLineLength = 80;
    int bExpandParam = 0;
    int bExpandBinning = 0;
    int bEraseLWBinningRange = 0;
    int bReplaceMosLevelNumber = 0;
    int bExpandGlobal = 0;
    int bExpandGlobalCDL = 0;
    QString CdlHeader;
    QString InstanceHeader = QStringLiteral("U");
    int bNodeUpperCase = 0;

    friend bool operator==(const EditorSettings&, const EditorSettings&) = default;
};

// One field of the settings record.
using SettingMember = std::variant<QString EditorSettings::*, int EditorSettings::*>;

} // namespace model
