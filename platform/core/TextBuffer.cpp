#include "platform/core/TextBuffer.h"

#include "platform/core/LineReplacer.h"
#include "platform/core/ReplacedLines.h"

#include <QStringDecoder>
#include <QStringMatcher>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace platform {

// One replacement as the history keeps it: at `at`, `removed` gave way to `inserted`.
struct TextBuffer::Rewrite {
    LineReplacer replacer;
    ReplacedLines lines;
    qsizetype matches = 0;
};

struct TextBuffer::Edit {
    TextPosition at;
    QString removed;
    QString inserted;
    // The ends of the lines the edit wrote over, given back by its undo.
    std::vector<bool> removedEnds;
    // A Replace All in place of the above.
    std::unique_ptr<Rewrite> rewrite;
};

struct TextBuffer::Step {
    std::vector<Edit> edits;
    // Typed characters may still join the step.
    bool open = false;
};

struct TextBuffer::State {
    bool canUndo;
    bool canRedo;
    bool modified;
};

namespace {

// The position behind `text` when it starts at `at`.
TextPosition EndOf(TextPosition at, QStringView text) {
    const qsizetype lastBreak = text.lastIndexOf(u'\n');
    if (lastBreak < 0)
        return {at.line, at.column + text.size()};
    return {at.line + text.count(u'\n'), text.size() - lastBreak - 1};
}

// Where `position` ends up once [from, to) became text ending at `insertedEnd`.
TextPosition Shifted(TextPosition position, TextPosition from, TextPosition to,
                     TextPosition insertedEnd) {
    if (position <= from)
        return position;
    if (position < to)
        return insertedEnd;
    if (position.line == to.line)
        return {insertedEnd.line, insertedEnd.column + position.column - to.column};
    return {position.line + insertedEnd.line - to.line, position.column};
}

// The UTF-16 code units a byte of valid UTF-8 adds: one where a character starts, and a second
// where a four-byte one (a surrogate pair) starts.
int Utf16Units(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return ((b & 0xC0) != 0x80) + (b >= 0xF0);
}

qsizetype Utf16Length(std::string_view bytes) {
    qsizetype count = 0;
    std::size_t i = 0;
    // Eight bytes at a time, a loaded file being mostly long runs of them: a continuation byte
    // has its top bits 10, a four-byte lead its top bits 1111.
    constexpr quint64 kTop = 0x8080808080808080;
    // The sum of the eight bytes of a word whose bytes are each 0 or 1.
    const auto sum = [](quint64 ones) { return qsizetype((ones * 0x0101010101010101) >> 56); };
    for (; i + 8 <= bytes.size(); i += 8) {
        quint64 w;
        std::memcpy(&w, bytes.data() + i, 8);
        const quint64 continuation = w & ~(w << 1) & kTop;
        const quint64 fourByteLead = w & (w << 1) & (w << 2) & (w << 3) & kTop;
        count += 8 - sum(continuation >> 7) + sum(fourByteLead >> 7);
    }
    for (; i < bytes.size(); ++i)
        count += Utf16Units(bytes[i]);
    return count;
}

// UTF-8 as the buffer holds it: a U+FEFF in front is a character, not a byte-order mark.
QStringDecoder Utf8Decoder() {
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                    QStringDecoder::Flag::ConvertInitialBom);
}

