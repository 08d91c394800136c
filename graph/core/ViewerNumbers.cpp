#include "graph/core/ViewerNumbers.h"

#include "platform/text/CNumber.h"
#include "platform/text/NonFiniteWord.h"

#include <cmath>

namespace graph {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::size_t skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// Whether text, which touches the number before it, starts a number of its own. Only a sign
// parts two printed values, so a touching inf or nan counts with its sign ("1.0e+00-inf");
// "5inf" stays one word with a unit.
bool startsTouchingNumber(std::string_view text) {
    double value = 0.0;
    return ScanDecimal(text, value) > 0 ||
           ((text.starts_with('-') || text.starts_with('+')) && ScanNumber(text, value) > 0);
}

} // namespace

std::size_t ScanDecimal(std::string_view text, double& value) {
    const std::size_t start = skipBlanks(text);
    const platform::DecimalScan scan = platform::scanDecimal(text.substr(start));
    if (scan.length == 0)
        return 0;
    // "0x10" would silently read as 0 here, where other readers see 16: refuse it outright.
    const std::size_t mantissa = start + (text[start] == '+' || text[start] == '-' ? 1 : 0);
    const std::size_t next = mantissa + 1;
    if (text[mantissa] == '0' && next < text.size() && (text[next] == 'x' || text[next] == 'X'))
        return 0;
    // Underflow reads as zero; an overflowing number is no number to plot.
    if (scan.outOfRange && std::isinf(scan.value))
        return 0;
    value = scan.outOfRange ? 0.0 : scan.value;
    return start + scan.length;
}

std::size_t ScanNumber(std::string_view text, double& value) {
    if (const std::size_t end = ScanDecimal(text, value))
        return end;
    const std::size_t start = skipBlanks(text);
    std::size_t end = start;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    const auto nonFinite = platform::parseNonFiniteWord(text.substr(start, end - start));
    if (!nonFinite)
        return 0;
    value = *nonFinite;
    return end;
}

bool BeginsWithNumber(std::string_view text) {
    double value = 0.0;
    return ScanNumber(text, value) > 0;
}

std::size_t TakeNumber(std::string_view text, double& value) {
    std::size_t end = ScanNumber(text, value);
    if (end == 0)
        return 0;
    if (end < text.size() && !isBlank(text[end]) && startsTouchingNumber(text.substr(end)))
        return end;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    while (end < text.size() && isBlank(text[end]))
        ++end;
    return end;
}

double ReadDouble(std::string_view text) {
    double value = 0.0;
    return ScanNumber(text, value) > 0 ? value : 0.0;
}

int ReadInteger(std::string_view text, std::size_t maxChars) {
    return platform::scanInteger(text.substr(skipBlanks(text), maxChars)).clamped();
}

} // namespace graph
