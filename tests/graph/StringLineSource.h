#pragma once

#include "graph/core/TextLineSource.h"

#include <string>
#include <string_view>
#include <vector>

namespace graph {

// Lines of a text held in memory, so that the readers' tests need no file. LF ends a line and a CR
// before it belongs to the line end; one leading UTF-8 byte-order mark is not part of the text.
class StringLineSource : public TextLineSource {
public:
    explicit StringLineSource(std::string text);

    bool GetLine(std::size_t index, std::string& line) const override;
    std::size_t ByteSize() const override { return m_text.size(); }
    bool LineUnterminated(std::size_t index) const override {
        return index + 1 == m_lines.size() && !m_text.ends_with('\n');
    }

private:
    struct Span {
        std::size_t begin;
        std::size_t length;
    };

    std::string m_text;
    std::vector<Span> m_lines;
};

} // namespace graph
