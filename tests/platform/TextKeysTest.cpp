/*
 * Checks that TextKeyActionFor turns one key combination and a read-only flag into an editing
 * command plus a flag for extending the selection, or into no action when the key belongs to
 * typing or the window. The first test parses a table of key strings with QKeySequence. Each
 * string must give exactly one combination, and the result is compared field by field. The second
 * test passes keypad combinations in directly.
 */
#include "platform/core/TextKeys.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeySequence>

using namespace platform;

namespace {

using Command = TextKeyCommand;

// One table row: the key in Qt's portable key text, whether the text is read-only, and the
// expected action, which is empty when the key must be left unhandled.
struct KeyCase {
    const char* key;
    bool readOnly;
    std::optional<TextKeyAction> expected;
};

// The expectation for every row whose key TextKeyActionFor must not claim, such as letters, Ctrl+Q
// and Shift+Tab.
constexpr std::optional<TextKeyAction> kNone = std::nullopt;

// An action without the selection flag: the command moves or edits and any selection is dropped,
// as for Right or Ctrl+C.
TextKeyAction Plain(Command command) {
    return {command, false};
}
// An action with the selection flag set, which the table expects for Shift-held movements such as
// Shift+Left or Ctrl+Shift+End, but not for Shift+Return or Shift+Backspace.
TextKeyAction Select(Command command) {
    return {command, true};
}

TEST(TextKeys, MapsKeysToCommands) {
    // Each test makes sure a QGuiApplication exists before any key is parsed or matched.
    ensureApplication<QGuiApplication>();
    const KeyCase cases[] = {
        {"Ctrl+C", false, Plain(Command::Copy)},
        {"Ctrl+Ins", false, Plain(Command::Copy)},
        {"Ctrl+A", false, Plain(Command::SelectAll)},
        {"Ctrl+Z", false, Plain(Command::Undo)},
        {"Ctrl+Y", false, Plain(Command::Redo)},
        {"Ctrl+Shift+Z", false, Plain(Command::Redo)},
        {"Ctrl+X", false, Plain(Command::Cut)},
        {"Shift+Del", false, Plain(Command::Cut)},
        {"Ctrl+V", false, Plain(Command::Paste)},
        {"Shift+Ins", false, Plain(Command::Paste)},
        {"Ctrl+Backspace", false, Plain(Command::DeletePreviousWord)},
        {"Ctrl+Del", false, Plain(Command::DeleteNextWord)},
        {"Del", false, Plain(Command::DeleteNextCharacter)},
        {"Backspace", false, Plain(Command::DeletePreviousCharacter)},
        {"Shift+Backspace", false, Plain(Command::DeletePreviousCharacter)},
        {"Return", false, Plain(Command::NewLine)},
        {"Shift+Return", false, Plain(Command::NewLine)},
        {"Tab", false, Plain(Command::Tab)},
        {"Right", false, Plain(Command::NextCharacter)},
        {"Shift+Left", false, Select(Command::PreviousCharacter)},
        {"Down", false, Plain(Command::NextRow)},
        {"Shift+Up", false, Select(Command::PreviousRow)},
        {"Home", false, Plain(Command::RowStart)},
        {"Shift+End", false, Select(Command::RowEnd)},
        {"Ctrl+Right", false, Plain(Command::NextWord)},
        {"Ctrl+Shift+Left", false, Select(Command::PreviousWord)},
        {"Ctrl+Home", false, Plain(Command::TextStart)},
        {"Ctrl+Shift+End", false, Select(Command::TextEnd)},
        {"PgDown", false, Plain(Command::NextPage)},
        {"Shift+PgUp", false, Select(Command::PreviousPage)},
        // Keys that type or belong to the window.
        {"A", false, kNone},
        {"Shift+A", false, kNone},
        {"Ctrl+Q", false, kNone},
        {"Shift+Tab", false, kNone},
        // A read-only text copies, selects and moves, and lets editing keys go.
        {"Ctrl+C", true, Plain(Command::Copy)},
        {"Ctrl+A", true, Plain(Command::SelectAll)},
        {"Shift+Right", true, Select(Command::NextCharacter)},
        {"Ctrl+End", true, Plain(Command::TextEnd)},
        {"Ctrl+Z", true, kNone},
        {"Ctrl+V", true, kNone},
        {"Shift+Del", true, kNone},
        {"Backspace", true, kNone},
        {"Return", true, kNone},
        {"Tab", true, kNone},
    };
    for (const KeyCase& c : cases) {
        // Every row runs through the same assertions, so the key and the read-only mode are
        // attached to any failure message.
        SCOPED_TRACE(testing::Message() << c.key << (c.readOnly ? " read-only" : ""));
        const QKeySequence sequence(QString::fromLatin1(c.key));
        // ASSERT ends the whole test when a string parses to zero or several combinations, because
        // sequence[0] would then test the wrong key.
        ASSERT_EQ(sequence.count(), 1);
        const std::optional<TextKeyAction> action = TextKeyActionFor(sequence[0], c.readOnly);
        // Presence is compared first, so the field checks below only read expected when both sides
        // hold an action.
        ASSERT_EQ(action.has_value(), c.expected.has_value());
        if (action) {
            // The commands are compared as int so that a failure prints plain numbers for the enum
            // values.
            EXPECT_EQ(int(action->command), int(c.expected->command));
            EXPECT_EQ(action->select, c.expected->select);
        }
    }
}

// Keypad keys carry Qt::KeypadModifier, which none of the table's strings produce; they must still
// match the ordinary bindings, so keypad Enter gives NewLine just as Return does.
TEST(TextKeys, StandardKeysMatchAlsoFromTheKeypad) {
    ensureApplication<QGuiApplication>();
    // Enter and the arrows of the number block carry the keypad modifier.
    EXPECT_EQ(TextKeyActionFor(QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), false),
              Plain(Command::NewLine));
    EXPECT_EQ(TextKeyActionFor(QKeyCombination(Qt::KeypadModifier, Qt::Key_Left), false),
              Plain(Command::PreviousCharacter));
}

} // namespace
