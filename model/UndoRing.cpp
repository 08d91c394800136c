/*
 * Stores undo snapshots as shared runs of element copies. TakeSnapshot keeps m_copyOf, the copy
 * that each live element last matched, and m_runStartingAt, the previous snapshot's runs keyed by
 * their first copy. Unchanged elements therefore reuse their copies, and unchanged runs reuse
 * their vectors. Restore rebuilds the element list from a slot and resets both maps to that
 * snapshot, so the next snapshot shares with it. References and Rebind visit each distinct run
 * only once.
 */
#include "model/UndoRing.h"

#include "model/CCircuit.h"

#include <cstdint>
#include <unordered_set>

namespace model {

namespace {

// Bounds the size of the vector that one changed element forces to be built again.
constexpr std::size_t kMaxRunLength = 256;

// About one copy in 64 ends a run. The choice depends on the copy alone, so the runs of
// two snapshots line up again right after the elements that differ.
bool EndsRun(const CCirvoElement* copy) {
    const auto bits = std::uint64_t(reinterpret_cast<std::uintptr_t>(copy)) >> 4;
    // The top six bits of the product are zero for about one address in 64.
    return ((bits * 0x9E3779B97F4A7C15ULL) >> 58) == 0;
}

} // namespace

// All slots start out sharing one empty snapshot, so Slot can be read before Fill.
UndoRing::UndoRing(int slotCount)
    : m_slots(std::size_t(slotCount), std::make_shared<CircuitSnapshot>()) {}

void UndoRing::Fill(const CCircuit& circuit) {
    const auto snapshot = TakeSnapshot(circuit);
    for (auto& slot : m_slots)
        slot = snapshot;
}

void UndoRing::Store(int slot, const CCircuit& circuit) {
    m_slots[slot] = TakeSnapshot(circuit);
}

std::shared_ptr<const CircuitSnapshot> UndoRing::TakeSnapshot(const CCircuit& circuit) {
    auto snapshot = std::make_shared<CircuitSnapshot>();
    snapshot->m_strFileName = circuit.m_strFileName;
    snapshot->m_strCellName = circuit.m_strCellName;
    snapshot->m_strPathName = circuit.m_strPathName;
    snapshot->m_strFolder = circuit.m_strFolder;

    // Marks the entries that this snapshot meets; an entry left with an older round belongs to an
    // element that has left the circuit.
    ++m_round;
    std::unordered_map<const CCirvoElement*, std::shared_ptr<const CircuitSnapshot::Run>>
        runStartingAt;
    CircuitSnapshot::Run run;

    auto closeRun = [&] {
        if (run.empty())
            return;
        // The previous snapshot's run with the same copies serves again.
        std::shared_ptr<const CircuitSnapshot::Run> shared;
        // Reuse needs the same copies in the same order; a run that starts alike but differs later
        // is built afresh.
        if (const auto it = m_runStartingAt.find(run.front().get());
            it != m_runStartingAt.end() && *it->second == run)
            shared = it->second;
        else
            shared = std::make_shared<const CircuitSnapshot::Run>(std::move(run));
        runStartingAt.emplace(shared->front().get(), shared);
        snapshot->m_runs.push_back(std::move(shared));
        run = {};
    };

    for (const auto& e : circuit.m_listElements) {
        auto [it, added] = m_copyOf.try_emplace(e.get());
        // A new element, or one edited since it was copied, gets a fresh copy; an unchanged
        // element keeps its shared copy.
        if (added || !it->second.copy->SameAsCopyOf(*e))
            it->second.copy = std::make_shared<CCirvoElement>(*e);
        it->second.round = m_round;
        run.push_back(it->second.copy);
        if (EndsRun(run.back().get()) || run.size() >= kMaxRunLength)
            closeRun();
    }
    closeRun();

    // The elements that left the circuit since the last snapshot.
    if (m_copyOf.size() > circuit.m_listElements.size())
        std::erase_if(m_copyOf,
                      [this](const auto& entry) { return entry.second.round != m_round; });
    m_runStartingAt = std::move(runStartingAt);
    return snapshot;
}

void UndoRing::Restore(int slot, CCircuit& circuit) {
    const std::shared_ptr<const CircuitSnapshot> snapshot = m_slots[slot];
    // The node map refers to the elements about to be replaced, so it is emptied here, and the
    // caller rebuilds it.
    circuit.m_mapNodes.RemoveAll();
    circuit.m_strFileName = snapshot->m_strFileName;
    circuit.m_strCellName = snapshot->m_strCellName;
    circuit.m_strPathName = snapshot->m_strPathName;
    circuit.m_strFolder = snapshot->m_strFolder;

    // An element that still equals a copy of the snapshot stays, as if copied again: without
    // nodes and working netlist lines. The others are replaced by new copies.
    std::unordered_map<const CCirvoElement*, ElementList::iterator> keep;
    keep.reserve(circuit.m_listElements.size());
    // Keyed by copy, so that the walk over the snapshot can find the live element that still
    // equals each copy.
    for (auto it = circuit.m_listElements.begin(); it != circuit.m_listElements.end(); ++it)
        if (const auto copy = m_copyOf.find(it->get());
            copy != m_copyOf.end() && copy->second.copy->SameAsCopyOf(**it))
            keep.emplace(copy->second.copy.get(), it);

    ElementList restored;
    // Both maps now describe the restored snapshot, so the next TakeSnapshot reuses its copies and
    // runs.
    m_copyOf.clear();
    m_runStartingAt.clear();
    for (const auto& run : snapshot->m_runs) {
        m_runStartingAt.emplace(run->front().get(), run);
        for (const auto& copy : *run) {
            if (const auto kept = keep.find(copy.get()); kept != keep.end()) {
                // Splicing moves the kept element into restored without making it again.
                restored.splice(restored.end(), circuit.m_listElements, kept->second);
                keep.erase(kept);
                restored.back()->ClearNodes();
                restored.back()->ClearNetLines();
            } else {
                restored.push_back(std::make_unique<CCirvoElement>(*copy));
            }
            m_copyOf.emplace(restored.back().get(), CopyOf{copy, m_round});
        }
    }
    // Elements left behind in the old list, those matching no copy, are destroyed together with
    // restored.
    circuit.m_listElements.swap(restored);
}

template <class F> void UndoRing::ForEachDistinctRun(F&& visit) const {
    std::unordered_set<const CircuitSnapshot*> seenSnapshots;
    std::unordered_set<const CircuitSnapshot::Run*> seenRuns;
    for (const auto& slot : m_slots) {
        // Fill puts one snapshot in every slot, so each snapshot is walked only on its first
        // visit.
        if (!seenSnapshots.insert(slot.get()).second)
            continue;
        for (const auto& run : slot->m_runs)
            if (seenRuns.insert(run.get()).second)
                visit(*run);
    }
}

bool UndoRing::References(const CCircuit* cell) const {
    bool found = false;
    ForEachDistinctRun([&](const CircuitSnapshot::Run& run) {
        for (const auto& e : run)
            found = found || e->m_pCell == cell;
    });
    return found;
}

void UndoRing::Rebind(const CCircuit* from, CCircuit* to) {
    // The copies are shared by the snapshots that hold them, which all move to the new cell.
    ForEachDistinctRun([&](const CircuitSnapshot::Run& run) {
        for (const auto& e : run)
            if (e->m_pCell == from)
                e->m_pCell = to;
    });
}

} // namespace model
