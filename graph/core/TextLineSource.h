#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace graph {

// The logical lines of a text, as the curve readers see them: a line is what lies between two
// line ends, never what a window shows after wrapping it, and carries no line end itself.
class TextLineSource {
public:
    virtual ~TextLineSource() = default;

    // False when the text has no line of that number.
    virtual bool GetLine(std::size_t index, std::string& line) const = 0;

    // The same line as a view that stays valid until the next line is asked for. A source
    // that holds the text hands it out where it lies; this one copies it into room.
    virtual bool ViewLine(std::size_t index, std::string_view& line, std::string& room) const {
        if (!GetLine(index, room))
            return false;
        line = room;
        return true;
    }

    // Bytes of the whole text; no line holds more, so it bounds what a reader sets aside for
    // the values a header announces.
    virtual std::size_t ByteSize() const = 0;

    // True when line index is the text's last and no line end follows it: a writer that is
    // still at work, or was killed, may have cut its last word. Asked for the line last given.
    virtual bool LineUnterminated(std::size_t index) const { return false; }
};

} // namespace graph
