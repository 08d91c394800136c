#pragma once

#include <QString>

namespace model {
class EditorProfile;
struct EditorSettings;
} // namespace model

namespace netlist {

// The SPICE netlist options: the fields of EditorSettings that the profile section "Spice"
// holds.
struct SpiceFormatOptions {
    static constexpr int kMinLineLength = 50;
    static constexpr int kMaxLineLength = 256;

    enum class LineLengthCheck { Valid, NotWhole, OutOfRange };

    // Which of the dependent boxes may be changed: binning needs parameter expansion, and the
    // LEVEL renumbering and the range removal need binning as well.
    struct Enables {
        bool binning = false;
        bool levelRenumber = false;
        bool rangeRemoval = false;

        friend bool operator==(const Enables&, const Enables&) = default;
    };

    QString NetHeader;
    QString BusBlanket1;
    QString BusBlanket2;
    int bCapa = 0;
    int bCapaN = 0;
    QString Capa_ld;
    QString Capa_wd;
    int bAddU_Spice = 0;
    int bExpandGlobal = 0;
    int bExpandParam = 0;
    int bExpandBinning = 0;
    int bEraseLWBinningRange = 0;
    int bReplaceMosLevelNumber = 0;
    int nNetListLineLength = 0;
    int bNoDotEnd_Spice = 0;

    static SpiceFormatOptions From(const model::EditorSettings& settings);
    // Sets the fields and writes their profile values in the order "NetHeader",
    // "BusBlanket1", "BusBlanket2", "bCapa", "bCapaN", "Capa_ld", "Capa_wd", "bAddU_Spice",
    // "bNoDotEnd_Spice", "nNetListLineLength", "bExpandParam", "bExpandBinning",
    // "bEraseLWBinningRange", "bReplaceMosLevelNumber", "bExpandGlobal". False when a value
    // could not be written (the settings are set all the same).
    bool Store(model::EditorSettings& settings, model::EditorProfile& profile) const;

    Enables EnablesNow() const;

    // A line length as typed: a whole decimal number, blanks around it allowed, from 50 to
    // 256. value receives the number when it is Valid.
    static LineLengthCheck CheckLineLength(const QString& text, int* value);
    // The message of a failed check.
    static QString LineLengthMessage(LineLengthCheck check);
};

} // namespace netlist