QString Decoded(std::string_view bytes) {
    return Utf8Decoder().decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

// Decodes lines one after another into the same storage: a search that looks at every line of
// a large text then spends no allocation on each.
class LineDecoder {
public:
    // Valid until the next call.
    QStringView operator()(std::string_view bytes) {
        // A line decodes to no more UTF-16 code units than it has bytes.
        m_line.resize(qsizetype(bytes.size()));
        auto* const out = reinterpret_cast<char16_t*>(m_line.data());
        // ASCII, most lines of a simulator's output, is widened without the decoder's toll.
        unsigned char any = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            out[i] = b;
            any |= b;
        }
        if (any < 0x80)
            return QStringView(out, qsizetype(bytes.size()));
        const QChar* const end = m_decoder.appendToBuffer(
            m_line.data(), QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        return QStringView(m_line.constData(), end - m_line.constData());
    }

private:
    QStringDecoder m_decoder = Utf8Decoder();
    QString m_line;
};

// The column, or the one before it when it would part a surrogate pair (the lines hold UTF-8,
// which has no half characters), and no more than the line's length.
qsizetype ColumnBefore(std::string_view bytes, qsizetype column) {
    qsizetype units = 0;
    for (std::size_t i = 0; i < bytes.size() && units < column; ++i) {
        const int added = Utf16Units(bytes[i]);
        if (added == 2 && units + 1 == column)
            return units;
        units += added;
    }
    return std::min(units, column);
}

Qt::CaseSensitivity CaseOf(TextBuffer::FindFlags flags) {
    return flags.testFlag(TextBuffer::FindCaseSensitively) ? Qt::CaseSensitive
                                                           : Qt::CaseInsensitive;
}

// Whether a match of `length` at `start` stands apart from the characters around it; `before`
// is the character in front of it (none at the start of the line).
bool IsWholeWord(std::optional<QChar> before, QStringView line, qsizetype start, qsizetype length) {
    const qsizetype end = start + length;
    return (!before || !IsWordCharacter(*before)) &&
           (end == line.size() || !IsWordCharacter(line[end]));
}

bool IsWholeWord(QStringView line, qsizetype start, qsizetype length) {
    return IsWholeWord(start > 0 ? std::optional(line[start - 1]) : std::nullopt, line, start,
                       length);
}

} // namespace

TextBuffer::TextBuffer() : m_lines(1) {}

TextBuffer::~TextBuffer() = default;

void TextBuffer::SetText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    Load(std::string(utf8.constData(), std::size_t(utf8.size())), false);
}

void TextBuffer::LoadUtf8(std::string bytes) {
    if (!QByteArrayView(bytes.data(), qsizetype(bytes.size())).isValidUtf8()) {
        const QByteArray valid = Decoded(bytes).toUtf8();
        bytes.assign(valid.constData(), std::size_t(valid.size()));
    }
    Load(std::move(bytes), true);
}

void TextBuffer::Load(std::string bytes, bool crlf) {
    const State before = CurrentState();
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    std::vector<LineStart> lines;
    // Room to spare, so splitting a line after loading does not move every line.
    const std::size_t count = std::size_t(std::count(begin, end, '\n')) + 1;
    lines.reserve(count + count / 8);
    lines.push_back(0);
    // The CRs that are part of a line end are no characters of the text.
    qsizetype endingCrs = 0;
    const LineStart textEnd = m_lineEnd == LineEnd::CrLf ? kCrLf : 0;
    for (const char* lf = begin; (lf = static_cast<const char*>(std::memchr(lf, '\n', end - lf)));
         ++lf) {
        if (!crlf)
            lines.back() |= textEnd;
        else if (lf > begin + lines.back() && lf[-1] == '\r') {
            lines.back() |= kCrLf;
            ++endingCrs;
        }
        lines.push_back(LineStart(lf + 1 - begin));
    }
    // The end most lines have, the first line's on a tie.
    const qsizetype ended = qsizetype(lines.size()) - 1;
    if (crlf && ended > 0) {
        const bool firstCrLf = lines.front() & kCrLf;
        m_lineEnd = endingCrs * 2 > ended || (endingCrs * 2 == ended && firstCrLf) ? LineEnd::CrLf
                                                                                   : LineEnd::Lf;
    }
    m_allLinesEnd.reset();
    m_characters = Utf16Length(bytes) - endingCrs;
    m_lines = std::move(lines);
    // Swapped, not assigned: a short string assigned to a long one keeps the long one's memory.
    m_loaded.bytes.swap(bytes);
    m_loaded.used = m_loaded.bytes.size();
    m_loaded.crlf = crlf;
    std::string().swap(m_written.bytes);
    m_written.used = 0;
    m_change.reset();
    m_steps.clear();
    m_nextStep = 0;
    m_savedStep = 0;
    m_groupStarted = false;
    emit reset();
    emit contentsChanged();
    NotifyStateChanges(before);
}

