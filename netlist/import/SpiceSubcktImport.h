#pragma once

#include "netlist/import/ImportedSymbolWriter.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace netlist {

// The SPICE subcircuit import without its window: the ".subckt" headers and ".global" nets
// of a SPICE or CDL file, the terminal table of the chosen subcircuit, the symbol mode and the
// output path. The subcircuit bodies are not read.
//
// The table is three parallel columns; a row is (name, kind, build position). Moving and
// sorting rows serve checking only: the cell is written by build position, the globals
// first and then the pins in header order.
class SpiceSubcktImport {
public:
    // 1 when the file holds at least one ".subckt" statement, else 0 (also when it cannot be
    // read). Lines are trimmed; empty lines and "*" comments are skipped, also between a
    // statement and its "+" continuation lines, which join the statement with one blank.
    int ReadSpiceSubckts(const QString& path);
    // Files one joined statement; 1 when it is a ".subckt" statement.
    int CollectSpiceLine(const QString& statement);
    // The word after ".subckt"; the empty string for an index out of range.
    QString GetSubcktName(int index) const;
    // Builds the table of subcircuit index (globals, then pins with guessed kinds) and
    // proposes the output path next to the input.
    void SelectSubckt(int index);
    // The kind a pin name suggests: output for "o..." and "q...", global for "v..." and
    // "gnd...", input for anything else (letter case ignored).
    static int GuessKind(const QString& pin);

    int GetRowCount() const { return int(m_aTermNames.size()); }
    void SetKind(int row, int kind);
    // Exchanges row with its neighbour above (step -1) or below (step 1); the row's new
    // number, or row itself when there is no such neighbour.
    int MoveRow(int row, int step);
    // Ascending: lower kind first, then the smaller name (exact code-unit order); descending
    // the reverse. Equal rows keep their order.
    void SortRows(bool ascending);
    // Row indices in build-position order.
    QList<int> RowsInBuildOrder() const;
    // The rows' terminals in build-position order.
    QList<ImportedTerminal> TerminalsInBuildOrder() const;

    // Writes the cell file at m_strOutPath; false after a failure, which has shown its
    // message and written nothing.
    bool WriteSymbolFile() const;

    QString m_strSpicePath;
    QStringList m_aSubcktLines;
    QStringList m_aGlobalNets;
    QStringList m_aTermNames;
    QList<int> m_aTermKinds;
    QList<int> m_aTermOrder;
    int m_nSubckt = 0;
    QString m_strOutPath;
    // 0 generate the symbol from the terminal table, 1 cite the symbol of another cell file.
    int m_nSymbolMode = 0;
    QString m_strCitedPath;

private:
    void AddRow(const QString& name, int kind);
    void SwapRows(int a, int b);
};

} // namespace netlist
