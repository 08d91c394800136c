#include "tranzo/SpiceNumber.h"

#include "platform/text/CNumber.h"
#include "tranzo/TextCompare.h"

namespace tranzo {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

double ScaleFactor(std::string_view suffix) {
    if (StrNCaseCmp(suffix, "MEG", 3) == 0 && suffix.size() >= 3)
        return 1e6;
    if (StrNCaseCmp(suffix, "MIL", 3) == 0 && suffix.size() >= 3)
        return 2.54e-5;
    if (suffix.empty())
        return 1.0;
    switch (ToUpperAscii(suffix.front())) {
    case 'F':
        return 1e-15;
    case 'P':
        return 1e-12;
    case 'N':
        return 1e-9;
    case 'U':
        return 1e-6;
    case 'M':
        return 1e-3;
    case 'K':
        return 1e3;
    case 'G':
        return 1e9;
    case 'T':
        return 1e12;
    default:
        return 1.0;
    }
}

} // namespace

double ParseSpiceNumber(std::string_view word) {
    std::size_t i = 0;
    while (i < word.size() && IsCSpace(word[i]))
        ++i;
    std::size_t sign = i;
    if (sign < word.size() && (word[sign] == '+' || word[sign] == '-'))
        ++sign;
    // Only digits or a point may open the number: no "inf", "nan" or second sign.
    if (sign >= word.size() || !(IsDigit(word[sign]) || word[sign] == '.'))
        return 0.0;
    const platform::DecimalScan scan = platform::scanDecimal(word.substr(i));
    if (scan.length == 0)
        return 0.0;
    return scan.value * ScaleFactor(word.substr(i + scan.length));
}

} // namespace tranzo
