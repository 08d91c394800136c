#pragma once
// The standard requests of a program's command line: nothing, open a file, print a file on
// the default printer ("/p FILE"), or print it on a named printer ("/pt FILE PRINTER"). A
// program that prints ends once the file is printed.

#include <QString>
#include <QStringList>

namespace platform {

struct ShellCommand {
    enum Kind { Nothing, Open, Print, PrintTo, Invalid };
    Kind kind = Nothing;
    QString file;
    QString printer; // PrintTo only

    bool printsAndEnds() const { return kind == Print || kind == PrintTo; }
};

// The request of the arguments after the program's name. A switch is matched without regard
// to letter case and may start with "-" as well as "/"; "/p" without a file or "/pt" without
// a printer is Invalid.
ShellCommand ParseShellCommand(const QStringList& arguments);

} // namespace platform