const TextBuffer::Store& TextBuffer::StoreOf(LineStart start) const {
    return start & kWritten ? m_written : m_loaded;
}

std::string_view TextBuffer::BytesOf(LineStart start, bool withEnd) const {
    const Store& store = StoreOf(start);
    const std::size_t offset = std::size_t(start & kOffset);
    const char* const begin = store.bytes.data() + offset;
    const std::size_t rest = store.bytes.size() - offset;
    const auto* const lf = static_cast<const char*>(std::memchr(begin, '\n', rest));
    if (!lf)
        return {begin, rest};
    std::size_t length = std::size_t(lf - begin);
    if (withEnd)
        return {begin, length + 1};
    if (store.crlf && length > 0 && begin[length - 1] == '\r')
        --length;
    return {begin, length};
}

std::string_view TextBuffer::LineUtf8(qsizetype index) const {
    return BytesOf(m_lines[std::size_t(index)], false);
}

QString TextBuffer::Line(qsizetype index) const {
    return Decoded(LineUtf8(index));
}

qsizetype TextBuffer::LineLength(qsizetype index) const {
    return Utf16Length(LineUtf8(index));
}

std::string TextBuffer::Utf8Text() const {
    std::string text;
    text.reserve(m_loaded.used + m_written.used);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += BytesOf(m_lines[i], false);
    }
    return text;
}

QString TextBuffer::Text() const {
    return Decoded(Utf8Text());
}

bool TextBuffer::EndsWithCrLf(LineStart start) const {
    return m_allLinesEnd ? *m_allLinesEnd == LineEnd::CrLf : (start & kCrLf) != 0;
}

std::string TextBuffer::Utf8FileText() const {
    std::string text;
    text.reserve(m_loaded.used + m_written.used + m_lines.size());
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            text += EndsWithCrLf(m_lines[i - 1]) ? "\r\n" : "\n";
        text += BytesOf(m_lines[i], false);
    }
    return text;
}

void TextBuffer::SetLineEnds(LineEnd end) {
    m_lineEnd = end;
    m_allLinesEnd = end;
}

std::vector<bool> TextBuffer::EndsOf(qsizetype first, qsizetype last) const {
    std::vector<bool> ends;
    ends.reserve(std::size_t(last - first + 1));
    for (qsizetype line = first; line <= last; ++line)
        ends.push_back(m_lines[std::size_t(line)] & kCrLf);
    return ends;
}

void TextBuffer::Forget(LineStart start) {
    (start & kWritten ? m_written : m_loaded).used -= BytesOf(start, true).size();
}

qsizetype TextBuffer::CharacterCount() const {
    return m_characters;
}

TextPosition TextBuffer::End() const {
    return {LineCount() - 1, LineLength(LineCount() - 1)};
}

TextPosition TextBuffer::Clamp(TextPosition position) const {
    const qsizetype line = std::clamp<qsizetype>(position.line, 0, LineCount() - 1);
    return {line, ColumnBefore(LineUtf8(line), std::max<qsizetype>(position.column, 0))};
}

QString TextBuffer::TextIn(TextPosition a, TextPosition b) const {
    a = Clamp(a);
    b = Clamp(b);
    if (b < a)
        std::swap(a, b);
    if (a.line == b.line)
        return Line(a.line).sliced(a.column, b.column - a.column);
    // The whole lines between are decoded at once, straight into a text of the exact size,
    // which an undo step may keep for long.
    std::string between = "\n";
    for (qsizetype line = a.line + 1; line < b.line; ++line) {
        between += LineUtf8(line);
        between += '\n';
    }
    const QString first = Line(a.line);
    const QString last = Line(b.line);
    QString text(first.size() - a.column + Utf16Length(between) + b.column, Qt::Uninitialized);
    QChar* out = std::copy(first.cbegin() + a.column, first.cend(), text.data());
    out = Utf8Decoder().appendToBuffer(out,
                                       QByteArrayView(between.data(), qsizetype(between.size())));
    std::copy(last.cbegin(), last.cbegin() + b.column, out);
    return text;
}

