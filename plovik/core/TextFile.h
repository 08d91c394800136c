#pragma once
// A data file read the way the classic C runtime's text mode reads it: a CR right before LF is
// dropped (a lone CR stays) and lines are read in pieces no longer than a given buffer. One
// leading UTF-8 byte-order mark is skipped. Position() counts the bytes taken from the file.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plovik {

class TextFile {
public:
    TextFile();
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    bool Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }
    void Close();

    std::int64_t Size() const { return m_size; }
    // Everything the file held has been read.
    bool AtEnd() const { return m_eof && m_begin == m_end; }
    std::int64_t Position() const { return m_position; }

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

    bool Fill(std::size_t wanted);
    // Where the next piece of at most maxChars characters ends; chars 0 at the end.
    Piece NextPiece(std::size_t maxChars);
    void Advance(std::size_t taken);

    std::FILE* m_file = nullptr;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0; // unread bytes are m_buffer[m_begin, m_end)
    std::size_t m_end = 0;
    bool m_eof = false;
    std::int64_t m_size = 0;
    std::int64_t m_position = 0;
};

} // namespace plovik
