#include "plovik/core/LineTokenizer.h"

#include "plovik/core/TextFile.h"

namespace plovik {

bool LineTokenizer::ReadNormalisedLine(TextFile& file, std::string_view& line) {
    // Room for the appended space and the terminator of the classic token line.
    constexpr std::size_t pieceBuffer = TokenLineBytes - 1;
    for (;;) {
        m_line.clear();
        m_pos = 0;
        if (file.ReadLine(m_raw, pieceBuffer) == 0)
            return false;
        m_raw.push_back(' ');
        m_line.reserve(m_raw.size());
        bool lastWasSpace = true; // drops leading spaces too
        for (char c : m_raw) {
            if (c == '\t' || c == '\n')
                c = ' ';
            if (c == ' ') {
                if (!lastWasSpace)
                    m_line.push_back(' ');
                lastWasSpace = true;
            } else {
                m_line.push_back(c);
                lastWasSpace = false;
            }
        }
        if (!m_line.empty()) {
            line = m_line;
            return true;
        }
    }
}

bool LineTokenizer::NextToken(TextFile& file, std::string_view& word) {
    if (m_pos >= m_line.size()) {
        std::string_view line;
        if (!ReadNormalisedLine(file, line))
            return false;
    }
    const std::size_t space = m_line.find(' ', m_pos);
    const std::size_t end = space == std::string::npos ? m_line.size() : space;
    word = std::string_view(m_line).substr(m_pos, end - m_pos);
    m_pos = space == std::string::npos ? m_line.size() : space + 1;
    return true;
}

void LineTokenizer::ResetTokenizer() {
    m_line.clear();
    m_pos = 0;
}

} // namespace plovik
