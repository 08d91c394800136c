/*
 * Implements the SPICE options' rules. The fields are the profile's "Spice" section, stored
 * through StoreSettings. The dependent check boxes are enabled from the option values. A typed
 * line length is checked and turned into a message.
 */
#include "netlist/extcom/SpiceFormatOptions.h"

#include "model/EditorProfile.h"
#include "netlist/extcom/SettingsStore.h"
#include "platform/text/CNumber.h"

#include <algorithm>

namespace netlist::SpiceFormatOptions {

std::vector<model::SettingMember> Fields() {
    return model::SectionFields("Spice");
}

bool Store(const model::EditorSettings& options, model::EditorSettings& settings,
           model::EditorProfile& profile) {
    return StoreSettings(Fields(), options, settings, profile);
}

Enables EnablesOf(const model::EditorSettings& options) {
    // Any nonzero value counts as on.
    const bool param = options.bExpandParam != 0;
    const bool binning = param && options.bExpandBinning != 0;
    // Binning being on enables both later boxes. For example, bExpandParam 1 with bExpandBinning 0
    // gives {true, false, false}, and bExpandParam 0 gives all false whatever binning holds.
    return {param, binning, binning};
}

LineLengthCheck CheckLineLength(const QString& text, int* value) {
    const QString digits = text.trimmed();
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // Only ASCII digits pass after trimming. " 80 " is accepted, but "+80", "-5" and "8 0" are
    // NotWhole.
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), isDigit))
        return LineLengthCheck::NotWhole;
    // Digits alone: the scanner takes them all, and a number beyond int stops past the maximum.
    const QStringView view(digits);
    const long long number =
        platform::scanInteger(std::u16string_view(view.utf16(), std::size_t(view.size()))).value;
    // value is written only on Valid, so the caller's variable keeps its old content after either
    // failure.
    if (number < model::kMinNetlistLineLength || number > model::kMaxNetlistLineLength)
        return LineLengthCheck::OutOfRange;
    *value = int(number);
    return LineLengthCheck::Valid;
}

// Every check other than NotWhole, Valid included, yields the range message.
QString LineLengthMessage(LineLengthCheck check) {
    if (check == LineLengthCheck::NotWhole)
        return QStringLiteral("正の整数を入力してください。");
    return QStringLiteral("%1 から %2 までの整数を入力してください。")
        .arg(model::kMinNetlistLineLength)
        .arg(model::kMaxNetlistLineLength);
}

} // namespace netlist::SpiceFormatOptions
