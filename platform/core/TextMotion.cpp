/*
 * Implements the cursor moves that need no layout on a TextBuffer. Each move stays within one line
 * and crosses to a neighbouring line only at a line's ends, through NextCharacter and
 * PreviousCharacter. Characters fall into space, word and other classes, and the word moves and
 * WordAt walk runs of one class. OverwrittenEnd steps with NextCharacter, so a surrogate pair
 * counts once.
 */
#include "platform/core/TextMotion.h"

#include "platform/core/LineReplacer.h"

#include <algorithm>

namespace platform {

namespace {

enum class CharClass { Space, Word, Other };

CharClass ClassOf(QChar c) {
    if (c.isSpace())
        return CharClass::Space;
    if (IsWordCharacter(c))
        return CharClass::Word;
    return CharClass::Other;
}

} // namespace

TextPosition NextCharacter(const TextBuffer& text, TextPosition position) {
    const QString line = text.Line(position.line);
    if (position.column < line.size()) {
        qsizetype column = position.column + 1;
        // Stepping over a following low surrogate keeps the position off the middle of a pair:
        // from column 0 before a pair, the result is 2, not 1.
        if (column < line.size() && line[column].isLowSurrogate())
            ++column;
        return {position.line, column};
    }
    if (position.line + 1 < text.LineCount())
        return {position.line + 1, 0};
    return position;
}

TextPosition PreviousCharacter(const TextBuffer& text, TextPosition position) {
    if (position.column > 0) {
        const QString line = text.Line(position.line);
        qsizetype column = position.column - 1;
        // Landing on a low surrogate moves back to its high half: from just after a pair at
        // columns 3 and 4 (column 5), the result is 3.
        if (column > 0 && line[column].isLowSurrogate())
            --column;
        return {position.line, column};
    }
    if (position.line > 0)
        return {position.line - 1, text.LineLength(position.line - 1)};
    return position;
}

TextPosition NextWord(const TextBuffer& text, TextPosition position) {
    const QString line = text.Line(position.line);
    qsizetype column = position.column;
    if (column >= line.size())
        return NextCharacter(text, position);
    const CharClass first = ClassOf(line[column]);
    // A start on a space skips this loop, so only the spaces are crossed: in "ab  cd", both column
    // 0 and column 2 go to 4.
    while (column < line.size() && first != CharClass::Space && ClassOf(line[column]) == first)
        ++column;
    while (column < line.size() && ClassOf(line[column]) == CharClass::Space)
        ++column;
    return {position.line, column};
}

TextPosition PreviousWord(const TextBuffer& text, TextPosition position) {
    const QString line = text.Line(position.line);
    qsizetype column = position.column;
    if (column == 0)
        return PreviousCharacter(text, position);
    // Spaces before the position are crossed first, then one run of the class before them: in "ab
    // cd", column 4 goes to 0.
    while (column > 0 && ClassOf(line[column - 1]) == CharClass::Space)
        --column;
    if (column > 0) {
        const CharClass kind = ClassOf(line[column - 1]);
        while (column > 0 && ClassOf(line[column - 1]) == kind)
            --column;
    }
    return {position.line, column};
}

TextRange WordAt(const TextBuffer& text, TextPosition position) {
    const QString line = text.Line(position.line);
    if (line.isEmpty())
        return {position, position};
    // Clamping gives a position at the line's end the run of its last character: in "ab" at column
    // 2, the range is 0 to 2.
    qsizetype from = std::min(position.column, line.size() - 1);
    const CharClass kind = ClassOf(line[from]);
    qsizetype to = from;
    while (from > 0 && ClassOf(line[from - 1]) == kind)
        --from;
    while (to < line.size() && ClassOf(line[to]) == kind)
        ++to;
    return {{position.line, from}, {position.line, to}};
}

TextPosition OverwrittenEnd(const TextBuffer& text, TextPosition cursor, const QString& typed) {
    TextPosition end = cursor;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // A low surrogate adds no step, because NextCharacter already took the whole pair. At the
        // line's end, typed characters are appended and replace nothing, so end stays there.
        if (typed[i].isLowSurrogate() || end.column >= text.LineLength(end.line))
            continue;
        end = NextCharacter(text, end);
    }
    return end;
}

} // namespace platform
