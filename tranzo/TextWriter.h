#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace tranzo {

// Buffered writing to a file descriptor the caller owns. Numbers are formatted as the C
// library's "%f" and "%e" do in the C locale, whatever the process locale is.
class TextWriter {
public:
    // Thrown by the writing operations at the first write that fails, so that a run stops there
    // instead of computing the rest of an output that can no longer be written.
    struct WriteFailed {};

    explicit TextWriter(int fd);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    TextWriter& operator<<(std::string_view text);
    TextWriter& operator<<(char c);
    TextWriter& Fixed(double value);      // "%f"
    TextWriter& Scientific(double value); // "%e"
    TextWriter& Integer(long long value); // "%d"

    // Room for n more bytes in the buffer, for text built where it will be written. Nothing of it
    // is written until Commit; the room is valid until the next writing operation.
    char* Room(std::size_t n);
    // Takes the first n bytes of the room last asked for.
    void Commit(std::size_t n) { m_used += n; }

    // Writes out the buffer; false once any write has failed. Never throws.
    bool Flush();
    bool Failed() const { return m_failed; }
    // The errno of the write that failed, 0 while none has.
    int Error() const { return m_error; }

private:
    // Makes room for n more bytes, writing the buffer out when it is full.
    void Reserve(std::size_t n);
    void WriteAll(const char* data, std::size_t size);

    int m_fd;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity;
    std::size_t m_used = 0;
    bool m_failed = false;
    int m_error = 0;
};

} // namespace tranzo