void TextBuffer::WriteLines(QStringView text, const std::vector<bool>* ends,
                            std::vector<LineStart>& starts) {
    std::string& bytes = m_written.bytes;
    const std::size_t at = bytes.size();
    // ASCII, most of a simulator's output, goes in without an encoder and its buffer.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        bytes.resize(at + std::size_t(text.size()));
        std::transform(text.begin(), text.end(), bytes.begin() + std::ptrdiff_t(at),
                       [](QChar c) { return char(c.unicode()); });
    } else {
        const QByteArray utf8 = text.toUtf8();
        bytes.append(utf8.constData(), std::size_t(utf8.size()));
    }
    bytes += '\n';
    m_written.used += bytes.size() - at;
    const LineStart textEnd = m_lineEnd == LineEnd::CrLf ? kCrLf : 0;
    std::size_t line = 0;
    const auto endOf = [&] { return ends ? ((*ends)[line++] ? kCrLf : 0) : textEnd; };
    starts.push_back(kWritten | at | endOf());
    const char* const begin = bytes.data();
    const char* const last = begin + bytes.size() - 1;
    for (const char* lf = begin + at;
         (lf = static_cast<const char*>(std::memchr(lf, '\n', last - lf))); ++lf)
        starts.push_back(kWritten | LineStart(lf + 1 - begin) | endOf());
}

TextBuffer::LineStart TextBuffer::WriteLine(std::string_view line, bool crlf) {
    std::string& bytes = m_written.bytes;
    const std::size_t at = bytes.size();
    bytes += line;
    bytes += '\n';
    m_written.used += line.size() + 1;
    return kWritten | at | (crlf ? kCrLf : 0);
}

TextPosition TextBuffer::ReplaceLines(TextPosition from, TextPosition to,
                                      qsizetype removedCharacters, const QString& text,
                                      const std::vector<bool>* ends) {
    m_characters += text.size() - removedCharacters;
    // What stays of the first and the last line joins the text into the new lines.
    QString joined;
    if (from.column > 0)
        joined = Line(from.line).first(from.column);
    joined += text;
    if (to.column < LineLength(to.line))
        joined += QStringView(Line(to.line)).sliced(to.column);
    std::vector<LineStart> added;
    WriteLines(joined, ends, added);

    const qsizetype removedLines = to.line - from.line + 1;
    const qsizetype addedLines = qsizetype(added.size());
    const auto at = m_lines.begin() + from.line;
    std::for_each(at, at + removedLines, [this](LineStart start) { Forget(start); });
    const qsizetype common = std::min(removedLines, addedLines);
    std::copy(added.begin(), added.begin() + common, at);
    // An insert or erase moves every line behind.
    m_lineIndexWork +=
        common + (addedLines == removedLines
                      ? 0
                      : qsizetype(m_lines.end() - (at + removedLines)) + addedLines - common);
    if (addedLines > removedLines)
        m_lines.insert(at + common, added.begin() + common, added.end());
    else
        m_lines.erase(at + common, at + removedLines);

    TellLinesChanged(from.line, removedLines, addedLines);
    return EndOf(from, text);
}

void TextBuffer::TellLinesChanged(qsizetype first, qsizetype removed, qsizetype added) {
    // One change told for all the changes of an operation: the lines from the first to the
    // last touched, counted before and after.
    const Change next{first, removed, added};
    if (!m_change) {
        m_change = next;
        return;
    }
    const Change done = *m_change;
    const qsizetype from = std::min(done.first, next.first);
    const qsizetype end = std::max(done.first + done.added, next.first + next.removed);
    m_change = Change{from, end - from - (done.added - done.removed),
                      end - from + next.added - next.removed};
}

bool TextBuffer::LoadedBytesGoBack(std::size_t used) const {
    return !m_loaded.bytes.empty() && used * 2 < m_loaded.bytes.size();
}

