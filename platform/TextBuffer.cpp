/*
 * Keeps the text as a vector of line strings, with the undo history beside them. SetText splits a
 * whole text into lines that share its storage. Replace orders and clamps its two positions, takes
 * the removed text, lets ReplaceLines change only the affected lines (which emits changed), and
 * then lets Record add the edit to the history. Record merges adjacent typing and groups, and Undo
 * and Redo replay a step through Apply. Each public change first takes a State, emits
 * contentsChanged, and then emits only the undo, redo and modified signals whose value flipped.
 */
#include "platform/TextBuffer.h"

#include <QStringMatcher>

#include <algorithm>
#include <utility>

namespace platform {

// One replacement as the history keeps it: at `at`, `removed` gave way to `inserted`.
struct TextBuffer::Edit {
    // Start of both texts: undo removes `inserted` from here and puts `removed` back, and redo
    // does the reverse.
    TextPosition at;
    QString removed;
    QString inserted;
};

// One undo unit, holding its edits in the order they were made; there is always at least one,
// because Record creates each step with the edit at hand.
struct TextBuffer::Step {
    std::vector<Edit> edits;
    // Typed characters may still join the step.
    bool open = false;
};

// Taken before a change so that NotifyStateChanges can compare it with the state afterwards.
struct TextBuffer::State {
    bool canUndo;
    bool canRedo;
    bool modified;
};

namespace {

// The position behind `text` when it starts at `at`.
TextPosition EndOf(TextPosition at, QStringView text) {
    // With a break the result lands on a later line, e.g. at (2,5) with "ab\ncd" gives (3,2);
    // without one the column just grows, e.g. "xy" gives (2,7).
    const qsizetype lastBreak = text.lastIndexOf(u'\n');
    if (lastBreak < 0)
        return {at.line, at.column + text.size()};
    return {at.line + text.count(u'\n'), text.size() - lastBreak - 1};
}

// Where `position` ends up once [from, to) became text ending at `insertedEnd`.
TextPosition Shifted(TextPosition position, TextPosition from, TextPosition to,
                     TextPosition insertedEnd) {
    // Positions up to `from` stay, positions inside the removed range collapse to `insertedEnd`,
    // and later ones move with it: for from (1,2), to (1,5) and insertedEnd (2,1), (1,7) becomes
    // (2,3) and (4,0) becomes (5,0).
    if (position <= from)
        return position;
    if (position < to)
        return insertedEnd;
    if (position.line == to.line)
        return {insertedEnd.line, insertedEnd.column + position.column - to.column};
    return {position.line + insertedEnd.line - to.line, position.column};
}

// A part of `whole` that shares its storage instead of copying it, so a loaded text costs its
// own size once. The storage is reference counted as for any copy of a QString: it lives as
// long as one line holds it, and editing a line gives the line storage of its own. The part is
// not followed by a NUL (QString::constData does not promise one; only utf16 does, so lines are
// read through constData or size-bound views).
QString SharedPart(const QString& whole, qsizetype start, qsizetype length) {
    // An empty part gets an empty string rather than a handle on the whole storage.
    if (length == 0)
        return {};
    if (!whole.data_ptr().isMutable()) // raw data: no counted storage to share
        return whole.sliced(start, length);
    // Copying the data pointer adds a reference to the same block; moving its begin and setting
    // its size make it show only [start, start + length).
    QString::DataPointer part(whole.data_ptr());
    part.setBegin(part.data() + start);
    part.size = length;
    return QString(std::move(part));
}

// The lines between LFs.
std::vector<QString> SplitLines(const QString& text) {
    // Scans the raw UTF-16 units directly, which is fine because QString::constData holds at least
    // size() units.
    const auto* const begin = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = begin + text.size();
    std::vector<QString> lines;
    // Room to spare, so splitting a line after loading does not move every line.
    const std::size_t count = std::size_t(std::count(begin, end, u'\n')) + 1;
    // E.g. 80 LFs make 81 lines and reserve room for 91.
    lines.reserve(count + count / 8);
    const char16_t* start = begin;
    // Each LF ends a line, and the rest after the last LF becomes the last line, so "a\n" gives
    // "a" and an empty line.
    for (const char16_t* lf; (lf = std::find(start, end, u'\n')) != end; start = lf + 1)
        lines.push_back(SharedPart(text, start - begin, lf - start));
    lines.push_back(SharedPart(text, start - begin, end - start));
    return lines;
}

// Each side of [start, start + length) must be a line edge or a non-word character, so "cat"
// inside "cats" is rejected.
bool IsWholeWord(const QString& line, qsizetype start, qsizetype length) {
    const qsizetype end = start + length;
    return (start == 0 || !TextBuffer::IsWordCharacter(line[start - 1])) &&
           (end == line.size() || !TextBuffer::IsWordCharacter(line[end]));
}

} // namespace

bool TextBuffer::IsWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Starts with one empty line, so LineCount is never zero and m_lines.back() in End is valid.
TextBuffer::TextBuffer() : m_lines(1) {}

TextBuffer::~TextBuffer() = default;

// The state is taken before the history is dropped; after that m_savedStep equals m_nextStep, so
// the buffer reads as unmodified.
void TextBuffer::SetText(const QString& text) {
    const State before = CurrentState();
    m_lines = SplitLines(text);
    m_characters = text.size();
    m_steps.clear();
    m_nextStep = 0;
    m_savedStep = 0;
    m_groupStarted = false;
    emit reset();
    emit contentsChanged();
    NotifyStateChanges(before);
}

QString TextBuffer::Text() const {
    QString text;
    // m_characters already counts the LFs between lines, so this reserves the exact final size.
    text.reserve(m_characters);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            text += u'\n';
        text += m_lines[i];
    }
    return text;
}

