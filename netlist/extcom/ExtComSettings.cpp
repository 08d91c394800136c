/*
 * Reads and writes the external-command settings in the profile section "ExtCom": the folder value
 * "SimDir" plus four numbered keys for each command. Read starts from a default-built record and
 * overlays what the profile holds. Write keeps writing after a failed value and reports the
 * failure only through its result.
 */
#include "netlist/extcom/ExtComSettings.h"

#include "model/EditorProfile.h"

namespace netlist {

namespace {

const QString kSection = QStringLiteral("ExtCom");

// Turns a zero-based index into a one-based key, so Key("Ret", 0) gives "Ret1" and Key("Dos", 4)
// gives "Dos5".
QString Key(const char* name, int index) {
    return QLatin1String(name) + QString::number(index + 1);
}

} // namespace

ExtComSettings ExtComSettings::Read(const model::EditorProfile& profile) {
    ExtComSettings s;
    // The record's own simDir is passed as the default, so a missing key keeps "$0".
    s.simDir = profile.ReadString(kSection, QStringLiteral("SimDir"), s.simDir);
    for (int i = 0; i < kCommands; ++i) {
        ExtComCommand& c = s.commands[i];
        c.command = profile.ReadString(kSection, Key("ExtCom", i), QString());
        c.preNet = profile.ReadInt(kSection, Key("PreNet", i), 0);
        c.ret = profile.ReadInt(kSection, Key("Ret", i), 0);
        c.dos = profile.ReadInt(kSection, Key("Dos", i), 0);
    }
    return s;
}

bool ExtComSettings::Write(model::EditorProfile& profile) const {
    bool ok = profile.WriteString(kSection, QStringLiteral("SimDir"), simDir);
    for (int i = 0; i < kCommands; ++i)
        ok = profile.WriteString(kSection, Key("ExtCom", i), commands[i].command) && ok;
    for (int i = 0; i < kCommands; ++i)
        ok = profile.WriteInt(kSection, Key("PreNet", i), commands[i].preNet) && ok;
    for (int i = 0; i < kCommands; ++i)
        ok = profile.WriteInt(kSection, Key("Ret", i), commands[i].ret) && ok;
    for (int i = 0; i < kCommands; ++i)
        ok = profile.WriteInt(kSection, Key("Dos", i), commands[i].dos) && ok;
    return ok;
}

} // namespace netlist
