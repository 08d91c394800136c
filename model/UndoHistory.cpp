/*
 * Turns edit counts into ring slots: m_nHead counts the edits and m_nPos is the state that undo
 * last restored. Start must fill the ring first. Push advances both counters, and Undo steps only
 * m_nPos back.
 */
#include "model/UndoHistory.h"

#include "platform/core/Messages.h"

namespace model {

int UndoHistory::SlotOf(int i) const {
    const int count = SlotCount();
    // Negative counts wrap as well: with 4 slots, i = -1 gives ((-1 % 4) + 4) % 4 = 3.
    return ((i % count) + count) % count;
}

const CircuitSnapshot& UndoHistory::Snapshot(int i) const {
    return m_ring.Slot(SlotOf(i));
}

void UndoHistory::Start(const CCircuit& circuit) {
    m_ring.Fill(circuit);
}

void UndoHistory::Push(const CCircuit& circuit) {
    ++m_nHead;
    m_ring.Store(SlotOf(m_nHead), circuit);
    m_nPos = m_nHead;
}

void UndoHistory::Undo(CCircuit& circuit) {
    if (--m_nPos < 0)
        m_nPos = SlotCount() - 1;
    if (SlotOf(m_nPos - 1) == SlotOf(m_nHead))
        platform::messageBox(
            QStringLiteral("UNDOバッファを一巡しました。\nこれより前の状態へは"
                           "戻れません。\n 次にUNDOを行うと、最終状態へ戻ります。"));
    if (SlotOf(m_nPos) == SlotOf(m_nHead))
        platform::messageBox(
            QStringLiteral("UNDOバッファを一巡しましたので、最終状態へ戻ります。"));
    m_ring.Restore(SlotOf(m_nPos), circuit);
}

} // namespace model
