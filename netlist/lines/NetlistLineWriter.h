#pragma once

#include <QString>
#include <QStringList>

class QIODevice;
namespace model {
struct EditorSettings;
} // namespace model

namespace netlist {

// The line writers of the netlist files: UTF-8, "\n" line ends. Lengths and fold limits count
// UTF-16 units of the line.

// Writes line in UTF-8, then "\n" when lineEnd is exactly 1.
void WriteNetlistLine(QIODevice& file, const QString& line, int lineEnd);

// The bus words of a line written bit by bit between the delimiters b1 and b2; a line without
// both "[" and "]" is returned unchanged, any other is re-joined with a blank after every word.
// A range word that runs upwards or is too wide to expand is kept as written and added to
// malformed, for the caller to report.
QString ExpandSpiceBuses(const QString& line, const QString& b1, const QString& b2,
                         QStringList& malformed);

// The physical lines of a SPICE/CDL line folded at 72 characters with "+" continuations. The
// last entry is the rest after the last fold, empty when nothing is left.
QStringList FoldSpiceLine(const QString& line);

// The physical lines of a Verilog line folded at 78 characters; the last entry is the rest.
QStringList FoldVerilogLine(const QString& line);

// The second-pass writer of SPICE and CDL: bus expansion with the delimiters of the settings'
// netlist type, then folding. An empty line writes nothing. The malformed range words it keeps
// are added to malformed.
void WriteSpiceLine(QIODevice& file, const QString& line, int lineEnd,
                    const model::EditorSettings& settings, QStringList& malformed);

// The second-pass writer of Verilog: folding only; an empty line gives an empty line.
void WriteVerilogLine(QIODevice& file, const QString& line, int lineEnd);

} // namespace netlist
