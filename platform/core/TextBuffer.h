#pragma once

#include <QObject>
#include <QString>

#include <compare>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LineReplacer;
class ReplacedLines;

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

// The text of an edit control kept as an array of logical lines, each a place in UTF-8 bytes
// that the buffer owns: the text as it was loaded (lines never edited are read from it and
// decoded when asked for) and the lines written since. A large file thus costs about its own
// size once, an edit touches only the lines it changes, and the loaded bytes are given back once
// most of them are no longer part of the text. Holds the undo history and the modified flag; a
// view draws the lines and turns keys into calls of Replace.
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
    // The same for the bytes of a file in UTF-8, taken over without a copy: a line ends at LF
    // or CR+LF (a lone CR stays in its line). Bytes that are not UTF-8 read as U+FFFD (and are
    // then copied once, as the replaced text).
    void LoadUtf8(std::string bytes);
    // The lines joined by LF, without a line end after the last.
    QString Text() const;
    // The same in UTF-8.
    std::string Utf8Text() const;

    // How a line ends in a file. A loaded line keeps the end it was loaded with until an edit
    // writes it; the lines an edit writes take the text's line end.
    enum class LineEnd { Lf, CrLf };
    // The text's line end: after a load, the end most lines of the file have (on a tie the
    // first line's); a text without any line end leaves it as it was.
    LineEnd TextLineEnd() const { return m_lineEnd; }
    // From now on every line ends so, edited or not, until the next load.
    void SetLineEnds(LineEnd end);
    // The text as a file holds it: UTF-8, each line followed by its own end, none after the
    // last. An unedited load gives back its bytes exactly.
    std::string Utf8FileText() const;

    // Never less than one: an empty text is one empty line.
    qsizetype LineCount() const { return qsizetype(m_lines.size()); }
    // The line without its end, decoded.
    QString Line(qsizetype index) const;
    // Its length in UTF-16 code units, without decoding it.
    qsizetype LineLength(qsizetype index) const;
    // Its UTF-8 bytes, valid until the next change of the text.
    std::string_view LineUtf8(qsizetype index) const;
    // Characters of all lines plus one LF between each two.
    qsizetype CharacterCount() const;
    TextPosition End() const;
    // The nearest valid position: line and column brought into range, and never between the
    // two halves of a surrogate pair.
    TextPosition Clamp(TextPosition position) const;
    // The text between two positions (in either order), lines joined by LF.
    QString TextIn(TextPosition a, TextPosition b) const;

    // The one editing step: the text between a and b (either order) becomes text (which may
    // hold LFs). Returns the position just behind the inserted text. Emits changed, then
    // contentsChanged; a no-op (nothing removed, nothing inserted) changes nothing.
    TextPosition Replace(TextPosition a, TextPosition b, const QString& text,
                         EditKind kind = EditKind::Other);

    // Several edits that undo as one step. Nested calls count.
    void BeginGroup();
    void EndGroup();

    // Replaces every match of `what` (as Find sees it, from the start of the text) by `with` in
    // one undo step, announced by one changed signal; returns the count. The search goes on
    // behind each replacement, so a replacement holding the text is not replaced again, and a
    // whole word is judged by the text as replaced so far.
    qsizetype ReplaceAll(const QString& what, const QString& with, FindFlags flags = {});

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

    // Entries of the line array an edit wrote or moved, counted since the buffer was made: an
    // edit costs its own lines plus, where it changes their number, the lines behind them.
    qsizetype LineIndexWork() const { return m_lineIndexWork; }

    // The next match from `from` (forward: at or after it; backward: ending at or before it);
    // nothing when there is none. Matches do not span lines. Whole words: the characters
    // around the match are not letters, digits or '_'.
    std::optional<TextRange> Find(const QString& what, TextPosition from,
                                  FindFlags flags = {}) const;

signals:
    // Lines [firstLine, firstLine + removedLines) were replaced by
    // [firstLine, firstLine + addedLines); a change inside one line is (line, 1, 1). An
    // operation of several edits (a replace-all, an undo of a group) tells one range that
    // spans them all.
    void changed(qsizetype firstLine, qsizetype removedLines, qsizetype addedLines);
    // The whole text was replaced (SetText, LoadUtf8).
    void reset();
    // After every change of the text, edited or set.
    void contentsChanged();
    void undoAvailable(bool available);
    void redoAvailable(bool available);
    void modificationChanged(bool modified);

