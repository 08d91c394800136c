#pragma once

#include "model/EditorSettings.h"

#include <QString>

#include <vector>

namespace model {
class EditorProfile;
} // namespace model

namespace netlist {

// The SPICE netlist options: the fields of the settings record that the profile section
// "Spice" holds, and the rules their dialog keeps.
namespace SpiceFormatOptions {

enum class LineLengthCheck { Valid, NotWhole, OutOfRange };

// Which of the dependent boxes may be changed: binning needs parameter expansion, and the
// LEVEL renumbering and the range removal need binning as well.
struct Enables {
    bool binning = false;
    bool levelRenumber = false;
    bool rangeRemoval = false;

    friend bool operator==(const Enables&, const Enables&) = default;
};

// The SPICE fields: those of the profile's "Spice" section, in its order.
std::vector<model::SettingMember> Fields();

// Sets the SPICE fields of settings to those of options and writes their profile values in
// that order. False when a value could not be written (the settings are set all the same).
bool Store(const model::EditorSettings& options, model::EditorSettings& settings,
           model::EditorProfile& profile);

Enables EnablesOf(const model::EditorSettings& options);

// A line length as typed: a whole decimal number, blanks around it allowed, from
// model::kMinNetlistLineLength to model::kMaxNetlistLineLength.
// value receives the number when it is Valid.
LineLengthCheck CheckLineLength(const QString& text, int* value);
// The message of a failed check.
QString LineLengthMessage(LineLengthCheck check);

} // namespace SpiceFormatOptions

} // namespace netlist
