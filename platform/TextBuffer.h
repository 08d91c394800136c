#pragma once

#include <QObject>
#include <QString>

#include <compare>
#include <optional>
#include <vector>

namespace platform {

// A place in the text: a logical line and a UTF-16 column in it (0 .. line length).
struct TextPosition {
    qsizetype line = 0;
    qsizetype column = 0;
    friend auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

struct TextRange {
    TextPosition from;
    TextPosition to;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// The text of an edit control kept as an array of logical lines, so a large file costs about
// its own size and an edit touches only the lines it changes. Holds the undo history and the
// modified flag; a view draws the lines and turns keys into calls of Replace.
class TextBuffer : public QObject {
    Q_OBJECT
public:
    enum FindFlag { FindBackward = 1, FindCaseSensitively = 2, FindWholeWords = 4 };
    Q_DECLARE_FLAGS(FindFlags, FindFlag)

    // How an edit joins the undo history: typed characters that follow one another at the
    // same place undo together; anything else is a step of its own.
    enum class EditKind { Typing, Other };

    TextBuffer();
    ~TextBuffer() override;

    // The whole text at once (lines split at LF; a CR stays in its line). Clears the undo
    // history and the modified flag; emits reset.
    void SetText(const QString& text);
    // The lines joined by LF, without a line end after the last.
    QString Text() const;

    // Never less than one: an empty text is one empty line.
    qsizetype LineCount() const { return qsizetype(m_lines.size()); }
    const QString& Line(qsizetype index) const { return m_lines[std::size_t(index)]; }
    // Characters of all lines plus one LF between each two.
    qsizetype CharacterCount() const;
    TextPosition End() const;
    // The nearest valid position (line and column brought into range).
    TextPosition Clamp(TextPosition position) const;
    // The text between two positions (in either order), lines joined by LF.
    QString TextIn(TextPosition a, TextPosition b) const;

    // The one editing step: the text between a and b (either order) becomes text (which may
    // hold LFs). Returns the position just behind the inserted text. Emits changed, then
    // contentsChanged; a no-op (nothing removed, nothing inserted) changes nothing.
    TextPosition Replace(TextPosition a, TextPosition b, const QString& text,
                         EditKind kind = EditKind::Other);

    // Several edits (a replace-all) that undo as one step. Nested calls count.
    void BeginGroup();
    void EndGroup();

    bool CanUndo() const;
    bool CanRedo() const;
    // Each returns the range of text the step left in place (to select or put the cursor
    // behind); nothing when there was nothing to undo or redo.
    std::optional<TextRange> Undo();
    std::optional<TextRange> Redo();

    // Set by every edit, cleared by SetText and by SetModified(false) after a save; an undo
    // back to the saved state clears it again.
    bool IsModified() const;
    void SetModified(bool modified);

    // Letters, digits and '_': what whole-word search and word-wise moves take as a word.
    static bool IsWordCharacter(QChar c);

    // The next match from `from` (forward: at or after it; backward: ending at or before it);
    // nothing when there is none. Matches do not span lines. Whole words: the characters
    // around the match are not letters, digits or '_'.
    std::optional<TextRange> Find(const QString& what, TextPosition from,
                                  FindFlags flags = {}) const;

signals:
    // Lines [firstLine, firstLine + removedLines) were replaced by
    // [firstLine, firstLine + addedLines); a change inside one line is (line, 1, 1).
    void changed(qsizetype firstLine, qsizetype removedLines, qsizetype addedLines);
    // The whole text was replaced (SetText).
    void reset();
    // After every change of the text, edited or set.
    void contentsChanged();
    void undoAvailable(bool available);
    void redoAvailable(bool available);
    void modificationChanged(bool modified);

private:
    struct Edit;
    struct Step;
    struct State;
    // Returns the range the step left in place.
    TextRange Apply(Step& step, bool forward);
    // Replaces the text between two ordered, valid positions without touching the history;
    // returns the position behind the inserted text. The callers hold the removed text
    // already, so they give its length.
    TextPosition ReplaceLines(TextPosition from, TextPosition to, qsizetype removedCharacters,
                              const QString& text);
    void Record(Edit edit, EditKind kind);
    State CurrentState() const;
    void NotifyStateChanges(const State& before);

    std::vector<QString> m_lines;
    std::vector<Step> m_steps;
    std::size_t m_nextStep = 0;
    // The step index of the saved text; -1 once no undo or redo can reach it.
    std::ptrdiff_t m_savedStep = 0;
    int m_groupDepth = 0;
    // Whether the open group already holds a step of its own.
    bool m_groupStarted = false;
    qsizetype m_characters = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TextBuffer::FindFlags)

} // namespace platform
