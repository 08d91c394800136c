#pragma once

#include "graph/core/TextLineSource.h"
#include "platform/text/ChunkedFileSource.h"

#include <string>

namespace graph {

// The lines of a file read as they are asked for, so that a file of any size costs only its
// buffer: the readers walk the lines forward, and a request for an earlier line starts the
// file over. Line ends and a leading UTF-8 byte-order mark are taken as platform's
// TextLineReader takes them.
class FileLineSource : public TextLineSource {
public:
    // False when the file cannot be opened for reading (a folder is no file).
    bool Open(const std::string& path);

    bool GetLine(std::size_t index, std::string& line) const override;
    // The line where it lies in the file's buffer, with no copy.
    bool ViewLine(std::size_t index, std::string_view& line, std::string& room) const override;
    std::size_t ByteSize() const override { return std::size_t(m_file.fileSize()); }
    bool LineUnterminated(std::size_t index) const override {
        return index + 1 == m_lines.lineNumber() && !m_lines.lineEnded();
    }

    // A read error met on the way, or a device or pipe that went on past its bound; the lines
    // before it were delivered, the rest are missing.
    bool Failed() const { return m_file.failed(); }
    platform::ReadFault Fault() const { return m_file.fault(); }

private:
    // Reading state: the readers see a const source of lines, the file behind it moves on.
    mutable platform::ChunkedFileSource m_file;
    mutable platform::ChunkedLineReader m_lines{m_file};
};

} // namespace graph
