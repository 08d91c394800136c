#pragma once

#include <QString>
#include <QStringList>

namespace netlist {

class SpiceSubcktImport;

// The symbol records of the cell that the SPICE subcircuit import writes, in the terminal
// table's build order: either a generated box (inputs left, outputs and inouts right,
// global nets as properties) or the symbol of another cell file with its terminals
// reordered to match the subcircuit.
class ImportedSymbolWriter {
public:
    static constexpr int kPitch = 20;
    static constexpr int kEdgeX = 160;
    static constexpr int kLabelX = 150;

    static QStringList GeneratedSymbol(const SpiceSubcktImport& table);
    // Appends the cited file's symbol records to lines; false after a message when no cited
    // file is named or it cannot be read.
    static bool CitedSymbol(const SpiceSubcktImport& table, QStringList& lines);
    // The text after the first "-name " of a terminal record, braces removed.
    static QString GetTerminalLineName(const QString& line);
};

} // namespace netlist
