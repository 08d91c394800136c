/*
 * Reads decimal numbers by scanning the span of sign, digits, point, fraction and exponent by
 * hand, then converting just that span with std::from_chars, so the locale plays no part.
 * TakeNumber, BeginsWithNumber and ReadDouble build on ScanDecimal. ReadInteger is a separate
 * parser that saturates instead of overflowing.
 */
#include "DecimalText.h"

#include <charconv>
#include <climits>
#include <system_error>

namespace graph {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

} // namespace

// Returns the end offset of the number, counting the blanks skipped before it, or 0 when there is
// none; on 0, value is left as it was. For example, "  -1.5e3V" returns 8 with value -1500.
std::size_t ScanDecimal(std::string_view text, double& value) {
    const std::size_t start = skipBlanks(text);
    std::size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t mantissa = i;
    i = skipDigits(text, i);
    std::size_t digits = i - mantissa;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = i + 1;
        i = skipDigits(text, fraction);
        digits += i - fraction;
    }
    // A lone sign or point, such as "-.", has no digits.
    if (digits == 0)
        return 0;
    // "0x10" would silently read as 0 here, where other readers see 16: refuse it outright.
    if (i == mantissa + 1 && text[mantissa] == '0' && i < text.size() &&
        (text[i] == 'x' || text[i] == 'X'))
        return 0;
    // An e with no digits after it is left out rather than refused: "5e" reads as 5 with length 1.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        const std::size_t end = skipDigits(text, e);
        if (end > e)
            i = end;
    }
    // from_chars takes no leading plus sign.
    const std::size_t from = text[start] == '+' ? start + 1 : start;
    double parsed = 0.0;
    const auto result =
        std::from_chars(text.data() + from, text.data() + i, parsed, std::chars_format::general);
    // A '-' after the exponent mark means the exponent was negative, so the number is too small
    // rather than too large. "1e-400" reads as 0, while "1e400" returns 0.
    if (result.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; an overflowing number is no number to plot.
        const std::size_t e = text.find_first_of("eE", from);
        if (e < i && text.find('-', e) < i)
            parsed = 0.0;
        else
            return 0;
    } else if (result.ec != std::errc()) {
        return 0;
    }
    value = parsed;
    return i;
}

bool BeginsWithNumber(std::string_view text) {
    double value = 0.0;
    return ScanDecimal(text, value) > 0;
}

// Returns the length up to the start of the next word. A number followed by a non-numeric tail, as
// in "5V  7", consumes the whole word and its blanks (4). One glued to another number, as in
// "1.5-2.0", stops at 3 so the second can be taken next.
std::size_t TakeNumber(std::string_view text, double& value) {
    std::size_t end = ScanDecimal(text, value);
    if (end == 0)
        return 0;
    if (end < text.size() && !isBlank(text[end]) && BeginsWithNumber(text.substr(end)))
        return end;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    while (end < text.size() && isBlank(text[end]))
        ++end;
    return end;
}

// A text with no leading number and a true zero both give 0.0.
double ReadDouble(std::string_view text) {
    double value = 0.0;
    return ScanDecimal(text, value) > 0 ? value : 0.0;
}

// Reads at most maxChars characters after the leading blanks, stops at the first non-digit, and
// clamps the result to the int range. Text with no digits gives 0. The running value is capped at
// INT_MAX+1, so long digit runs cannot overflow and "-2147483648" still gives INT_MIN.
int ReadInteger(std::string_view text, std::size_t maxChars) {
    std::size_t i = skipBlanks(text);
    text = text.substr(i, maxChars);
    i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace graph
