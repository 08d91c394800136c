#pragma once
// Lines of a text held in memory, handed out as views into it without a copy. A line ends at
// LF, and a CR right before that LF is no part of the line; a CR anywhere else stays. A last
// line without a line end is a line; nothing after the last line end is none.

#include <string_view>

namespace platform {

inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// The text without one leading UTF-8 byte-order mark.
std::string_view withoutByteOrderMark(std::string_view text);

class TextLineReader {
public:
    enum class ByteOrderMark { Skip, Keep };
    // Whether a CR that ends the text, with no LF after it, is dropped from the last line too.
    enum class FinalCarriageReturn { Keep, Drop };

    explicit TextLineReader(std::string_view text, ByteOrderMark mark = ByteOrderMark::Skip,
                            FinalCarriageReturn finalCr = FinalCarriageReturn::Keep);

    // The next line without its line end; false when no line is left. The view points into
    // the text given to the constructor.
    bool next(std::string_view& line);
    // Whether the line handed out last ended with a line end (false only for a last line).
    bool lineEnded() const { return m_ended; }

private:
    std::string_view m_rest;
    bool m_dropFinalCr = false;
    bool m_ended = false;
};

} // namespace platform
