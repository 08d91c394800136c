#pragma once
// Carrying out a command line's print request: the printer it names, and the messages of a
// request that fails.

#include "platform/core/ShellCommand.h"

class QPrinter;

namespace platform {

// Points printer at the request's printer: the default one for Print, the named one for
// PrintTo. False, with a message shown, when there is no such printer.
bool SelectRequestedPrinter(const ShellCommand& command, QPrinter& printer, const QString& caption);

// The framework's message for a command that cannot be carried out.
void ReportCommandFailure(const QString& caption);

} // namespace platform
