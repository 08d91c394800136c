#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace netlist {

// A Verilog module has one port per bus, while a symbol may draw a terminal per bit (as the
// import does): the terminals that share a base name, such as b[1] and b[0], are the one port b.
struct VerilogPort {
    QString base;
    QList<int> terminals; // indexes into the terminal names, in terminal order
};

// The ports of the given terminal names, in the order of each base's first terminal.
std::vector<VerilogPort> VerilogPortsOf(const QStringList& terminals);

// The bits from high down to low that names of one base cover together.
struct BitSpan {
    int high = 0;
    int low = 0;
};

// A Verilog escaped identifier (one that begins with "\") runs to the next white space, so
// whatever follows one must stand after a blank: the name, with that blank when it is escaped.
// A "\" that closes an escaped name in the cell goes: \d[0]\ is written "\d[0] ".
QString EndedVerilogName(const QString& name);

// The name a module knows a port or net of a cell by: the bus base, as the cell holds a bit of
// an escaped bus \bus [2] as \bus[2]; but an escaped identifier that does not end with a select
// keeps its brackets, as in \gen[0].q, and so does one the cell closes with a "\", as the
// import holds the scalar \d[0]  (see VerilogEscapedName).
QString VerilogBaseName(const QString& name);

// The net name with `end` after its escaped identifier (without a closing "\"), ahead of a
// select; any other name is returned unchanged.
QString MarkEscapedNameEnd(const QString& net, QChar end);

// The span of the names that carry an index (a plain name carries none); none without any.
std::optional<BitSpan> SpannedBits(const QStringList& names);

// True when the port's terminals stand one after another and each names one bit, one index above
// the bit before ("d[0]", "d[1]", "d[2]"): the way the import lists a vector declared from its
// lowest bit up, [0:2], whose direction a Verilog netlist keeps. Any other port runs from its
// highest bit to its lowest.
bool IsAscendingPort(const VerilogPort& port, const QStringList& terminals);

} // namespace netlist
