/*
 * Collects output in a 1 MiB buffer and hands it to the descriptor with write(2) when it fills, on
 * Flush and on destruction. Every writing operation calls Reserve first, which flushes when the
 * bytes would not fit and throws WriteFailed once a write has failed. The failure sticks in
 * m_failed, so later writes do nothing and Flush keeps returning false. Numbers go through
 * std::to_chars, which does not depend on the locale.
 */
#include "tranzo/TextWriter.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <unistd.h>

namespace tranzo {

namespace {
constexpr std::size_t kBufferSize = 1 << 20;
// Large enough for "%f" of the largest double.
constexpr std::size_t kNumberRoom = 400;
} // namespace

TextWriter::TextWriter(int fd)
    : m_fd(fd), m_buffer(new char[kBufferSize]), m_capacity(kBufferSize) {}

TextWriter::~TextWriter() {
    Flush();
}

void TextWriter::WriteAll(const char* data, std::size_t size) {
    std::size_t done = 0;
    // A short write is resumed where it stopped, and EINTR retries. A zero return is taken as EIO
    // so that the loop cannot spin.
    while (done < size && !m_failed) {
        const ssize_t n = ::write(m_fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_failed = true;
            m_error = n < 0 ? errno : EIO;
        } else
            done += static_cast<std::size_t>(n);
    }
}

bool TextWriter::Flush() {
    WriteAll(m_buffer.get(), m_used);
    m_used = 0;
    return !m_failed;
}

void TextWriter::Reserve(std::size_t n) {
    if (m_used + n > m_capacity && !Flush())
        throw WriteFailed{};
}

char* TextWriter::Room(std::size_t n) {
    Reserve(n);
    // A request larger than the whole buffer replaces the buffer; Reserve has just flushed, so
    // m_used is 0 and no pending byte is lost.
    if (n > m_capacity) {
        m_buffer.reset(new char[n]);
        m_capacity = n;
    }
    return m_buffer.get() + m_used;
}

TextWriter& TextWriter::operator<<(std::string_view text) {
    // Text at least as long as the buffer bypasses it: the pending bytes are written first to keep
    // the order, then the text goes out directly.
    if (text.size() >= m_capacity) {
        Flush();
        WriteAll(text.data(), text.size());
        if (m_failed)
            throw WriteFailed{};
        return *this;
    }
    // An empty view may point nowhere, which memcpy must not be given.
    if (text.empty())
        return *this;
    Reserve(text.size());
    std::memcpy(m_buffer.get() + m_used, text.data(), text.size());
    m_used += text.size();
    return *this;
}

TextWriter& TextWriter::operator<<(char c) {
    Reserve(1);
    m_buffer[m_used++] = c;
    return *this;
}

TextWriter& TextWriter::Fixed(double value) {
    // The upper bound is reserved before formatting, so to_chars always has kNumberRoom bytes and
    // its result pointer gives the length it wrote.
    Reserve(kNumberRoom);
    char* out = m_buffer.get() + m_used;
    const auto result = std::to_chars(out, out + kNumberRoom, value, std::chars_format::fixed, 6);
    m_used += result.ptr - out;
    return *this;
}

TextWriter& TextWriter::Scientific(double value) {
    Reserve(kNumberRoom);
    char* out = m_buffer.get() + m_used;
    const auto result =
        std::to_chars(out, out + kNumberRoom, value, std::chars_format::scientific, 6);
    m_used += result.ptr - out;
    return *this;
}

TextWriter& TextWriter::Integer(long long value) {
    Reserve(kNumberRoom);
    char* out = m_buffer.get() + m_used;
    const auto result = std::to_chars(out, out + kNumberRoom, value);
    m_used += result.ptr - out;
    return *this;
}

} // namespace tranzo
