#include "plovik/core/LineTokenizer.h"

#include "platform/text/NonFiniteWord.h"

#include "plovik/core/TextFile.h"
#include "plovik/core/TextRoutines.h"

namespace plovik {

namespace {

// Room for the appended space and the terminator of the classic token line.
constexpr std::size_t PieceChars = LineTokenizer::TokenLineBytes - 2;

// TAB and LF read as spaces; a CR belongs to the word it stands in.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

} // namespace

bool LineTokenizer::ReadNormalisedLine(TextFile& file, std::string_view& line) {
    for (;;) {
        m_line.clear();
        m_rest = {};
        const std::string_view piece = file.ReadPiece(PieceChars);
        if (piece.empty())
            return false;
        bool lastWasBlank = true; // drops leading blanks too
        for (char c : piece) {
            if (!IsBlank(c))
                m_line.push_back(c);
            else if (!lastWasBlank)
                m_line.push_back(' ');
            lastWasBlank = IsBlank(c);
        }
        if (!lastWasBlank)
            m_line.push_back(' ');
        if (!m_line.empty()) {
            line = m_rest = m_line;
            return true;
        }
    }
}

bool LineTokenizer::SkipToWord(TextFile& file) {
    for (;;) {
        std::size_t i = 0;
        while (i < m_rest.size() && IsBlank(m_rest[i]))
            ++i;
        if (i < m_rest.size()) {
            m_rest.remove_prefix(i);
            return true;
        }
        m_rest = file.ReadPiece(PieceChars);
        if (m_rest.empty())
            return false;
    }
}

std::size_t LineTokenizer::WordEnd(std::size_t from) const {
    while (from < m_rest.size() && !IsBlank(m_rest[from]))
        ++from;
    return from;
}

bool LineTokenizer::NextToken(TextFile& file, std::string_view& word) {
    if (!SkipToWord(file))
        return false;
    const std::size_t end = WordEnd(0);
    word = m_rest.substr(0, end);
    TakeWord(file, end);
    return true;
}

void LineTokenizer::TakeWord(const TextFile& file, std::size_t end) {
    // A piece ends only after a blank or a line end, except at the end of the file.
    m_lastWordCut = end == m_rest.size() && file.AtEnd();
    m_rest.remove_prefix(end);
}

bool LineTokenizer::NextNumber(TextFile& file, double& value) {
    if (!SkipToWord(file))
        return false;
    const char first = m_rest.front();
    std::size_t used = 0;
    if (first == '\r' || first == '\v' || first == '\f') {
        // The number reader would pass over these and the blanks after them into the next
        // word; the word alone is read instead.
        value = ParseLeadingDouble(m_rest.substr(0, WordEnd(0)));
    } else {
        // A number never runs into a blank, so reading on past the word gives the value of
        // the word alone, and the word needs no search of its own.
        value = ParseLeadingDouble(m_rest, used);
    }
    const std::size_t end = WordEnd(used);
    if (used == 0)
        value = platform::parseNonFiniteWord(m_rest.substr(0, end)).value_or(value);
    TakeWord(file, end);
    return true;
}

void LineTokenizer::ResetTokenizer() {
    m_line.clear();
    m_rest = {};
    m_lastWordCut = false;
}

} // namespace plovik
