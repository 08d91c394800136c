/*
 * Only the first argument decides the request, and arguments beyond what a switch needs are
 * ignored. An empty list gives Nothing, and any first word that is neither switch is taken as a
 * file to open, even one starting with "-".
 */
#include "platform/core/ShellCommand.h"

namespace platform {
namespace {

// Compares everything after the first character, so "/P" and "-pt" both match, but "/pt" does not
// match "p".
bool isSwitch(const QString& word, const char* name) {
    return (word.startsWith(QLatin1Char('/')) || word.startsWith(QLatin1Char('-'))) &&
           word.mid(1).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

ShellCommand ParseShellCommand(const QStringList& arguments) {
    ShellCommand command;
    if (arguments.isEmpty())
        return command;
    const QString& first = arguments.first();
    if (isSwitch(first, "p")) {
        command = arguments.size() >= 2 ? ShellCommand{ShellCommand::Print, arguments[1], {}}
                                        : ShellCommand{ShellCommand::Invalid, {}, {}};
    } else if (isSwitch(first, "pt")) {
        command = arguments.size() >= 3
                      ? ShellCommand{ShellCommand::PrintTo, arguments[1], arguments[2]}
                      : ShellCommand{ShellCommand::Invalid, {}, {}};
    } else {
        command = {ShellCommand::Open, first, {}};
    }
    return command;
}

} // namespace platform
