#pragma once
// Word-by-word reading over whitespace-normalised lines: TAB and LF become spaces, runs of
// spaces collapse, leading spaces go, and every word of a returned line is followed by exactly
// one space. Empty lines are passed over. A line longer than the token line arrives in pieces.

#include <string>
#include <string_view>

namespace plovik {

class TextFile;

class LineTokenizer {
public:
    static constexpr std::size_t TokenLineBytes = 4096;

    // The next non-empty normalised line, also left in the token line; false at the end.
    bool ReadNormalisedLine(TextFile& file, std::string_view& line);
    // The next word, reading further lines when the token line is empty; false at the end.
    // The word stays valid until the next call.
    bool NextToken(TextFile& file, std::string_view& word);
    // Drops the rest of the current line.
    void ResetTokenizer();

private:
    std::string m_raw;
    std::string m_line;
    std::size_t m_pos = 0;
};

} // namespace plovik
