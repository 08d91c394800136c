#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The lines one Replace All changed, as its undo step keeps them: for each, in order, its index
// (told as the distance from the one before), whether it ended with CR+LF, how many lines its
// replacement added and its bytes as they were, all in one string of numbers of a few bytes and
// the lines' own bytes. What replaced the lines is not kept: the search finds it again. So the
// step holds about the bytes it changed, not an object per line.
class ReplacedLines {
public:
    struct Line {
        std::int64_t index;
        bool crlf;
        std::int64_t addedLines;
        std::string_view bytes;
    };

    // What Add of a line `distance` lines behind the one before takes.
    static std::size_t PackedSize(std::int64_t distance, std::int64_t addedLines,
                                  std::size_t bytes);
    // Room for that much more, so the string does not grow by doubling.
    void Reserve(std::size_t packedBytes) { m_packed.reserve(m_packed.size() + packedBytes); }
    // Lines come in ascending order.
    void Add(const Line& line);
    bool IsEmpty() const { return m_count == 0; }
    std::int64_t Count() const { return m_count; }
    std::int64_t First() const { return m_first; }
    std::int64_t Last() const { return m_last; }
    std::int64_t AddedLines() const { return m_addedLines; }
    // The bytes of all the lines.
    std::size_t LineBytes() const { return m_lineBytes; }

    // Reads the lines back in order.
    class Reader {
    public:
        explicit Reader(const ReplacedLines& lines)
            : m_at(lines.m_packed.data()), m_end(m_at + lines.m_packed.size()) {}
        bool Next(Line& line);

    private:
        const char* m_at;
        const char* m_end;
        std::int64_t m_index = 0;
    };

private:
    std::string m_packed;
    std::int64_t m_count = 0;
    std::int64_t m_first = 0;
    std::int64_t m_last = 0;
    std::int64_t m_addedLines = 0;
    std::size_t m_lineBytes = 0;
};

} // namespace platform