private:
    struct Edit;
    struct Rewrite;
    struct Step;
    struct State;
    // The line range one change replaced, as the changed signal tells it.
    struct Change {
        qsizetype first;
        qsizetype removed;
        qsizetype added;
    };
    // Bytes of lines, each ending at an LF (the last loaded line may end with the bytes).
    struct Store {
        std::string bytes;
        // Bytes still in use by lines, their line ends counted.
        std::size_t used = 0;
        // A CR before an LF belongs to the line end (a loaded file's CR+LF).
        bool crlf = false;
    };
    // Where a line starts: an offset in the loaded bytes, or with kWritten set in the lines
    // written since; kCrLf tells that the line ends with CR+LF in a file.
    using LineStart = quint64;
    static constexpr LineStart kWritten = LineStart(1) << 63;
    static constexpr LineStart kCrLf = LineStart(1) << 62;
    static constexpr LineStart kOffset = ~(kWritten | kCrLf);

    const Store& StoreOf(LineStart start) const;
    // The line's bytes with (withEnd) or without its line end.
    std::string_view BytesOf(LineStart start, bool withEnd) const;
    // Makes the lines of `bytes` (split at LF) the whole text.
    void Load(std::string bytes, bool crlf);
    // Returns the range the step left in place.
    TextRange Apply(Step& step, bool forward);
    // Replaces the text between two ordered, valid positions without touching the history;
    // returns the position behind the inserted text. The callers hold the removed text
    // already, so they give its length. The change is told once the operation ends (Notify).
    // The lines written take the text's line end, or those of `ends` (one for each line).
    TextPosition ReplaceLines(TextPosition from, TextPosition to, qsizetype removedCharacters,
                              const QString& text, const std::vector<bool>* ends = nullptr);
    // Writes lines (the text split at LF) behind the written ones and appends where they start
    // to `starts`.
    void WriteLines(QStringView text, const std::vector<bool>* ends,
                    std::vector<LineStart>& starts);
    // A line's end in a file.
    bool EndsWithCrLf(LineStart start) const;
    // The end of each line in [first, last].
    std::vector<bool> EndsOf(qsizetype first, qsizetype last) const;
    // Takes a line out of the byte counts of its store.
    void Forget(LineStart start);
    // Writes one line of UTF-8 bytes (no LF in them).
    LineStart WriteLine(std::string_view bytes, bool crlf);
    // Replace All, its redo and its undo: each runs once over the line array, so however many
    // lines a replacement splits, no line moves more than once. Notes the lines the rewrite
    // changes in `lines` and returns the number of replacements.
    qsizetype NoteLinesToReplace(const LineReplacer& replacer, ReplacedLines& lines) const;
    void ReplaceNotedLines(const Rewrite& rewrite);
    void RestoreNotedLines(const ReplacedLines& lines);
    // Lines [first, first + removed) became [first, first + added).
    void TellLinesChanged(qsizetype first, qsizetype removed, qsizetype added);
    // Gives back what no line uses any more: loaded bytes once most of them are out of the
    // text, written bytes once more of them are dead than alive, and room for lines.
    void Compact();
    // Whether the loaded bytes are given back once `used` of them are still in the text.
    bool LoadedBytesGoBack(std::size_t used) const;
    void Record(Edit edit, EditKind kind);
    State CurrentState() const;
    // Ends an editing operation: the changed signal for all its lines, then contentsChanged
    // and whatever undo, redo and modified states it changed.
    void Notify(const State& before);
    void NotifyStateChanges(const State& before);

    std::vector<LineStart> m_lines;
    Store m_loaded;
    Store m_written;
    // The lines the current operation has changed so far.
    std::optional<Change> m_change;
    std::vector<Step> m_steps;
    std::size_t m_nextStep = 0;
    // The step index of the saved text; -1 once no undo or redo can reach it.
    std::ptrdiff_t m_savedStep = 0;
    int m_groupDepth = 0;
    // Whether the open group already holds a step of its own.
    bool m_groupStarted = false;
    qsizetype m_characters = 0;
    qsizetype m_lineIndexWork = 0;
    LineEnd m_lineEnd = LineEnd::Lf;
    // Set by SetLineEnds: every line ends so.
    std::optional<LineEnd> m_allLinesEnd;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TextBuffer::FindFlags)

} // namespace platform
