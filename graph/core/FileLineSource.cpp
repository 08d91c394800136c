#include "graph/core/FileLineSource.h"

namespace graph {

bool FileLineSource::Open(const std::string& path) {
    return m_file.open(path) && m_lines.rewind();
}

bool FileLineSource::GetLine(std::size_t index, std::string& line) const {
    line.clear();
    if (!m_file.isOpen())
        return false;
    if (index < m_lines.lineNumber())
        m_lines.rewind();
    std::string_view text;
    while (m_lines.lineNumber() <= index)
        if (!m_lines.next(text))
            return false;
    line.assign(text);
    return true;
}

} // namespace graph