qsizetype TextBuffer::CharacterCount() const {
    return m_characters;
}

TextPosition TextBuffer::End() const {
    return {LineCount() - 1, m_lines.back().size()};
}

TextPosition TextBuffer::Clamp(TextPosition position) const {
    // The line is clamped first, so the column is bounded by the line actually chosen, e.g. (-3,
    // 9) on a first line of 4 characters gives (0,4).
    const qsizetype line = std::clamp<qsizetype>(position.line, 0, LineCount() - 1);
    return {line, std::clamp<qsizetype>(position.column, 0, Line(line).size())};
}

QString TextBuffer::TextIn(TextPosition a, TextPosition b) const {
    a = Clamp(a);
    b = Clamp(b);
    if (b < a)
        std::swap(a, b);
    if (a.line == b.line)
        return Line(a.line).sliced(a.column, b.column - a.column);
    // Joins the tail of the first line, every whole middle line and the head of the last line,
    // with an LF before each line after the first.
    QString text = Line(a.line).sliced(a.column);
    for (qsizetype line = a.line + 1; line < b.line; ++line)
        text += u'\n' + Line(line);
    text += u'\n';
    text += QStringView(Line(b.line)).first(b.column);
    return text;
}

TextPosition TextBuffer::ReplaceLines(TextPosition from, TextPosition to,
                                      qsizetype removedCharacters, const QString& text) {
    // Both callers pass the length of the text they took out, so the count is kept without
    // measuring.
    m_characters += text.size() - removedCharacters;
    const std::size_t first = std::size_t(from.line);
    // A change inside one line that adds no line edits that string in place and reports (line, 1,
    // 1).
    if (from.line == to.line && !text.contains(u'\n')) {
        m_lines[first].replace(from.column, to.column - from.column, text);
        emit changed(from.line, 1, 1);
        return {from.line, from.column + text.size()};
    }
    // The rest of the last line is copied before that line's slot is overwritten by the move
    // below.
    const QString suffix = m_lines[std::size_t(to.line)].sliced(to.column);
    std::vector<QString> added = SplitLines(text);
    added.front().prepend(QStringView(m_lines[first]).first(from.column));
    // Taken before the suffix is appended: from (3,2) with "ab\nc" gives (4,1).
    const TextPosition behind{from.line + qsizetype(added.size()) - 1, added.back().size()};
    added.back() += suffix;

    const qsizetype removedLines = to.line - from.line + 1;
    const qsizetype addedLines = qsizetype(added.size());
    const auto at = m_lines.begin() + from.line;
    const qsizetype common = std::min(removedLines, addedLines);
    // New lines first take over the slots of the old ones, and only the surplus is inserted or
    // erased; e.g. 3 lines replaced by 1 move one line and erase two.
    std::move(added.begin(), added.begin() + common, at);
    if (addedLines > removedLines)
        m_lines.insert(at + common, std::make_move_iterator(added.begin() + common),
                       std::make_move_iterator(added.end()));
    else
        m_lines.erase(at + common, at + removedLines);
    emit changed(from.line, removedLines, addedLines);
    return behind;
}

