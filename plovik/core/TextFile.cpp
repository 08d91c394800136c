#include "plovik/core/TextFile.h"

#include "platform/text/TextLineReader.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace plovik {

namespace {

constexpr std::size_t ChunkBytes = 1 << 20;

// The characters that separate words on a normalised line.
bool IsFieldBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

} // namespace

TextFile::TextFile() = default;

TextFile::~TextFile() {
    Close();
}

bool TextFile::Open(const std::string& path) {
    Close();
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file)
        return false;
    struct stat st {};
    if (fstat(fileno(m_file), &st) != 0 || S_ISDIR(st.st_mode)) {
        Close();
        return false;
    }
    m_size = static_cast<std::int64_t>(st.st_size);
    m_buffer.assign(ChunkBytes, '\0');
    m_begin = m_end = 0;
    m_eof = false;
    m_position = 0;
    const std::size_t mark = platform::Utf8ByteOrderMark.size();
    Fill(mark);
    const std::string_view start(m_buffer.data() + m_begin, m_end - m_begin);
    const std::size_t skipped = start.size() - platform::withoutByteOrderMark(start).size();
    m_begin += skipped;
    m_position += static_cast<std::int64_t>(skipped);
    return true;
}

void TextFile::Close() {
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_buffer.clear();
    m_begin = m_end = 0;
}

bool TextFile::Fill(std::size_t wanted) {
    while (m_end - m_begin < wanted && !m_eof) {
        if (m_begin > 0) {
            std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
            m_end -= m_begin;
            m_begin = 0;
        }
        if (m_buffer.size() < wanted + ChunkBytes / 2)
            m_buffer.resize(wanted + ChunkBytes);
        const std::size_t got =
            std::fread(m_buffer.data() + m_end, 1, m_buffer.size() - m_end, m_file);
        if (got == 0)
            m_eof = true;
        m_end += got;
    }
    return m_end - m_begin >= wanted;
}

TextFile::Piece TextFile::NextPiece(std::size_t maxChars) {
    // Two bytes more than a piece may hold: a CR LF pair at the cut is seen whole, and so is
    // the byte after the cut with the LF that may follow it.
    Fill(maxChars + 2);
    const char* base = m_buffer.data() + m_begin;
    const std::size_t avail = m_end - m_begin;
    const std::size_t scan = std::min(avail, maxChars + 1);
    const char* nl = static_cast<const char*>(std::memchr(base, '\n', scan));
    if (nl) {
        const std::size_t raw = static_cast<std::size_t>(nl - base) + 1;
        const bool crlf = raw >= 2 && nl[-1] == '\r';
        const std::size_t chars = crlf ? raw - 1 : raw;
        if (chars <= maxChars)
            return {chars, raw, crlf};
    }
    const std::size_t taken = std::min(avail, maxChars);
    return {taken, taken, false};
}

void TextFile::Advance(std::size_t taken) {
    m_begin += taken;
    m_position += static_cast<std::int64_t>(taken);
}

std::size_t TextFile::ReadLine(std::string& out, std::size_t bufferSize) {
    out.clear();
    if (!m_file || bufferSize < 2)
        return 0;
    const Piece piece = NextPiece(bufferSize - 1);
    const char* base = m_buffer.data() + m_begin;
    if (piece.crlf) {
        out.assign(base, piece.chars - 1);
        out.push_back('\n');
    } else {
        out.assign(base, piece.chars);
    }
    Advance(piece.taken);
    return out.size();
}

std::string_view TextFile::ReadPiece(std::size_t maxChars) {
    if (!m_file || maxChars < 1)
        return {};
    Piece piece = NextPiece(maxChars);
    char* base = m_buffer.data() + m_begin;
    const std::size_t avail = m_end - m_begin;
    if (piece.crlf) {
        // The LF takes the CR's place, so the piece stays one run of the buffer.
        base[piece.chars - 1] = '\n';
    } else if (piece.chars == maxChars && avail > maxChars && !IsFieldBlank(base[maxChars - 1])) {
        const char next = base[maxChars];
        const bool nextIsLineEnd =
            next == '\r' && avail > maxChars + 1 && base[maxChars + 1] == '\n';
        if (!IsFieldBlank(next) && !nextIsLineEnd) {
            std::size_t blank = maxChars - 1;
            while (blank > 0 && !IsFieldBlank(base[blank - 1]))
                --blank;
            if (blank > 0)
                piece.chars = piece.taken = blank;
        }
    }
    Advance(piece.taken);
    return {base, piece.chars};
}

} // namespace plovik
