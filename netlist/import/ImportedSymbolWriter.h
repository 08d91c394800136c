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
    // The generated box, the Verilog import's too: terminals kPitch apart from y = 0 on its
    // edges at -kEdgeX and kEdgeX, labelled inside at -kLabelX and kLabelX; its top edge at
    // kBoxTop, where the cell's name stands, its bottom edge kBoxBelow under the last row of
    // terminals, and the property "name" at kPropertyX, kPropertyBelow under that row.
    static constexpr int kPitch = 20;
    static constexpr int kEdgeX = 160;
    static constexpr int kLabelX = 150;
    static constexpr int kBoxTop = -30;
    static constexpr int kBoxBelow = 10;
    static constexpr int kPropertyX = -100;
    static constexpr int kPropertyBelow = 60;

    // "{x y}", as records give a point.
    static QString Point(int x, int y);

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