void TextBuffer::Compact() {
    // The lines still read from the loaded bytes are written anew, so the rest can go.
    if (LoadedBytesGoBack(m_loaded.used)) {
        for (LineStart& start : m_lines) {
            if (start & kWritten)
                continue;
            const std::string_view line = BytesOf(start, false);
            start = kWritten | (start & kCrLf) | m_written.bytes.size();
            m_written.bytes += line;
            m_written.bytes += '\n';
            m_written.used += line.size() + 1;
        }
        std::string().swap(m_loaded.bytes);
        m_loaded.used = 0;
    }
    // Dropping dead bytes looks over every line, so it waits for more of them than there are
    // lines (and than live bytes): each costs little that way.
    const std::size_t dead = m_written.bytes.size() - m_written.used;
    if (dead > std::max(m_written.used, m_lines.size())) {
        std::string alive;
        alive.reserve(m_written.used);
        for (LineStart& start : m_lines) {
            if (!(start & kWritten))
                continue;
            const std::string_view line = BytesOf(start, true);
            start = kWritten | (start & kCrLf) | alive.size();
            alive += line;
        }
        m_written.bytes.swap(alive);
    }
    if (m_lines.capacity() / 4 > m_lines.size())
        m_lines.shrink_to_fit();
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
    Edit edit{a, TextIn(a, b), text, EndsOf(a.line, b.line), nullptr};
    const TextPosition behind = ReplaceLines(a, b, edit.removed.size(), text);
    Record(std::move(edit), kind);
    Notify(before);
    return behind;
}

qsizetype TextBuffer::ReplaceAll(const QString& what, const QString& with, FindFlags flags) {
    if (what.isEmpty())
        return 0;
    auto rewrite = std::make_unique<Rewrite>(
        Rewrite{LineReplacer(what, with, CaseOf(flags), flags.testFlag(FindWholeWords)), {}});
    rewrite->matches = NoteLinesToReplace(rewrite->replacer, rewrite->lines);
    if (rewrite->matches == 0)
        return 0;
    const State before = CurrentState();
    ReplaceNotedLines(*rewrite);
    const qsizetype count = rewrite->matches;
    Edit edit;
    edit.rewrite = std::move(rewrite);
    Record(std::move(edit), EditKind::Other);
    Notify(before);
    return count;
}

qsizetype TextBuffer::NoteLinesToReplace(const LineReplacer& replacer, ReplacedLines& lines) const {
    // First which lines change and how much room they take, so that the notes are reserved at
    // once: a string that grows by doubling holds up to three times its size for a moment.
    LineDecoder decode;
    std::vector<bool> changes(m_lines.size());
    qsizetype matches = 0;
    std::size_t packed = 0;
    qsizetype previous = 0;
    for (qsizetype line = 0; line < LineCount(); ++line) {
        const qsizetype found = replacer.Replace(decode(LineUtf8(line)));
        if (found == 0)
            continue;
        changes[std::size_t(line)] = true;
        matches += found;
        packed += ReplacedLines::PackedSize(line - previous, replacer.AddedLines(found),
                                            LineUtf8(line).size());
        previous = line;
    }
    lines.Reserve(packed);
    for (qsizetype line = 0; line < LineCount(); ++line) {
        if (!changes[std::size_t(line)])
            continue;
        const std::string_view bytes = LineUtf8(line);
        const qsizetype added = replacer.AddedLines(replacer.Replace(decode(bytes)));
        lines.Add({line, (m_lines[std::size_t(line)] & kCrLf) != 0, added, bytes});
    }
    return matches;
}

