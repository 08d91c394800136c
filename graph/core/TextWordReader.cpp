#include "TextWordReader.h"

#include "DecimalText.h"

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
    std::string raw;
    while (GetTextLine(raw)) {
        m_pending = NormaliseLine(raw);
        if (!m_pending.empty())
            return true;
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
    while (!graph::BeginsWithNumber(Pending())) {
        if (!NextTextLine())
            return false;
    }
    return TakeWord(text);
}

void TextWordReader::ClearPendingLine() {
    m_pending.clear();
    m_pendingStart = 0;
}

std::string_view TextWordReader::Pending() const {
    return std::string_view(m_pending).substr(m_pendingStart);
}

std::string TextWordReader::NormaliseLine(std::string_view raw) {
    std::string line;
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
    return line;
}

bool TextWordReader::StartsWithTwoNumbers(std::string_view text) {
    const std::string line = NormaliseLine(text);
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos)
        return false;
    return graph::BeginsWithNumber(line) &&
           graph::BeginsWithNumber(std::string_view(line).substr(blank + 1));
}
