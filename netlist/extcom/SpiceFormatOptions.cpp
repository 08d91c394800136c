#include "netlist/extcom/SpiceFormatOptions.h"

#include "netlist/extcom/SettingsStore.h"

namespace netlist {

namespace {

using model::EditorSettings;

// In the order of the profile's "Spice" section.
const SettingField<SpiceFormatOptions> kSpiceFields[] = {
    {&SpiceFormatOptions::NetHeader, &EditorSettings::SpiceNetHeader},
    {&SpiceFormatOptions::BusBlanket1, &EditorSettings::SpiceBusBlanket1},
    {&SpiceFormatOptions::BusBlanket2, &EditorSettings::SpiceBusBlanket2},
    {&SpiceFormatOptions::bCapa, &EditorSettings::bCapa},
    {&SpiceFormatOptions::bCapaN, &EditorSettings::bCapaN},
    {&SpiceFormatOptions::Capa_ld, &EditorSettings::Capa_ld},
    {&SpiceFormatOptions::Capa_wd, &EditorSettings::Capa_wd},
    {&SpiceFormatOptions::bAddU_Spice, &EditorSettings::bAddU_Spice},
    {&SpiceFormatOptions::bNoDotEnd_Spice, &EditorSettings::bNoDotEnd_Spice},
    {&SpiceFormatOptions::nNetListLineLength, &EditorSettings::nNetListLineLength},
    {&SpiceFormatOptions::bExpandParam, &EditorSettings::bExpandParam},
    {&SpiceFormatOptions::bExpandBinning, &EditorSettings::bExpandBinning},
    {&SpiceFormatOptions::bEraseLWBinningRange, &EditorSettings::bEraseLWBinningRange},
    {&SpiceFormatOptions::bReplaceMosLevelNumber, &EditorSettings::bReplaceMosLevelNumber},
    {&SpiceFormatOptions::bExpandGlobal, &EditorSettings::bExpandGlobal},
};

} // namespace

SpiceFormatOptions SpiceFormatOptions::From(const model::EditorSettings& s) {
    return LoadOptions(kSpiceFields, s);
}

bool SpiceFormatOptions::Store(model::EditorSettings& s, model::EditorProfile& profile) const {
    return StoreOptions(kSpiceFields, *this, s, profile);
}

SpiceFormatOptions::Enables SpiceFormatOptions::EnablesNow() const {
    const bool param = bExpandParam != 0;
    const bool binning = param && bExpandBinning != 0;
    return {param, binning, binning};
}

SpiceFormatOptions::LineLengthCheck SpiceFormatOptions::CheckLineLength(const QString& text,
                                                                        int* value) {
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return LineLengthCheck::NotWhole;
    qint64 number = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return LineLengthCheck::NotWhole;
        // Anything past the maximum is out of range; stop before the number can overflow.
        number = std::min<qint64>(number * 10 + (c.unicode() - u'0'), kMaxLineLength + 1);
    }
    if (number < kMinLineLength || number > kMaxLineLength)
        return LineLengthCheck::OutOfRange;
    *value = int(number);
    return LineLengthCheck::Valid;
}

QString SpiceFormatOptions::LineLengthMessage(LineLengthCheck check) {
    if (check == LineLengthCheck::NotWhole)
        return QStringLiteral("正の整数を入力してください。");
    return QStringLiteral("%1 から %2 までの整数を入力してください。")
        .arg(kMinLineLength)
        .arg(kMaxLineLength);
}

} // namespace netlist
