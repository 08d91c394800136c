#pragma once

#include <QString>

namespace model {

class CCircuit;

// Whether an instance of placed in host's schematic would make a cell contain itself: placed
// is host, or a cell below placed calls host. The cells below are read into the cache as a
// netlist run reads them; a reference whose file cannot be found calls nothing, so that the
// check asks no question of its own.
bool WouldContainItself(CCircuit& placed, const CCircuit& host);
// The message that refuses such a placement.
QString SelfContainmentText(const CCircuit& placed, const CCircuit& host);

} // namespace model
