/*
 * Walks a line source word by word, keeping one pending line whose unread part is m_rest.
 * NextTextLine copies each line into m_pending with its blanks squeezed. NextWordInPlace instead
 * points m_rest into the source's own view to avoid a copy. KeepPendingText turns such a view into
 * an owned copy before another line is fetched. m_pendingCut marks an unterminated last line whose
 * final word may be incomplete.
 */
#include "graph/core/TextWordReader.h"

#include "graph/core/ViewerNumbers.h"

namespace graph {

namespace {

// The characters that part the words of a line.
bool isLineBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t lineBlanksAt(std::string_view text, std::size_t from) {
    while (from < text.size() && isLineBlank(text[from]))
        ++from;
    return from;
}

} // namespace

TextWordReader::TextWordReader(const TextLineSource& source) : m_source(source) {}

void TextWordReader::Rewind() {
    m_nextLine = 0;
    ClearPendingLine();
}

// Hands out the raw line without touching the pending words, which stay readable. The in-place
// remainder is copied first, because fetching a line can invalidate the view.
bool TextWordReader::GetTextLine(std::string& line) {
    KeepPendingText();
    if (!m_source.GetLine(m_nextLine, line))
        return false;
    ++m_nextLine;
    return true;
}

bool TextWordReader::NextTextLine() {
    ClearPendingLine();
    // Both buffers keep their room from line to line: a long file costs no allocation a line.
    std::string_view line;
    while (m_source.ViewLine(m_nextLine, line, m_raw)) {
        ++m_nextLine;
        NormaliseInto(line, m_pending);
        // A line of blanks normalises to empty and is skipped, so several lines may pass in one
        // call.
        if (!m_pending.empty()) {
            m_rest = m_pending;
            // The raw line is checked, not the normalised one: a trailing blank means its last
            // word was finished. m_nextLine - 1 is the line just given, as LineUnterminated
            // expects.
            m_pendingCut = !isLineBlank(line.back()) && m_source.LineUnterminated(m_nextLine - 1);
            return true;
        }
    }
    return false;
}

bool TextWordReader::SetPendingInPlace(std::string_view line) {
    // Only leading blanks are skipped; the view is not normalised, so TakePendingWord must step
    // over runs of blanks itself. False for a line of blanks, so that the caller reads on.
    const std::size_t first = lineBlanksAt(line, 0);
    if (first == line.size())
        return false;
    m_rest = line.substr(first);
    m_inPlace = true;
    m_pendingCut = !isLineBlank(line.back()) && m_source.LineUnterminated(m_nextLine - 1);
    return true;
}

bool TextWordReader::TakePendingWord(std::string_view& word) {
    if (m_rest.empty())
        return false;
    std::size_t end = 0;
    while (end < m_rest.size() && !isLineBlank(m_rest[end]))
        ++end;
    word = m_rest.substr(0, end);
    // The blanks after a word go with it, so an empty m_rest means the line is used up.
    m_rest.remove_prefix(lineBlanksAt(m_rest, end));
    return true;
}

void TextWordReader::KeepPendingText() {
    if (!m_inPlace)
        return;
    m_pending.assign(m_rest);
    m_rest = m_pending;
    m_inPlace = false;
}

bool TextWordReader::TakeWord(std::string& word) {
    std::string_view taken;
    if (!TakePendingWord(taken))
        return false;
    word.assign(taken);
    return true;
}

bool TextWordReader::NextWord(std::string& word) {
    if (m_rest.empty() && !NextTextLine())
        return false;
    return TakeWord(word);
}

// The words are views into the line buffer and stay valid only until the next line is fetched.
bool TextWordReader::NextWordInPlace(std::string_view& word) {
    if (m_rest.empty()) {
        ClearPendingLine();
        std::string_view line;
        do {
            if (!m_source.ViewLine(m_nextLine, line, m_raw))
                return false;
            ++m_nextLine;
        } while (!SetPendingInPlace(line));
    }
    return TakePendingWord(word);
}

bool TextWordReader::NextNumberText(std::string& text) {
    double value = 0.0;
    std::size_t length = 0;
    // A remainder that does not begin with a number drops the rest of its line: in "abc 5", the 5
    // is skipped as well.
    while ((length = graph::TakeNumber(m_rest, value)) == 0) {
        if (!NextTextLine())
            return false;
    }
    // Only the number itself is handed out; a number touching it stays pending.
    const std::size_t numberLength = graph::ScanNumber(m_rest, value);
    text.assign(m_rest.substr(0, numberLength));
    // Advancing by TakeNumber's length also drops a tail glued to the number, such as the V of
    // "5V".
    m_rest.remove_prefix(length);
    return true;
}

void TextWordReader::ClearPendingLine() {
    m_pending.clear();
    m_rest = {};
    m_inPlace = false;
    m_pendingCut = false;
}

std::string TextWordReader::NormaliseLine(std::string_view raw) {
    std::string line;
    NormaliseInto(raw, line);
    return line;
}

void TextWordReader::NormaliseInto(std::string_view raw, std::string& line) {
    line.clear();
    // The extra byte is room for the trailing blank.
    line.reserve(raw.size() + 1);
    for (char c : raw) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!blank)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    // A non-empty result starts with no blank and ends with exactly one: "\t1  2" becomes "1 2 ".
    if (!line.empty() && line.back() != ' ')
        line += ' ';
}

// True also for "1-2", where the second number is glued on, and for "1V 2", since TakeNumber skips
// the rest of the first word.
bool TextWordReader::StartsWithTwoNumbers(std::string_view text) {
    double value = 0.0;
    const std::size_t first = graph::TakeNumber(text, value);
    return first > 0 && graph::BeginsWithNumber(text.substr(first));
}

} // namespace graph
