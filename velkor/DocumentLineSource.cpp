#include "velkor/DocumentLineSource.h"

#include <QTextDocument>

namespace velkor {

// A UTF-16 code unit takes at most three bytes in UTF-8.
DocumentLineSource::DocumentLineSource(const QTextDocument& text)
    : m_text(text), m_bytes(std::size_t(text.characterCount()) * 3), m_block(text.begin()) {}

bool DocumentLineSource::GetLine(std::size_t index, std::string& line) const {
    if (index != m_blockIndex) {
        m_block = index == m_blockIndex + 1 ? m_block.next() : m_text.findBlockByNumber(int(index));
        m_blockIndex = index;
    }
    if (!m_block.isValid())
        return false;
    const QByteArray utf8 = m_block.text().toUtf8();
    line.assign(utf8.constData(), std::size_t(utf8.size()));
    return true;
}

} // namespace velkor