void TextBuffer::ReplaceNotedLines(const Rewrite& rewrite) {
    const ReplacedLines& noted = rewrite.lines;
    const bool grows = noted.AddedLines() > 0;
    // Room for the lines written and for the loaded lines that are then copied over to them:
    // growing a store this size by doubling would hold it three times for a moment.
    std::size_t loadedLeft = m_loaded.used;
    ReplacedLines::Reader loaded(noted);
    for (ReplacedLines::Line line; loaded.Next(line);) {
        if (const LineStart start = m_lines[std::size_t(line.index)]; !(start & kWritten))
            loadedLeft -= BytesOf(start, true).size();
    }
    m_written.bytes.reserve(m_written.bytes.size() + noted.LineBytes() +
                            std::size_t(noted.Count()) +
                            std::size_t(rewrite.replacer.AddedBytesAtMost(rewrite.matches)) +
                            // The last line gains an LF when copied.
                            (LoadedBytesGoBack(loadedLeft) ? loadedLeft + 1 : 0));
    // Split lines need a new array; otherwise each changed line is written over in place.
    std::vector<LineStart> rebuilt;
    if (grows)
        rebuilt.reserve(m_lines.size() + std::size_t(noted.AddedLines()));
    std::vector<LineStart> written;
    LineDecoder decode;
    QString replaced;
    std::size_t kept = 0;
    ReplacedLines::Reader reader(noted);
    for (ReplacedLines::Line line; reader.Next(line);) {
        const auto index = std::size_t(line.index);
        if (grows)
            rebuilt.insert(rebuilt.end(), m_lines.begin() + std::ptrdiff_t(kept),
                           m_lines.begin() + std::ptrdiff_t(index));
        const QStringView text = decode(LineUtf8(line.index));
        replaced.resize(0);
        rewrite.replacer.Replace(text, &replaced);
        m_characters += replaced.size() - text.size();
        Forget(m_lines[index]);
        written.clear();
        WriteLines(replaced, nullptr, grows ? rebuilt : written);
        if (!grows)
            m_lines[index] = written.front();
        kept = index + 1;
    }
    if (grows) {
        rebuilt.insert(rebuilt.end(), m_lines.begin() + std::ptrdiff_t(kept), m_lines.end());
        m_lines.swap(rebuilt);
        m_lineIndexWork += LineCount();
    } else {
        m_lineIndexWork += noted.Count();
    }
    const qsizetype span = noted.Last() - noted.First() + 1;
    TellLinesChanged(noted.First(), span, span + noted.AddedLines());
}

void TextBuffer::RestoreNotedLines(const ReplacedLines& noted) {
    // Each changed line comes back in place of the lines it became: the array only shrinks,
    // so it is written over front to back.
    m_written.bytes.reserve(m_written.bytes.size() + noted.LineBytes() +
                            std::size_t(noted.Count()));
    std::size_t read = 0;
    std::size_t write = 0;
    qsizetype added = 0;
    ReplacedLines::Reader reader(noted);
    for (ReplacedLines::Line line; reader.Next(line);) {
        const auto at = std::size_t(line.index + added);
        if (write != read)
            std::copy(m_lines.begin() + std::ptrdiff_t(read), m_lines.begin() + std::ptrdiff_t(at),
                      m_lines.begin() + std::ptrdiff_t(write));
        write += at - read;
        for (std::size_t k = at; k <= at + std::size_t(line.addedLines); ++k) {
            m_characters -= LineLength(qsizetype(k)) + 1;
            Forget(m_lines[k]);
        }
        m_characters += Utf16Length(line.bytes) + 1;
        m_lines[write++] = WriteLine(line.bytes, line.crlf);
        read = at + 1 + std::size_t(line.addedLines);
        added += line.addedLines;
    }
    if (write != read)
        std::copy(m_lines.begin() + std::ptrdiff_t(read), m_lines.end(),
                  m_lines.begin() + std::ptrdiff_t(write));
    m_lines.resize(m_lines.size() - (read - write));
    m_lineIndexWork += LineCount();
    const qsizetype span = noted.Last() - noted.First() + 1;
    TellLinesChanged(noted.First(), span + noted.AddedLines(), span);
}

void TextBuffer::Record(Edit edit, EditKind kind) {
    const bool typed =
        kind == EditKind::Typing && !edit.inserted.contains(u'\n') && !edit.removed.contains(u'\n');
    if (m_nextStep < m_steps.size()) {
        m_steps.erase(m_steps.begin() + std::ptrdiff_t(m_nextStep), m_steps.end());
        if (m_savedStep > std::ptrdiff_t(m_nextStep))
            m_savedStep = -1;
    }
    if (m_groupDepth > 0 && m_groupStarted) {
        m_steps.back().edits.push_back(std::move(edit));
        return;
    }
    if (typed && !m_steps.empty() && m_steps.back().open) {
        Edit& last = m_steps.back().edits.back();
        if (edit.at == TextPosition{last.at.line, last.at.column + last.inserted.size()}) {
            last.removed += edit.removed;
            last.inserted += edit.inserted;
            return;
        }
    }
    if (!m_steps.empty())
        m_steps.back().open = false;
    m_steps.emplace_back().open = typed && m_groupDepth == 0;
    m_steps.back().edits.push_back(std::move(edit));
    m_nextStep = m_steps.size();
    m_groupStarted = m_groupDepth > 0;
}

