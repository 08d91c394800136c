#pragma once

#include "graph/core/TextLineSource.h"

#include <QTextBlock>

class QTextDocument;

namespace velkor {

// The lines of the text buffer as the curve readers ask for them, taken block by block from
// the buffer itself, so a large text is not copied whole for every rebuild of the curves. The
// readers walk forward; the block last handed out is kept for the next request.
class DocumentLineSource : public graph::TextLineSource {
public:
    explicit DocumentLineSource(const QTextDocument& text);

    bool GetLine(std::size_t index, std::string& line) const override;
    std::size_t ByteSize() const override { return m_bytes; }

private:
    const QTextDocument& m_text;
    std::size_t m_bytes;
    mutable QTextBlock m_block;
    mutable std::size_t m_blockIndex = 0;
};

} // namespace velkor
