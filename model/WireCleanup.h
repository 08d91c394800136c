#pragma once

namespace model {

class CCircuit;

// The steps of the wire clean-up of a cell (CCircuit::NormalizeWires). Every step looks up
// nearby wires and nodes through a spatial hash, so that wires which do not touch cost
// nothing, while the results and the list order are those of walking the whole list.
class WireCleanup {
public:
    static void SplitDiagonalWires(CCircuit& cell);
    static void RemoveZeroWires(CCircuit& cell);
    static bool MergeCollinearWires(CCircuit& cell);
    static bool RemoveCoveredWires(CCircuit& cell, bool selectedOnly);
    static bool SplitWiresAtNodes(CCircuit& cell, bool selectedOnly);
};

} // namespace model
