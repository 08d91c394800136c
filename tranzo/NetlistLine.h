#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tranzo {

// One netlist line as the passes see it: as read, normalised, and cut into words.
struct NetlistLine {
    std::string_view raw;   // as read, line end included
    std::string normalised; // separators turned into single blanks, spelled as in the netlist
    // Words of the normalised line; vss and gnd read "Gnd", vdd reads "Vdd".
    std::vector<std::string_view> words;

    // A word the line does not have reads as empty.
    std::string_view Word(std::size_t index) const {
        return index < words.size() ? words[index] : std::string_view();
    }
};

// TAB, LF, "(", ")" and "=" become blanks, runs of blanks one blank, leading blanks go; a
// trailing blank stays. A constant expression in single quotes or braces ('2.1 * 1u',
// {(1+2)*0.3u}) is kept as it stands, up to its closing mark or the line feed.
std::string NormaliseLine(std::string_view raw);
// The same into out, which has room for raw.size() bytes; returns the length written. afterWord:
// raw goes on from a word, so a separator at its start gives a blank.
std::size_t NormaliseInto(std::string_view raw, char* out, bool afterWord = false);
// The same into out; with words, also cuts out at its blanks into words that point into out,
// renaming the supply nodes.
void NormaliseLine(std::string_view raw, std::string& out, std::vector<std::string_view>* words);

// A line as a message shows it: without its line end and trailing blanks.
std::string_view TrimmedLine(std::string_view line);

// True when the line is empty once normalised.
bool IsBlankLine(std::string_view raw);
// Where word 0 of a line begins: the first byte that is no separator (raw.size() when none).
std::size_t FirstWordStart(std::string_view raw);
// Word 0 of a line as normalising would give it, without normalising the whole line.
std::string_view FirstWord(std::string_view raw);

// The words NormaliseLine would give, cut from raw where they lie, into words. A constant
// expression stays inside its word, blanks and brackets included.
void CutWords(std::string_view raw, std::vector<std::string_view>& words);

// Cuts a normalised line at its blanks, renaming the supply nodes.
std::vector<std::string_view> SplitWords(std::string_view normalised);

} // namespace tranzo
