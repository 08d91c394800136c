#pragma once

#include "model/UndoRing.h"

namespace model {

class CCircuit;

// The undo history of one document: the ring of snapshots and where in it the edits and the
// undos stand. Every edit takes the next slot; undo walks back one slot at a time and, once it
// has gone round the whole ring, comes back to the latest state, saying so as it gets there.
class UndoHistory {
public:
    explicit UndoHistory(int slotCount) : m_ring(slotCount) {}

    int SlotCount() const { return m_ring.SlotCount(); }
    // Edits taken since the document was opened; undo is possible once there is one.
    int Head() const { return m_nHead; }
    bool CanUndo() const { return m_nHead != 0; }
    // The snapshot of edit i, counted as Head() counts (any integer, taken round the ring).
    const CircuitSnapshot& Snapshot(int i) const;

    // Every slot holds circuit: the state the document starts from.
    void Start(const CCircuit& circuit);
    // Records circuit after an edit as the latest state.
    void Push(const CCircuit& circuit);
    // Restores the state one step further back into circuit (the node map is left to the
    // caller); before the oldest kept state, or when back at the latest one, tells the user.
    void Undo(CCircuit& circuit);

    // Whether an element of some snapshot references cell.
    bool References(const CCircuit* cell) const { return m_ring.References(cell); }
    // Points every snapshot element that references from at to instead.
    void Rebind(const CCircuit* from, CCircuit* to) { m_ring.Rebind(from, to); }

private:
    int SlotOf(int i) const;

    UndoRing m_ring;
    int m_nHead = 0;
    int m_nPos = 0;
};

} // namespace model
