#include "SpiceNumber.h"

#include "TextCompare.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// from_chars leaves the value alone when it overflows or underflows; the C conversion gives
// infinity or zero there, so decide from the decimal exponent of the first significant digit.
double OutOfRangeValue(std::string_view digits, bool negative) {
    long long position = 0; // decimal exponent of the leading significant digit, roughly
    bool seenPoint = false;
    bool seenSignificant = false;
    std::size_t i = 0;
    for (; i < digits.size(); ++i) {
        const char c = digits[i];
        if (c == '.') {
            seenPoint = true;
        } else if (IsDigit(c)) {
            if (!seenSignificant && c != '0')
                seenSignificant = true;
            if (seenSignificant && !seenPoint)
                ++position;
            else if (!seenSignificant && seenPoint)
                --position;
        } else {
            break;
        }
    }
    if (i < digits.size() && (digits[i] == 'e' || digits[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < digits.size() && (digits[i] == '+' || digits[i] == '-'))
            expNegative = digits[i++] == '-';
        long long exponent = 0;
        for (; i < digits.size() && IsDigit(digits[i]); ++i)
            exponent = std::min<long long>(exponent * 10 + (digits[i] - '0'), 1'000'000'000LL);
        position += expNegative ? -exponent : exponent;
    }
    const double magnitude = position > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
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
    bool negative = false;
    std::size_t numberStart = i;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
        negative = word[i] == '-';
        ++i;
    }
    // from_chars would also take "inf", "nan" and a second sign; only digits or a point may open
    // the number.
    if (i >= word.size() || !(IsDigit(word[i]) || word[i] == '.'))
        return 0.0;
    if (word[numberStart] == '+')
        numberStart = i;
    const char* first = word.data() + numberStart;
    const char* last = word.data() + word.size();
    double value = 0.0;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::invalid_argument)
        return 0.0;
    if (ec == std::errc::result_out_of_range)
        value =
            OutOfRangeValue(std::string_view(word.data() + i, end - (word.data() + i)), negative);
    const std::string_view suffix(end, last - end);
    return value * ScaleFactor(suffix);
}
