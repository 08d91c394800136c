#pragma once

#include <QString>

#include <array>

namespace model {
class EditorProfile;
}

namespace netlist {

// One of the five external commands: its command line and its switches (make the netlist
// first, console program, keep the console window).
struct ExtComCommand {
    QString command;
    int preNet = 0;
    int dos = 0;
    int ret = 0;

    friend bool operator==(const ExtComCommand&, const ExtComCommand&) = default;
};

// The profile section "ExtCom": the simulation folder and the five commands.
struct ExtComSettings {
    static constexpr int kCommands = 5;

    QString simDir = QStringLiteral("$0");
    std::array<ExtComCommand, kCommands> commands;

    // Defaults where a value is missing.
    static ExtComSettings Read(const model::EditorProfile& profile);
    // Writes "SimDir", "ExtCom1" … "ExtCom5", "PreNet1" … "PreNet5", "Ret1" … "Ret5",
    // "Dos1" … "Dos5" in this order; false when a value could not be stored (the others are
    // written all the same).
    bool Write(model::EditorProfile& profile) const;

    friend bool operator==(const ExtComSettings&, const ExtComSettings&) = default;
};

} // namespace netlist
