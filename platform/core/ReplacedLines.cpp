/*
 * Packs each replaced line as three variable-length numbers followed by its own bytes, and Reader
 * unpacks them in the same order. Add writes the index distance from the previous line shifted
 * left with the CR+LF flag in the low bit, then the added line count and the byte count; Next adds
 * the distances up again to rebuild each index. PackedSize counts the bytes Add would append, so a
 * caller can Reserve once before adding.
 */
#include "platform/core/ReplacedLines.h"

namespace platform {

namespace {

// Seven bits a byte, the high bit telling that more follow.
void PutNumber(std::string& out, std::uint64_t n) {
    // For example 300 is written as 0xAC then 0x02: the low seven bits 0x2C with the high bit set,
    // then 300 >> 7.
    while (n >= 0x80) {
        out += char((n & 0x7F) | 0x80);
        n >>= 7;
    }
    out += char(n);
}

std::uint64_t GetNumber(const char*& at) {
    std::uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = static_cast<unsigned char>(*at++);
        n |= std::uint64_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            return n;
    }
}

} // namespace

std::size_t ReplacedLines::PackedSize(std::int64_t distance, std::int64_t addedLines,
                                      std::size_t bytes) {
    const auto size = [](std::uint64_t n) {
        std::size_t count = 1;
        for (; n >= 0x80; n >>= 7)
            ++count;
        return count;
    };
    // The low bit is set in place of the CR+LF flag; an even number and the next odd one always
    // take the same count of bytes.
    return size(std::uint64_t(distance) << 1 | 1) + size(std::uint64_t(addedLines)) + size(bytes) +
           bytes;
}

void ReplacedLines::Add(const Line& line) {
    // The first line is measured from 0, which matches the Reader's starting index.
    const std::int64_t distance = line.index - (m_count == 0 ? 0 : m_last);
    PutNumber(m_packed, std::uint64_t(distance) << 1 | std::uint64_t(line.crlf));
    PutNumber(m_packed, std::uint64_t(line.addedLines));
    PutNumber(m_packed, line.bytes.size());
    m_packed.append(line.bytes);
    if (m_count++ == 0)
        m_first = line.index;
    m_last = line.index;
    m_addedLines += line.addedLines;
    m_lineBytes += line.bytes.size();
}

bool ReplacedLines::Reader::Next(Line& line) {
    if (m_at == m_end)
        return false;
    const std::uint64_t distance = GetNumber(m_at);
    m_index += std::int64_t(distance >> 1);
    line.index = m_index;
    line.crlf = distance & 1;
    line.addedLines = std::int64_t(GetNumber(m_at));
    const std::size_t size = GetNumber(m_at);
    // The view points into the packed string, so it stays valid only while that string is
    // unchanged.
    line.bytes = {m_at, size};
    m_at += size;
    return true;
}

} // namespace platform