void TextBuffer::BeginGroup() {
    if (m_groupDepth++ == 0)
        m_groupStarted = false;
}

void TextBuffer::EndGroup() {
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
    m_groupStarted = false;
    const TextRange range = Apply(step, false);
    Notify(before);
    return range;
}

std::optional<TextRange> TextBuffer::Redo() {
    if (!CanRedo())
        return std::nullopt;
    const State before = CurrentState();
    const TextRange range = Apply(m_steps[m_nextStep++], true);
    Notify(before);
    return range;
}

TextRange TextBuffer::Apply(Step& step, bool forward) {
    std::optional<TextRange> range;
    const auto replay = [&](const Edit& edit) {
        TextRange done;
        // Where the text the replay wrote over ended.
        TextPosition to;
        if (edit.rewrite) {
            const ReplacedLines& lines = edit.rewrite->lines;
            if (forward)
                ReplaceNotedLines(*edit.rewrite);
            else
                RestoreNotedLines(lines);
            const qsizetype last = lines.Last() + (forward ? lines.AddedLines() : 0);
            done = {{lines.First(), 0}, {last, LineLength(last)}};
            to = {lines.Last() + (forward ? 0 : lines.AddedLines()),
                  std::numeric_limits<qsizetype>::max()};
        } else {
            const QString& gone = forward ? edit.removed : edit.inserted;
            const QString& text = forward ? edit.inserted : edit.removed;
            to = EndOf(edit.at, gone);
            done = {edit.at, ReplaceLines(edit.at, to, gone.size(), text,
                                          forward ? nullptr : &edit.removedEnds)};
        }
        if (!range) {
            range = done;
            return;
        }
        range->from = std::min(Shifted(range->from, done.from, to, done.to), done.from);
        range->to = std::max(Shifted(range->to, done.from, to, done.to), done.to);
    };
    if (forward)
        std::for_each(step.edits.begin(), step.edits.end(), replay);
    else
        std::for_each(step.edits.rbegin(), step.edits.rend(), replay);
    return *range;
}

bool TextBuffer::IsModified() const {
    return m_savedStep != std::ptrdiff_t(m_nextStep);
}

void TextBuffer::SetModified(bool modified) {
    const State before = CurrentState();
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
    const Qt::CaseSensitivity cs = CaseOf(flags);
    const qsizetype length = what.size();
    const auto match = [&](qsizetype line, qsizetype start) {
        return TextRange{{line, start}, {line, start + length}};
    };
    if (!flags.testFlag(FindBackward)) {
        // Prepared once for all the lines: a plain indexOf per line would fold the case of
        // the text sought again for each of them.
        const QStringMatcher matcher(what, cs);
        LineDecoder decode;
        for (qsizetype line = from.line, start = from.column; line < LineCount();
             ++line, start = 0) {
            const QStringView text = decode(LineUtf8(line));
            for (qsizetype at; (at = matcher.indexIn(text, start)) >= 0; start = at + 1) {
                if (!flags.testFlag(FindWholeWords) || IsWholeWord(text, at, length))
                    return match(line, at);
            }
        }
        return std::nullopt;
    }
    LineDecoder decode;
    for (qsizetype line = from.line; line >= 0; --line) {
        const QStringView text = decode(LineUtf8(line));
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

void TextBuffer::Notify(const State& before) {
    Compact();
    if (m_change) {
        const Change change = *m_change;
        m_change.reset();
        emit changed(change.first, change.removed, change.added);
    }
    emit contentsChanged();
    NotifyStateChanges(before);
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
