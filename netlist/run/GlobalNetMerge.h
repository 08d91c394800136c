#pragma once

#include <QString>

namespace netlist {

// The line with the run's global nets put in front of its nodes or ports, for the mode that
// gives every subcircuit its global nets as ports. globalNets is " " + name for each global
// in map order. An instance line (instanceLine true) takes the nets right after its name, a
// subcircuit header right after the subcircuit's name. A word GLOBAL={net} on an instance
// line connects that global to net for this instance; on a header such a word is dropped.
// A header without a subcircuit name is returned unchanged.
QString MergeGlobalNets(const QString& globalNets, const QString& line, bool instanceLine);

} // namespace netlist
