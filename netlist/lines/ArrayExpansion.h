#pragma once

#include "netlist/lines/BusNames.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace model {
class CCircuit;
}

namespace netlist {

// The netlist line of element index (0 = the element named by the right bound) of an arrayed
// instance. arrayLine is the instance line with its property references filled in and its
// terminal references still in place, connectionLine the same line with the nets put in.
// Each net is passed whole to every element or cut into one slice per element. On a width
// that does not fit, a message names the cell and the result is empty: the caller then
// writes the connection line unexpanded.
QString ExpandArrayLine(const model::CCircuit& cell, QStringView arrayLine,
                        QStringView connectionLine, int index);

// The lines of one instance entry, highest element first. An entry whose instance word is a
// malformed range (reported as ReportMalformedBus does, with shown), or whose expansion fails,
// gives its connection line once, unexpanded.
QStringList ExpandArrayEntry(const model::CCircuit& cell, QStringView arrayLine,
                             QStringView connectionLine, ShownBusRanges* shown = nullptr);

} // namespace netlist
