#pragma once

#include "graph/core/TextLineSource.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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
    std::size_t ByteSize() const override { return m_size; }
    bool LineUnterminated(std::size_t index) const override {
        return index + 1 == m_nextLine && !m_lastLineEnded;
    }

    // A read error met on the way; the lines before it were delivered, the rest are missing.
    bool Failed() const { return m_failed; }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    void Restart() const;
    bool ReadLine(std::string& line) const;
    bool Refill() const;

    std::unique_ptr<std::FILE, FileCloser> m_file;
    std::size_t m_size = 0;
    // Reading state: the readers see a const source of lines, the file behind it moves on.
    mutable std::vector<char> m_buffer;
    mutable std::size_t m_begin = 0;
    mutable std::size_t m_end = 0;
    mutable std::size_t m_nextLine = 0;
    mutable bool m_atEnd = false;
    mutable bool m_failed = false;
    mutable bool m_lastLineEnded = true; // the line last read ended with a line end
};

} // namespace graph
