#pragma once

#include <cstddef>
#include <string_view>

// Decimal numbers as the viewers read them from text: C locale whatever the process locale,
// no hexadecimal forms, and, like the C library's conversions, a number is the leading part of
// a text ("1.5V" reads 1.5). A value that diverged is written as C prints it: a whole word inf
// or nan (platform::parseNonFiniteWord) is a number too, and reads as that infinity or NaN.
namespace graph {

// Length of the decimal number at the start of text (leading blanks included), 0 when the text
// does not begin with one; value receives the number.
std::size_t ScanDecimal(std::string_view text, double& value);

// ScanDecimal, or the length of a leading whole word inf or nan with its value.
std::size_t ScanNumber(std::string_view text, double& value);

// Whether text begins with a number as ScanNumber reads one.
bool BeginsWithNumber(std::string_view text);

// Length of the number at the start of text together with what a reader passes over with it:
// the rest of its word when that rest is no number (a unit, as in "1.5V"), and the blanks
// behind. A number that touches the next one ("1.0e+00-2.0e+00") ends where the next begins.
// 0 when text does not begin with a number.
std::size_t TakeNumber(std::string_view text, double& value);

// The leading number of text as ScanNumber reads it, 0 when there is none.
double ReadDouble(std::string_view text);

// The leading decimal integer of text, 0 when there is none; clamped to the int range.
// maxChars limits the characters looked at after the leading blanks, as a scan width does.
int ReadInteger(std::string_view text, std::size_t maxChars = std::string_view::npos);

} // namespace graph
