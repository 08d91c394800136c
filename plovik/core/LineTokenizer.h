#pragma once
// Word-by-word reading over whitespace-normalised lines: TAB and LF become spaces, runs of
// spaces collapse, leading spaces go, and every word of a returned line is followed by exactly
// one space. Empty lines are passed over. A line longer than the token line arrives in pieces,
// cut between words, so a number is never split.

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
    // The next word read as ParseLeadingDouble reads it, without taking the word apart
    // first, or the infinity or NaN of the words inf and nan; false at the end.
    bool NextNumber(TextFile& file, double& value);
    // The word last returned ran into the end of the file with no blank or line end after
    // it: a writer that is still at work, or was killed, may have cut it.
    bool LastWordCut() const { return m_lastWordCut; }
    // Drops the rest of the current line.
    void ResetTokenizer();

private:
    // Skips blanks, reading further pieces; false at the end. m_rest then starts a word.
    bool SkipToWord(TextFile& file);
    // The end of the word that m_rest starts with, searched from position from.
    std::size_t WordEnd(std::size_t from) const;
    // Moves past the word that ends at end, noting whether the end of the file cut it.
    void TakeWord(const TextFile& file, std::size_t end);

    // Words are taken straight from the file's piece; only a line read whole is normalised
    // into m_line. Either way m_rest is what is left of the token line.
    std::string m_line;
    std::string_view m_rest;
    bool m_lastWordCut = false;
};

} // namespace plovik
