#pragma once

#include "graph/core/TextLineSource.h"

namespace platform {
class TextBuffer;
}

namespace velkor {

// The lines of the text buffer as the curve readers ask for them, each converted when asked
// for, so a large text is not copied whole for every rebuild of the curves.
class DocumentLineSource : public graph::TextLineSource {
public:
    explicit DocumentLineSource(const platform::TextBuffer& text);

    bool GetLine(std::size_t index, std::string& line) const override;
    std::size_t ByteSize() const override { return m_bytes; }
    // A text that ends with a line end has an empty last line.
    bool LineUnterminated(std::size_t index) const override;

private:
    const platform::TextBuffer& m_text;
    std::size_t m_bytes;
};

} // namespace velkor