TextPosition TextBuffer::Replace(TextPosition a, TextPosition b, const QString& text,
                                 EditKind kind) {
    a = Clamp(a);
    b = Clamp(b);
    if (b < a)
        std::swap(a, b);
    if (a == b && text.isEmpty())
        return a;
    const State before = CurrentState();
    // The removed text must be read before ReplaceLines changes the lines.
    Edit edit{a, TextIn(a, b), text};
    const TextPosition behind = ReplaceLines(a, b, edit.removed.size(), text);
    // Recorded after the change, so changed (from ReplaceLines) comes before contentsChanged.
    Record(std::move(edit), kind);
    emit contentsChanged();
    NotifyStateChanges(before);
    return behind;
}

void TextBuffer::Record(Edit edit, EditKind kind) {
    // Only typing that adds and removes no LF may join an open step.
    const bool typed =
        kind == EditKind::Typing && !edit.inserted.contains(u'\n') && !edit.removed.contains(u'\n');
    // A new edit drops the redo branch; if the saved text lay in that branch, no undo or redo can
    // reach it again.
    if (m_nextStep < m_steps.size()) {
        m_steps.erase(m_steps.begin() + std::ptrdiff_t(m_nextStep), m_steps.end());
        if (m_savedStep > std::ptrdiff_t(m_nextStep))
            m_savedStep = -1;
    }
    // Inside a group that already has its step, every edit joins it, whatever its kind.
    if (m_groupDepth > 0 && m_groupStarted) {
        m_steps.back().edits.push_back(std::move(edit));
        return;
    }
    if (typed && !m_steps.empty() && m_steps.back().open) {
        Edit& last = m_steps.back().edits.back();
        // Joins only when the new edit starts just behind the last inserted text: last at (0,4)
        // inserting "ab" takes an edit at (0,6); overtyped text is appended to removed.
        if (edit.at == TextPosition{last.at.line, last.at.column + last.inserted.size()}) {
            last.removed += edit.removed;
            last.inserted += edit.inserted;
            return;
        }
    }
    // The previous step is closed so that later typing cannot join it past this edit.
    if (!m_steps.empty())
        m_steps.back().open = false;
    // Steps made inside a group are never open; setting m_groupStarted makes the group's next
    // edits join this step.
    m_steps.push_back(Step{{std::move(edit)}, typed && m_groupDepth == 0});
    m_nextStep = m_steps.size();
    m_groupStarted = m_groupDepth > 0;
}

void TextBuffer::BeginGroup() {
    // Only the outermost BeginGroup resets the flag, so nested groups fill one step.
    if (m_groupDepth++ == 0)
        m_groupStarted = false;
}

void TextBuffer::EndGroup() {
    // An EndGroup without a BeginGroup leaves the depth at zero.
    if (m_groupDepth > 0 && --m_groupDepth == 0)
        m_groupStarted = false;
}

bool TextBuffer::CanUndo() const {
    return m_nextStep > 0;
}

bool TextBuffer::CanRedo() const {
    return m_nextStep < m_steps.size();
}

std::optional<TextRange> TextBuffer::Undo() {
    if (!CanUndo())
        return std::nullopt;
    const State before = CurrentState();
    Step& step = m_steps[--m_nextStep];
    step.open = false;
    // Without this, an edit in a still-open group would append to m_steps.back(), which is the
    // step just undone.
    m_groupStarted = false;
    const TextRange range = Apply(step, false);
    emit contentsChanged();
    NotifyStateChanges(before);
    return range;
}

std::optional<TextRange> TextBuffer::Redo() {
    if (!CanRedo())
        return std::nullopt;
    const State before = CurrentState();
    const TextRange range = Apply(m_steps[m_nextStep++], true);
    emit contentsChanged();
    NotifyStateChanges(before);
    return range;
}

