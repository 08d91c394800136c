#pragma once

#include <optional>
#include <string_view>

namespace tranzo {

// The value of a SPICE number word with its scale suffix applied ("10k", "1.5ns", "2meg"), or of
// a constant in single quotes or braces as ngspice reads it ('0.9u', {(1+2)*0.3u}). A word that
// holds no number tranzo can read gives 0.
double ParseSpiceNumber(std::string_view word);

// The same, but nothing when the word holds no number tranzo can read: an empty word, a name,
// or a quoted or braced text that is more than numbers with suffixes, + - * / and parentheses.
// Anything behind the number of a plain word is ignored ('10kohm' is 1e4).
std::optional<double> ReadSpiceNumber(std::string_view word);

// Whether the word is infinity or NaN written out ("inf", "-Infinity", "NaN", also in quotes or
// braces), or a quoted or braced constant whose value is one ('1/0', {1e200*1e200}). Such a
// word names no time, no size and no value.
bool NamesInfinityOrNan(std::string_view word);

// Whether a single quote or an opening brace begins the constant expression that runs to its
// closing mark: a word does not end inside it.
inline bool OpensConstantExpression(char c) {
    return c == '\'' || c == '{';
}

} // namespace tranzo
