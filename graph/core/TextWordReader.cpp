#include "graph/core/TextWordReader.h"

#include "graph/core/ViewerNumbers.h"

namespace graph {

TextWordReader::TextWordReader(const TextLineSource& source) : m_source(source) {}

void TextWordReader::Rewind() {
    m_nextLine = 0;
    ClearPendingLine();
}

bool TextWordReader::GetTextLine(std::string& line) {
    if (!m_source.GetLine(m_nextLine, line))
        return false;
    ++m_nextLine;
    return true;
}

bool TextWordReader::NextTextLine() {
    ClearPendingLine();
    // Both buffers keep their room from line to line: a long file costs no allocation a line.
    while (GetTextLine(m_raw)) {
        NormaliseInto(m_raw, m_pending);
        if (!m_pending.empty()) {
            const char last = m_raw.back();
            m_pendingCut = last != ' ' && last != '\t' && last != '\r' &&
                           m_source.LineUnterminated(m_nextLine - 1);
            return true;
        }
    }
    return false;
}

bool TextWordReader::TakeWord(std::string& word) {
    const std::string_view pending = Pending();
    if (pending.empty())
        return false;
    const std::size_t blank = pending.find(' ');
    word.assign(pending.substr(0, blank));
    m_pendingStart =
        blank == std::string_view::npos ? m_pending.size() : m_pendingStart + blank + 1;
    return true;
}

bool TextWordReader::NextWord(std::string& word) {
    if (Pending().empty() && !NextTextLine())
        return false;
    return TakeWord(word);
}

bool TextWordReader::NextNumberText(std::string& text) {
    double value = 0.0;
    std::size_t length = 0;
    while ((length = graph::TakeNumber(Pending(), value)) == 0) {
        if (!NextTextLine())
            return false;
    }
    const std::string_view pending = Pending();
    // Only the number itself is handed out; a number touching it stays pending.
    const std::size_t numberLength = graph::ScanNumber(pending, value);
    text.assign(pending.substr(0, numberLength));
    m_pendingStart += length;
    return true;
}

void TextWordReader::ClearPendingLine() {
    m_pending.clear();
    m_pendingStart = 0;
    m_pendingCut = false;
}

std::string_view TextWordReader::Pending() const {
    return std::string_view(m_pending).substr(m_pendingStart);
}

std::string TextWordReader::NormaliseLine(std::string_view raw) {
    std::string line;
    NormaliseInto(raw, line);
    return line;
}

void TextWordReader::NormaliseInto(std::string_view raw, std::string& line) {
    line.clear();
    line.reserve(raw.size() + 1);
    for (char c : raw) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!blank)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    if (!line.empty() && line.back() != ' ')
        line += ' ';
}

bool TextWordReader::StartsWithTwoNumbers(std::string_view text) {
    double value = 0.0;
    const std::size_t first = graph::TakeNumber(text, value);
    return first > 0 && graph::BeginsWithNumber(text.substr(first));
}

} // namespace graph