// Undo replays the edits in reverse order, because each later edit was made on the text that the
// earlier ones produced. The range grows to cover each edit, and the earlier range's ends are
// shifted through that edit.
TextRange TextBuffer::Apply(Step& step, bool forward) {
    std::optional<TextRange> range;
    const auto replay = [&](const Edit& edit) {
        const QString& gone = forward ? edit.removed : edit.inserted;
        const QString& text = forward ? edit.inserted : edit.removed;
        const TextPosition to = EndOf(edit.at, gone);
        const TextPosition behind = ReplaceLines(edit.at, to, gone.size(), text);
        if (!range) {
            range = TextRange{edit.at, behind};
            return;
        }
        range->from = std::min(Shifted(range->from, edit.at, to, behind), edit.at);
        range->to = std::max(Shifted(range->to, edit.at, to, behind), behind);
    };
    if (forward)
        std::for_each(step.edits.begin(), step.edits.end(), replay);
    else
        std::for_each(step.edits.rbegin(), step.edits.rend(), replay);
    return *range;
}

bool TextBuffer::IsModified() const {
    // Saved at step 3, one undo reads as modified and a redo reads as unmodified again; -1 matches
    // no step.
    return m_savedStep != std::ptrdiff_t(m_nextStep);
}

void TextBuffer::SetModified(bool modified) {
    const State before = CurrentState();
    // Passing true stores -1, so no undo or redo can return to an unmodified state.
    m_savedStep = modified ? -1 : std::ptrdiff_t(m_nextStep);
    // Typing after a save must not join the step before it, or undo would pass the saved text.
    if (!modified && m_nextStep > 0)
        m_steps[m_nextStep - 1].open = false;
    NotifyStateChanges(before);
}

std::optional<TextRange> TextBuffer::Find(const QString& what, TextPosition from,
                                          FindFlags flags) const {
    if (what.isEmpty())
        return std::nullopt;
    from = Clamp(from);
    const Qt::CaseSensitivity cs =
        flags.testFlag(FindCaseSensitively) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qsizetype length = what.size();
    const auto match = [&](qsizetype line, qsizetype start) {
        return TextRange{{line, start}, {line, start + length}};
    };
    if (!flags.testFlag(FindBackward)) {
        // Prepared once for all the lines: a plain indexOf per line would fold the case of
        // the text sought again for each of them.
        const QStringMatcher matcher(what, cs);
        // The first line is searched from from.column and later lines from 0; a match rejected as
        // no whole word is retried one character later, so overlapping candidates are checked.
        for (qsizetype line = from.line, start = from.column; line < LineCount();
             ++line, start = 0) {
            const QString& text = Line(line);
            for (qsizetype at; (at = matcher.indexIn(text, start)) >= 0; start = at + 1) {
                if (!flags.testFlag(FindWholeWords) || IsWholeWord(text, at, length))
                    return match(line, at);
            }
        }
        return std::nullopt;
    }
    for (qsizetype line = from.line; line >= 0; --line) {
        const QString& text = Line(line);
        // Subtracting the length makes a match end at or before `from`: from column 10 and length
        // 3 give 7. The start >= 0 check matters because lastIndexOf counts a negative position
        // from the end of the line.
        qsizetype start = (line == from.line ? from.column : text.size()) - length;
        for (qsizetype at; start >= 0 && (at = text.lastIndexOf(what, start, cs)) >= 0;
             start = at - 1) {
            if (!flags.testFlag(FindWholeWords) || IsWholeWord(text, at, length))
                return match(line, at);
        }
    }
    return std::nullopt;
}

TextBuffer::State TextBuffer::CurrentState() const {
    return {CanUndo(), CanRedo(), IsModified()};
}

void TextBuffer::NotifyStateChanges(const State& before) {
    const State now = CurrentState();
    if (now.canUndo != before.canUndo)
        emit undoAvailable(now.canUndo);
    if (now.canRedo != before.canRedo)
        emit redoAvailable(now.canRedo);
    if (now.modified != before.modified)
        emit modificationChanged(now.modified);
}

} // namespace platform
