#pragma once

#include "tranzo/NetlistLine.h"

#include <cstddef>
#include <iosfwd>

namespace tranzo {

class InputFile;

// Reads the lines of a netlist file that are not empty once normalised.
class NetlistLineReader {
public:
    // The longest piece of a physical line read at once, line end included.
    static constexpr std::size_t kMaxPiece = 262143;

    // How much of the line a pass needs: the raw text only (normalised and words stay
    // empty), the normalised text and its words, or the words only, cut where they lie in the
    // raw text with no normalised copy made.
    enum class Detail { Raw, Words, WordsOnly };

    NetlistLineReader(InputFile& file, std::ostream& console, Detail detail = Detail::Words)
        : m_file(file), m_console(console), m_detail(detail) {}

    // The next line, or nullptr at the end of the file. The line stays valid until the next call.
    const NetlistLine* ReadNetlistLine();
    // The ERROR messages written so far (one per line too long to read whole).
    std::size_t ErrorCount() const { return m_errors; }

private:
    InputFile& m_file;
    std::ostream& m_console;
    Detail m_detail;
    NetlistLine m_line;
    std::size_t m_errors = 0;
};

} // namespace tranzo
