#pragma once

#include "netlist/extcom/ExtComMacros.h"

#include <QString>
#include <QStringList>

namespace netlist {

// What starting one external command runs: the program, its arguments and the working
// folder. The command line is cut into words before the macros are put in, so a macro value
// with blanks, quotes or shell characters stays one literal argument; nothing goes through a
// shell.
struct ExtComLaunch {
    QString program;
    QStringList args;
    QString workDir;

    // The program is the first word; quote a path that holds blanks. An empty command line
    // gives an empty program.
    static ExtComLaunch Build(const QString& commandLine, const ExtComMacros& macros);

    // Starts the program without waiting for it; false when it could not be started.
    bool Start() const;
    // Start, with the message box "外部プログラムを起動中にエラーが発生しました" when it fails.
    bool StartOrReport() const;
};

} // namespace netlist
