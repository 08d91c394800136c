/*
 * Recognises the words C libraries print for infinite and NaN values, comparing ASCII letters
 * without regard to case against lower-case spellings.
 */
#include "platform/text/NonFiniteWord.h"

#include <cctype>
#include <limits>

namespace platform {

namespace {

bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size())
        return false;
    // Only text is folded to lower case, so lower must already be lower case.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i])
            return false;
    return true;
}

} // namespace

std::optional<double> parseNonFiniteWord(std::string_view word) {
    bool negative = false;
    if (!word.empty() && (word.front() == '-' || word.front() == '+')) {
        negative = word.front() == '-';
        word.remove_prefix(1);
    }
    if (equalsIgnoringCase(word, "inf") || equalsIgnoringCase(word, "infinity")) {
        const double inf = std::numeric_limits<double>::infinity();
        return negative ? -inf : inf;
    }
    // Any characters may sit between the '(' right after the three letters and the ')' at the end;
    // even "nan()" has a tail.
    const bool tail = word.size() > 4 && word[3] == '(' && word.back() == ')';
    if (equalsIgnoringCase(word, "nan") || (tail && equalsIgnoringCase(word.substr(0, 3), "nan")))
        return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

} // namespace platform
