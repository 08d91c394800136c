#pragma once

#include "platform/core/TextBuffer.h"

#include <QString>

namespace platform {

// The cursor moves of a text edit control that need no layout: by character, where the two
// halves of a surrogate pair count as one and a line end as one, and by word, where a word is a
// run of word characters or a run of other marks, and spaces go with the word before them.

// One character on, or to the next line's start; the text's end stays.
TextPosition NextCharacter(const TextBuffer& text, TextPosition position);
// One character back, or to the previous line's end; the text's start stays.
TextPosition PreviousCharacter(const TextBuffer& text, TextPosition position);
// Past the word at the position and the spaces behind it; at a line's end, to the next line.
TextPosition NextWord(const TextBuffer& text, TextPosition position);
// Back over spaces to the start of the word before them; at a line's start, to the previous
// line's end.
TextPosition PreviousWord(const TextBuffer& text, TextPosition position);
// The run of characters of one class (word, space, other) at the position, which a double click
// selects; the character before a line's end stands for the end.
TextRange WordAt(const TextBuffer& text, TextPosition position);
// Where the characters that `typed` takes the place of in overwrite mode end: one for each typed
// character, none past the line's end.
TextPosition OverwrittenEnd(const TextBuffer& text, TextPosition cursor, const QString& typed);

} // namespace platform
