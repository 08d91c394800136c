#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace netlist {

namespace TerminalKind {
enum : int { Input = 0, Output = 1, Inout = 2, Global = 3 };
}

// A terminal of an imported subcircuit: its name and TerminalKind.
struct ImportedTerminal {
    QString name;
    int kind = TerminalKind::Input;
};

// The symbol records of the cell that the SPICE subcircuit import writes, from its terminals
// in build order: either a generated box (inputs left, outputs and inouts right,
// global nets as properties) or the symbol of another cell file with its terminals
// reordered to match the subcircuit.
class ImportedSymbolWriter {
public:
    static constexpr int kPitch = 20;
    static constexpr int kEdgeX = 160;
    static constexpr int kLabelX = 150;

    static QStringList GeneratedSymbol(const QString& subcktName,
                                       const QList<ImportedTerminal>& terminals);
    // Appends the symbol records of the cell file citedPath to lines, its terminals in the
    // order of terminals; false after a message when no file is named or it cannot be read.
    static bool CitedSymbol(const QString& citedPath, const QList<ImportedTerminal>& terminals,
                            QStringList& lines);
    // The text after the first "-name " of a terminal record, braces removed.
    static QString GetTerminalLineName(const QString& line);
};

} // namespace netlist
