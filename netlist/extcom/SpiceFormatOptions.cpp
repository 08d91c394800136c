#include "netlist/extcom/SpiceFormatOptions.h"

#include "model/EditorProfile.h"
#include "model/EditorSettings.h"

namespace netlist {

SpiceFormatOptions SpiceFormatOptions::From(const EditorSettings& s) {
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

bool SpiceFormatOptions::Store(EditorSettings& s, EditorProfile& profile) const {
    bool ok = true;
    const auto write = [&](auto field) { ok = profile.WriteSetting(s, field) && ok; };

    s.SpiceNetHeader = NetHeader;
    s.SpiceBusBlanket1 = BusBlanket1;
    s.SpiceBusBlanket2 = BusBlanket2;
    write(&EditorSettings::SpiceNetHeader);
    write(&EditorSettings::SpiceBusBlanket1);
    write(&EditorSettings::SpiceBusBlanket2);

    s.bCapa = bCapa;
    s.bCapaN = bCapaN;
    s.Capa_ld = Capa_ld;
    s.Capa_wd = Capa_wd;
    s.bAddU_Spice = bAddU_Spice;
    s.bNoDotEnd_Spice = bNoDotEnd_Spice;
    s.nNetListLineLength = nNetListLineLength;
    s.bExpandParam = bExpandParam;
    s.bExpandBinning = bExpandBinning;
    s.bEraseLWBinningRange = bEraseLWBinningRange;
    s.bReplaceMosLevelNumber = bReplaceMosLevelNumber;
    s.bExpandGlobal = bExpandGlobal;
    write(&EditorSettings::bCapa);
    write(&EditorSettings::bCapaN);
    write(&EditorSettings::Capa_ld);
    write(&EditorSettings::Capa_wd);
    write(&EditorSettings::bAddU_Spice);
    write(&EditorSettings::bNoDotEnd_Spice);
    write(&EditorSettings::nNetListLineLength);
    write(&EditorSettings::bExpandParam);
    write(&EditorSettings::bExpandBinning);
    write(&EditorSettings::bEraseLWBinningRange);
    write(&EditorSettings::bReplaceMosLevelNumber);
    write(&EditorSettings::bExpandGlobal);
    return ok;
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
