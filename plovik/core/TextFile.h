#pragma once
// A data file read the way the classic C runtime's text mode reads it: a CR right before LF is
// dropped (a lone CR stays) and lines are read in pieces no longer than a given buffer. One
// leading UTF-8 byte-order mark is skipped. Position() counts the bytes taken from the file.

#include "platform/text/ChunkedFileSource.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace plovik {

class TextFile {
public:
    bool Open(const std::string& path);
    bool IsOpen() const { return m_source.isOpen(); }
    void Close() { m_source.close(); }

    std::int64_t Size() const { return std::int64_t(m_source.fileSize()); }
    // Everything the file held has been read, or reading stopped at a fault.
    bool AtEnd() const { return m_source.atEnd(); }
    // Why reading stopped short: a read error, or a device or pipe read up to its bound.
    platform::ReadFault Fault() const { return m_source.fault(); }
    std::int64_t Position() const { return std::int64_t(m_source.position()); }

    // Reads like fgets into a buffer of bufferSize bytes: at most bufferSize - 1 bytes, ending
    // after the first LF. Returns the number of bytes placed in out (0 at the end of the file).
    std::size_t ReadLine(std::string& out, std::size_t bufferSize);

    // The next piece of at most maxChars characters, as ReadLine cuts it, without a copy: the
    // view stays valid until the next read. A piece that would end inside a word ends after
    // the blank before that word instead, so the word starts the next piece whole; only a
    // word longer than a piece is cut. Empty at the end of the file.
    std::string_view ReadPiece(std::size_t maxChars);

private:
    struct Piece {
        std::size_t chars; // characters of the piece, a CR LF pair counted as its LF
        std::size_t taken; // raw bytes it takes from the file
        bool crlf;         // the piece ends with a CR LF pair
    };

    // Where the next piece of at most maxChars characters ends; chars 0 at the end.
    Piece NextPiece(std::size_t maxChars);

    platform::ChunkedFileSource m_source;
};

} // namespace plovik
