#pragma once

#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

namespace model {

class CCircuit;
class CCirvoElement;

// A copy of a cell as undo restores it: copies of its elements (sharing the referenced cells)
// and its file identity. Edits of the cell never reach it; only UndoRing::Rebind rewrites its
// instances' cell pointers when the cell they reference is replaced in the cache. Snapshots taken
// one after another share the element copies, and the runs of them, that did not change in between.
class CircuitSnapshot {
public:
    // A run of consecutive element copies; runs end where the copies' addresses say, so that
    // an insertion or deletion changes the run it falls in and leaves the others as they were.
    using Run = std::vector<std::shared_ptr<CCirvoElement>>;

    QString m_strFileName;
    QString m_strCellName;
    QString m_strPathName;
    QString m_strFolder;

    // Visits the element copies head to tail.
    template <class F> void ForEachElement(F&& visit) const {
        for (const auto& run : m_runs)
            for (const auto& e : *run)
                visit(static_cast<const CCirvoElement&>(*e));
    }

private:
    friend class UndoRing;
    std::vector<std::shared_ptr<const Run>> m_runs;
};

// The undo snapshots of one document in a fixed number of slots. Storing a snapshot copies
// only the elements that differ from the previous snapshot, so a full ring costs about one
// copy of the cell plus what the edits changed.
class UndoRing {
public:
    explicit UndoRing(int slotCount);

    int SlotCount() const { return int(m_slots.size()); }
    const CircuitSnapshot& Slot(int slot) const { return *m_slots[slot]; }

    // Every slot receives the same snapshot of circuit.
    void Fill(const CCircuit& circuit);
    // Slot receives a snapshot of circuit.
    void Store(int slot, const CCircuit& circuit);
    // Replaces circuit's elements and file identity with copies of the slot's; the node map
    // is left for the caller to rebuild.
    void Restore(int slot, CCircuit& circuit);

    // Whether an element of some snapshot references cell.
    bool References(const CCircuit* cell) const;
    // Points every snapshot element that references from at to instead.
    void Rebind(const CCircuit* from, CCircuit* to);

private:
    std::shared_ptr<const CircuitSnapshot> TakeSnapshot(const CCircuit& circuit);
    // Each distinct run of the ring once.
    template <class F> void ForEachDistinctRun(F&& visit) const;

    std::vector<std::shared_ptr<const CircuitSnapshot>> m_slots;
    struct CopyOf {
        std::shared_ptr<CCirvoElement> copy;
        quint64 round = 0; // the snapshot that last met the element
    };
    // The copy each element of the circuit matched when the last snapshot was taken or
    // restored; a copy is reused while the element still equals it. Kept from one snapshot to
    // the next, so that an edit pays for the entries of the elements it changed only.
    std::unordered_map<const CCirvoElement*, CopyOf> m_copyOf;
    quint64 m_round = 0;
    // The runs of the last snapshot taken or restored, by their first element copy.
    std::unordered_map<const CCirvoElement*, std::shared_ptr<const CircuitSnapshot::Run>>
        m_runStartingAt;
};

} // namespace model
