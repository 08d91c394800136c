#pragma once

#include <QString>

namespace netlist {

class NetlistLog;

// The first lines of every netlist a run writes. They tell a netlist this program wrote from
// any other file under the same name, such as the netlist a cell was imported from, which a
// run must not replace unasked.
namespace NetlistHeader {

// SPICE and CDL: a rule of asterisks, then this and the top cell.
inline const QString kTopLevel = QStringLiteral("* Top Level: ");
// Verilog: "//", then this and the top cell's file.
inline const QString kVerilogTopLevel = QStringLiteral("// Top Level Schematic File: ");

// True when the file begins as a netlist of any format that this program writes, also when
// its long lines were folded (a long path or cell name, the post-processor's line width).
bool IsOwnNetlist(const QString& path);

// True when a run may write its netlist to path: there is no file there, or a netlist this
// program wrote, or the user agreed to replace the file; the log says what was asked and
// answered. name is the netlist name as the log shows it.
bool MayReplace(const QString& path, const QString& name, NetlistLog& log);

} // namespace NetlistHeader

} // namespace netlist
