#include "plovik/core/TextFile.h"

#include "platform/text/TextLineReader.h"

#include <algorithm>
#include <cstring>

namespace plovik {

namespace {

// The characters that separate words on a normalised line.
bool IsFieldBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

} // namespace

bool TextFile::Open(const std::string& path) {
    Close();
    if (!m_source.open(path))
        return false;
    m_source.fill(platform::Utf8ByteOrderMark.size());
    const std::string_view start = m_source.buffered();
    m_source.take(start.size() - platform::withoutByteOrderMark(start).size());
    return true;
}

TextFile::Piece TextFile::NextPiece(std::size_t maxChars) {
    // Two bytes more than a piece may hold: a CR LF pair at the cut is seen whole, and so is
    // the byte after the cut with the LF that may follow it.
    m_source.fill(maxChars + 2);
    const char* base = m_source.buffered().data();
    const std::size_t avail = m_source.buffered().size();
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

std::size_t TextFile::ReadLine(std::string& out, std::size_t bufferSize) {
    out.clear();
    if (!IsOpen() || bufferSize < 2)
        return 0;
    const Piece piece = NextPiece(bufferSize - 1);
    const char* base = m_source.buffered().data();
    if (piece.crlf) {
        out.assign(base, piece.chars - 1);
        out.push_back('\n');
    } else {
        out.assign(base, piece.chars);
    }
    m_source.take(piece.taken);
    return out.size();
}

std::string_view TextFile::ReadPiece(std::size_t maxChars) {
    if (!IsOpen() || maxChars < 1)
        return {};
    Piece piece = NextPiece(maxChars);
    char* base = m_source.bufferedData();
    const std::size_t avail = m_source.buffered().size();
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
    m_source.take(piece.taken);
    return {base, piece.chars};
}

} // namespace plovik
