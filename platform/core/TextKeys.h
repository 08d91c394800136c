#pragma once

#include <QKeyCombination>

#include <optional>

namespace platform {

// What a key does in a text edit control, apart from typing its character. Undo to Tab change
// the text; the moves follow them.
enum class TextKeyCommand {
    Copy,
    SelectAll,
    Undo,
    Redo,
    Cut,
    Paste,
    DeletePreviousWord,
    DeleteNextWord,
    DeleteNextCharacter,
    DeletePreviousCharacter,
    NewLine,
    Tab,
    NextCharacter,
    PreviousCharacter,
    NextRow,
    PreviousRow,
    RowStart,
    RowEnd,
    NextWord,
    PreviousWord,
    TextStart,
    TextEnd,
    NextPage,
    PreviousPage,
};

struct TextKeyAction {
    TextKeyCommand command;
    // A move that takes the selection with it (the Shift variant) instead of dropping it.
    bool select = false;
    friend bool operator==(const TextKeyAction&, const TextKeyAction&) = default;
};

// The action of a key (with its modifiers) by the platform's standard bindings and the Windows
// ones that users of a plain edit control expect besides (Ctrl+Insert, Shift+Delete, Ctrl+Y...);
// none for a key that types a character or does nothing. A read-only text takes only the keys
// that leave it unchanged. Needs a QGuiApplication, which knows the platform's bindings.
std::optional<TextKeyAction> TextKeyActionFor(QKeyCombination key, bool readOnly);

} // namespace platform
