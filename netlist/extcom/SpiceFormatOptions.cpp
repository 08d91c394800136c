#include "netlist/extcom/SpiceFormatOptions.h"

#include "model/EditorSettings.h"
#include "netlist/extcom/SettingsStore.h"

namespace netlist {

SpiceFormatOptions SpiceFormatOptions::From(const model::EditorSettings& s) {
    SpiceFormatOptions o;
    o.NetHeader = s.SpiceNetHeader;
    o.BusBlanket1 = s.SpiceBusBlanket1;
    o.BusBlanket2 = s.SpiceBusBlanket2;
    o.bCapa = s.bCapa;
    o.bCapaN = s.bCapaN;
    o.Capa_ld = s.Capa_ld;
    o.Capa_wd = s.Capa_wd;
    o.bAddU_Spice = s.bAddU_Spice;
    o.bExpandGlobal = s.bExpandGlobal;
    o.bExpandParam = s.bExpandParam;
    o.bExpandBinning = s.bExpandBinning;
    o.bEraseLWBinningRange = s.bEraseLWBinningRange;
    o.bReplaceMosLevelNumber = s.bReplaceMosLevelNumber;
    o.nNetListLineLength = s.nNetListLineLength;
    o.bNoDotEnd_Spice = s.bNoDotEnd_Spice;
    return o;
}

bool SpiceFormatOptions::Store(model::EditorSettings& s, model::EditorProfile& profile) const {
    SettingsStore store(s, profile);
    store.Set(&model::EditorSettings::SpiceNetHeader, NetHeader);
    store.Set(&model::EditorSettings::SpiceBusBlanket1, BusBlanket1);
    store.Set(&model::EditorSettings::SpiceBusBlanket2, BusBlanket2);
    store.Set(&model::EditorSettings::bCapa, bCapa);
    store.Set(&model::EditorSettings::bCapaN, bCapaN);
    store.Set(&model::EditorSettings::Capa_ld, Capa_ld);
    store.Set(&model::EditorSettings::Capa_wd, Capa_wd);
    store.Set(&model::EditorSettings::bAddU_Spice, bAddU_Spice);
    store.Set(&model::EditorSettings::bNoDotEnd_Spice, bNoDotEnd_Spice);
    store.Set(&model::EditorSettings::nNetListLineLength, nNetListLineLength);
    store.Set(&model::EditorSettings::bExpandParam, bExpandParam);
    store.Set(&model::EditorSettings::bExpandBinning, bExpandBinning);
    store.Set(&model::EditorSettings::bEraseLWBinningRange, bEraseLWBinningRange);
    store.Set(&model::EditorSettings::bReplaceMosLevelNumber, bReplaceMosLevelNumber);
    store.Set(&model::EditorSettings::bExpandGlobal, bExpandGlobal);
    return store.AllWritten();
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
