#include "graph/core/ViewerNumbers.h"

#include "platform/text/CNumber.h"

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

bool BeginsWithNumber(std::string_view text) {
    double value = 0.0;
    return ScanDecimal(text, value) > 0;
}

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

double ReadDouble(std::string_view text) {
    double value = 0.0;
    return ScanDecimal(text, value) > 0 ? value : 0.0;
}

int ReadInteger(std::string_view text, std::size_t maxChars) {
    return platform::scanInteger(text.substr(skipBlanks(text), maxChars)).clamped();
}

} // namespace graph
