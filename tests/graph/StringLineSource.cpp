/*
 * Splits its text into line spans once when built, so GetLine can copy a line by index without
 * scanning again.
 */
#include "tests/graph/StringLineSource.h"

#include "platform/text/TextLineReader.h"

#include <utility>

namespace graph {

StringLineSource::StringLineSource(std::string text) : m_text(std::move(text)) {
    // The reader runs over the stored m_text, not the moved-from argument, so each view's offset
    // from m_text.data() is the line's start.
    platform::TextLineReader lines(m_text);
    for (std::string_view line; lines.next(line);)
        m_lines.push_back({std::size_t(line.data() - m_text.data()), line.size()});
}

bool StringLineSource::GetLine(std::size_t index, std::string& line) const {
    if (index >= m_lines.size())
        return false;
    line.assign(m_text, m_lines[index].begin, m_lines[index].length);
    return true;
}

} // namespace graph
