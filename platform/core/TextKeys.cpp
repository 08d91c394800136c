/*
 * Turns one key combination into an editing command for a text view, plus whether that command
 * extends the selection. Each combination is looked up in a fixed table, and the first matching
 * row wins. Rows name either a platform standard key, which is checked against that platform's
 * bindings, or an exact extra combination. For a read-only text, rows whose command changes the
 * text are passed over.
 */
#include "platform/core/TextKeys.h"

#include <QKeySequence>
#include <QList>

#include <variant>

namespace platform {

namespace {

using Command = TextKeyCommand;
using Key = std::variant<QKeySequence::StandardKey, QKeyCombination>;

// A table row: a key and its command; select is true only on the Select rows, whose move extends
// the selection instead of collapsing it.
struct KeyRow {
    Key key;
    Command command;
    bool select = false;
};

// Builds the exact combinations of the table, which compare with every modifier counted.
constexpr QKeyCombination Combination(Qt::KeyboardModifiers modifiers, Qt::Key key) {
    return QKeyCombination(modifiers, key);
}

// Searched in order, the first row that matches wins. The commands that change the text
// (Undo to Tab) are skipped for a read-only text, which lets its keys fall through to the moves.
const KeyRow kKeyRows[] = {
    {QKeySequence::Copy, Command::Copy},
    {Combination(Qt::ControlModifier, Qt::Key_Insert), Command::Copy},
    {QKeySequence::SelectAll, Command::SelectAll},
    {QKeySequence::Undo, Command::Undo},
    {QKeySequence::Redo, Command::Redo},
    {Combination(Qt::ControlModifier, Qt::Key_Y), Command::Redo},
    {Combination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z), Command::Redo},
    {QKeySequence::Cut, Command::Cut},
    {Combination(Qt::ShiftModifier, Qt::Key_Delete), Command::Cut},
    {QKeySequence::Paste, Command::Paste},
    {Combination(Qt::ShiftModifier, Qt::Key_Insert), Command::Paste},
    {QKeySequence::DeleteStartOfWord, Command::DeletePreviousWord},
    {QKeySequence::DeleteEndOfWord, Command::DeleteNextWord},
    {QKeySequence::Delete, Command::DeleteNextCharacter},
    {QKeySequence::Backspace, Command::DeletePreviousCharacter},
    {Combination(Qt::NoModifier, Qt::Key_Backspace), Command::DeletePreviousCharacter},
    {Combination(Qt::ShiftModifier, Qt::Key_Backspace), Command::DeletePreviousCharacter},
    {QKeySequence::InsertParagraphSeparator, Command::NewLine},
    {QKeySequence::InsertLineSeparator, Command::NewLine},
    {Combination(Qt::NoModifier, Qt::Key_Tab), Command::Tab},
    {QKeySequence::SelectNextChar, Command::NextCharacter, true},
    {QKeySequence::MoveToNextChar, Command::NextCharacter},
    {QKeySequence::SelectPreviousChar, Command::PreviousCharacter, true},
    {QKeySequence::MoveToPreviousChar, Command::PreviousCharacter},
    {QKeySequence::SelectNextLine, Command::NextRow, true},
    {QKeySequence::MoveToNextLine, Command::NextRow},
    {QKeySequence::SelectPreviousLine, Command::PreviousRow, true},
    {QKeySequence::MoveToPreviousLine, Command::PreviousRow},
    {QKeySequence::SelectStartOfLine, Command::RowStart, true},
    {QKeySequence::MoveToStartOfLine, Command::RowStart},
    {QKeySequence::SelectEndOfLine, Command::RowEnd, true},
    {QKeySequence::MoveToEndOfLine, Command::RowEnd},
    {QKeySequence::SelectNextWord, Command::NextWord, true},
    {QKeySequence::MoveToNextWord, Command::NextWord},
    {QKeySequence::SelectPreviousWord, Command::PreviousWord, true},
    {QKeySequence::MoveToPreviousWord, Command::PreviousWord},
    {QKeySequence::SelectStartOfDocument, Command::TextStart, true},
    {QKeySequence::MoveToStartOfDocument, Command::TextStart},
    {QKeySequence::SelectEndOfDocument, Command::TextEnd, true},
    {QKeySequence::MoveToEndOfDocument, Command::TextEnd},
    {QKeySequence::SelectNextPage, Command::NextPage, true},
    {QKeySequence::MoveToNextPage, Command::NextPage},
    {QKeySequence::SelectPreviousPage, Command::PreviousPage, true},
    {QKeySequence::MoveToPreviousPage, Command::PreviousPage},
};

// Compares enum values, so it holds for each command whose value lies between Undo and Tab,
// whatever order the table lists them in.
bool ChangesText(Command command) {
    return command >= Command::Undo && command <= Command::Tab;
}

// A standard key matches as in QKeyEvent::matches, where the keypad and group switch modifiers
// make no difference; the extra combinations match exactly.
bool Matches(QKeyCombination key, const Key& row) {
    // An extra combination must agree in every modifier, so Ctrl+Y with the keypad modifier set
    // does not match it.
    if (const auto* combination = std::get_if<QKeyCombination>(&row))
        return key == *combination;
    // Drops the keypad and group switch modifiers first, so an arrow key sent with KeypadModifier
    // still matches the plain arrow of MoveToNextChar.
    const QKeyCombination plain(
        key.keyboardModifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier), key.key());
    // The bindings are the current platform's sequences for the standard key, and contains
    // compares whole sequences, so all other modifiers must still agree.
    return QKeySequence::keyBindings(std::get<QKeySequence::StandardKey>(row))
        .contains(QKeySequence(plain));
}

} // namespace

// Walks the rows in table order, so an earlier row shadows a later one bound to the same keys.
std::optional<TextKeyAction> TextKeyActionFor(QKeyCombination key, bool readOnly) {
    for (const KeyRow& row : kKeyRows) {
        if (readOnly && ChangesText(row.command))
            continue;
        if (Matches(key, row.key))
            return TextKeyAction{row.command, row.select};
    }
    // No row matched, or only rows skipped for a read-only text did.
    return std::nullopt;
}

} // namespace platform
