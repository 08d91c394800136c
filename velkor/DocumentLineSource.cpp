#include "velkor/DocumentLineSource.h"

#include "platform/core/TextBuffer.h"

namespace velkor {

// A UTF-16 code unit takes at most three bytes in UTF-8.
DocumentLineSource::DocumentLineSource(const platform::TextBuffer& text)
    : m_text(text), m_bytes(std::size_t(text.CharacterCount()) * 3) {}

bool DocumentLineSource::GetLine(std::size_t index, std::string& line) const {
    if (index >= std::size_t(m_text.LineCount()))
        return false;
    line = m_text.LineUtf8(qsizetype(index));
    return true;
}

bool DocumentLineSource::LineUnterminated(std::size_t index) const {
    return index + 1 == std::size_t(m_text.LineCount()) && !m_text.Line(qsizetype(index)).isEmpty();
}

} // namespace velkor
