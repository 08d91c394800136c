/*
 * Holds the whole text in memory and records each line's start and length once, at construction,
 * so any line can be fetched by index in any order.
 */
#include "TextBufferLineSource.h"

#include <utility>

namespace {
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
}

TextBufferLineSource::TextBufferLineSource(std::string text) : m_text(std::move(text)) {
    // A leading UTF-8 byte-order mark belongs to no line.
    std::size_t begin = m_text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
    while (begin < m_text.size()) {
        std::size_t end = m_text.find('\n', begin);
        const std::size_t next = end == std::string::npos ? m_text.size() : end + 1;
        if (end == std::string::npos)
            end = m_text.size();
        else if (end > begin && m_text[end - 1] == '\r')
            --end;
        m_lines.push_back({begin, end - begin});
        begin = next;
    }
}

bool TextBufferLineSource::GetLine(std::size_t index, std::string& line) const {
    if (index >= m_lines.size())
        return false;
    line.assign(m_text, m_lines[index].begin, m_lines[index].length);
    return true;
}
