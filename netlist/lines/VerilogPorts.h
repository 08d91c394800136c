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

// The span of the names that carry an index (a plain name carries none); none without any.
std::optional<BitSpan> SpannedBits(const QStringList& names);

} // namespace netlist
