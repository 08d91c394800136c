/*
 * Drives UndoHistory through tables of edits and undos on a one-wire cell, checking which state
 * each undo restores and which message it shows. Start records the opened state, Push records each
 * edit, and Undo writes a recorded state back into the cell. The ring has slotCount slots, and the
 * two messages mark reaching the oldest state and wrapping back to the latest.
 */
#include "tests/model/ModelFixtures.h"

#include "model/UndoHistory.h"
#include "platform/core/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace model {

namespace {

const QString kOldestReached =
    QStringLiteral("UNDOバッファを一巡しました。\nこれより前の状態へは戻れません。\n "
                   "次にUNDOを行うと、最終状態へ戻ります。");
const QString kBackToLatest =
    QStringLiteral("UNDOバッファを一巡しましたので、最終状態へ戻ります。");

// A run of edits and undos on a cell of one wire; an edit moves the wire to its y, an undo
// (y < 0) expects the restored y and the message it shows (empty: none).
struct Step {
    int editY;
    int expectY = 0;
    QString message = {};
};
struct HistoryCase {
    const char* name;
    int slotCount;
    std::vector<Step> steps;
};

constexpr int kUndo = -1;

class UndoHistoryTable : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(UndoHistoryTable, RestoresEachStateAndWarnsAtTheEndsOfTheRing) {
    const HistoryCase& c = GetParam();
    platform::ScriptedMessages messages;
    platform::ScopedMessageService scope(messages);
    CCircuit cell;
    CCirvoElement* wire = AddWire(cell, {0, 0}, {10, 0});
    UndoHistory history(c.slotCount);
    history.Start(cell);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        if (s.editY != kUndo) {
            wire->m_pt1.setY(s.editY);
            history.Push(cell);
            continue;
        }
        // Only a message shown by this undo counts; the size taken before it keeps earlier
        // messages out.
        const auto shownBefore = messages.shown().size();
        history.Undo(cell);
        // The element is fetched again after each undo, because the restored cell may hold
        // different element objects than before.
        wire = cell.m_listElements.front().get();
        EXPECT_EQ(wire->m_pt1.y(), s.expectY) << "step " << i;
        const QString shown =
            messages.shown().size() > shownBefore ? messages.shownTexts().back() : QString();
        EXPECT_EQ(shown, s.message) << "step " << i;
    }
}

// With four slots holding 0, 10 and 20, two undos reach 0, a third stays there with the
// oldest-state warning, and a fourth wraps to 20. With three slots and four edits only 20, 30 and
// 40 survive, so the warning comes as soon as 20 is reached. In the last case the edit to 50 is
// stored after 20, so undoing it returns 20, not 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoHistoryTable,
    ::testing::Values(HistoryCase{"BackThroughEveryEditToTheOpenedState",
                                  4,
                                  {{10}, {20}, {kUndo, 10}, {kUndo, 0}}},
                      HistoryCase{"RoundTheRingWarnsThenReturnsToTheLatest",
                                  4,
                                  {{10},
                                   {20},
                                   {kUndo, 10},
                                   {kUndo, 0},
                                   {kUndo, 0, kOldestReached},
                                   {kUndo, 20, kBackToLatest},
                                   {kUndo, 10}}},
                      HistoryCase{"MoreEditsThanSlotsKeepOnlyTheNewest",
                                  3,
                                  {{10},
                                   {20},
                                   {30},
                                   {40},
                                   {kUndo, 30},
                                   {kUndo, 20, kOldestReached},
                                   {kUndo, 40, kBackToLatest}}},
                      HistoryCase{"AnEditAfterUndosTakesTheSlotAfterTheNewest",
                                  4,
                                  {{10}, {20}, {kUndo, 10}, {kUndo, 0}, {50}, {kUndo, 20}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UndoHistory, NothingToUndoUntilTheFirstEdit) {
    CCircuit cell;
    AddWire(cell, {0, 0}, {10, 0});
    UndoHistory history(3);
    history.Start(cell);
    EXPECT_FALSE(history.CanUndo());
    history.Push(cell);
    EXPECT_TRUE(history.CanUndo());
    // Start alone leaves nothing to undo; the first Push makes undo possible and moves Head to 1.
    EXPECT_EQ(history.Head(), 1);
}

} // namespace

} // namespace model
