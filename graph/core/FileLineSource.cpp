/*
 * Serves lines by index from a forward-only chunked reader: reading ahead is cheap, and a request
 * behind the reader's position rereads the file from its start.
 */
#include "graph/core/FileLineSource.h"

namespace graph {

bool FileLineSource::Open(const std::string& path) {
    return m_file.open(path) && m_lines.rewind();
}

bool FileLineSource::GetLine(std::size_t index, std::string& line) const {
    std::string_view text;
    if (!ViewLine(index, text, line)) {
        line.clear();
        return false;
    }
    line.assign(text);
    return true;
}

// The room buffer goes unused because the reader hands out a view into its own buffer.
bool FileLineSource::ViewLine(std::size_t index, std::string_view& line, std::string&) const {
    if (!m_file.isOpen())
        return false;
    // lineNumber counts the lines already delivered, so any index below it, even the line last
    // given, rewinds and reads forward again until lineNumber is index+1.
    if (index < m_lines.lineNumber())
        m_lines.rewind();
    while (m_lines.lineNumber() <= index)
        if (!m_lines.next(line))
            return false;
    return true;
}

} // namespace graph
