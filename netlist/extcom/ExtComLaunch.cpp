/*
 * Turns a command line into a program, its arguments and the simulation folder, expanding the
 * macros word by word, and starts that program detached.
 */
#include "netlist/extcom/ExtComLaunch.h"

#include "platform/core/Messages.h"
#include "platform/core/Processes.h"

namespace netlist {

ExtComLaunch ExtComLaunch::Build(const QString& commandLine, const ExtComMacros& macros) {
    ExtComLaunch launch;
    launch.workDir = macros.SimFolder();
    QStringList words = platform::splitCommandLine(commandLine);
    for (QString& word : words)
        word = macros.ExpandWord(word);
    if (!words.isEmpty())
        launch.program = words.takeFirst();
    launch.args = words;
    return launch;
}

bool ExtComLaunch::Start() const {
    return platform::startDetached(program, args, workDir);
}

bool ExtComLaunch::StartOrReport() const {
    if (Start())
        return true;
    // Only StartOrReport tells the user about a failure; Start leaves that to its caller.
    platform::messageBox(QStringLiteral("外部プログラムを起動中にエラーが発生しました\n\n"));
    return false;
}

} // namespace netlist
