#pragma once

#include <QString>

namespace netlist {

// Replaces every occurrence of macro in text by value, again and again while the text still
// holds the macro. A value that holds the macro itself is put in once only, so the replacement
// always ends.
QString ReplaceMacro(const QString& text, const QString& macro, const QString& value);

// The values of the external-command macros: "$0" the cell file's folder (ending with "/"),
// "$1" the cell name, "$2" the netlist file name, "$3" the simulation folder.
struct ExtComMacros {
    QString schematicDir;
    QString schematicName;
    QString netlistName;
    // The simulation folder as entered; may hold "$0", "$1" and "$2".
    QString simDir;

    // simDir with "$0", "$1" and "$2" replaced, in this order.
    QString SimFolder() const;
    // One word of a command line with "$0", "$3", "$1" and "$2" replaced, in this order.
    QString ExpandWord(const QString& word) const;
};

} // namespace netlist
