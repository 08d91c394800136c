#pragma once

#include <QString>

class QIODevice;

namespace model {

class CCircuit;

// Reads the records of a ".trz" file into a cell. Rejects nothing: unknown records add no
// element, missing words read as empty, non-numbers as 0.
class CellFileReader {
public:
    // Deletes the cell's elements, then applies every line of the open file. A leading UTF-8
    // byte-order mark and a carriage return before each line feed are dropped.
    static bool Read(CCircuit& cell, QIODevice& file);
    // Applies one record (without its line end) to the cell.
    static void ApplyLine(CCircuit& cell, const QString& line);
    // Whether the file at path is a cell file: it holds at least one Info or element record
    // under a view word. Notes or a netlist saved without an extension hold none.
    static bool HoldsCellRecord(const QString& path);
};

} // namespace model
