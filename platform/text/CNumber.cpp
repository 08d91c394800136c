#include "platform/text/CNumber.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace platform {

namespace {

locale_t cLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
    return loc;
}

// Switches this thread to the C locale for the lifetime of the object.
class CLocaleScope {
public:
    CLocaleScope() : m_previous(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

template <class Char> IntegerScan scanIntegerOf(std::basic_string_view<Char> text) {
    const auto isBlank = [](Char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    constexpr long long limit = 1LL + INT_MAX;
    IntegerScan scan;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) {
            value = limit;
            scan.outOfRange = true;
        }
    }
    scan.value = negative ? -value : value;
    scan.outOfRange = scan.outOfRange || scan.value > INT_MAX;
    return scan;
}

// Powers of ten that are exact doubles.
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int MaxExactPower = 22;
constexpr std::uint64_t MaxExactMantissa = std::uint64_t{1} << 53;
constexpr int MaxMantissaDigits = 19; // still fits in 64 bits

constexpr std::uint64_t PowersOfTen[] = {1,      10,      100,      1000,     10000,
                                         100000, 1000000, 10000000, 100000000};

// The digits that start the eight bytes at p: their count and their value.
int leadingDigits(const char* p, std::uint64_t& value) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    constexpr std::uint64_t High = 0xF0F0F0F0F0F0F0F0;
    // Each byte becomes 0x33 for a digit; a carry out of a byte only follows a non-digit.
    const std::uint64_t other =
        ((v & High) | (((v + 0x0606060606060606) & High) >> 4)) ^ 0x3333333333333333;
    const int count = other == 0 ? 8 : std::countr_zero(other) / 8;
    value = 0;
    if (count == 0)
        return 0;
    // The digits move to the end of the word behind zeros; the first byte is the first digit.
    v = (v - 0x3030303030303030) << (8 * (8 - count));
    v = (v * (10 * 256 + 1)) >> 8;
    v = ((v & 0x00FF00FF00FF00FF) * (100 * 65536 + 1)) >> 16;
    value = std::uint32_t(((v & 0x0000FFFF0000FFFF) * ((std::uint64_t{10000} << 32) + 1)) >> 32);
    return count;
}

// Reads a run of digits into the mantissa; digits past the 64 bits wrap and are caught by the
// count of significant digits.
const char* gatherDigits(const char* p, const char* end, std::uint64_t& mantissa) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t chunk = 0;
        int count = 8;
        while (count == 8 && end - p >= 8) {
            count = leadingDigits(p, chunk);
            mantissa = mantissa * PowersOfTen[count] + chunk;
            p += count;
            if (count < 8)
                return p;
        }
    }
    for (; p < end && isDigit(*p); ++p)
        mantissa = mantissa * 10 + std::uint64_t(*p - '0');
    return p;
}

// Digits of first..last (a point among them) from the first that is not zero.
int significantDigits(const char* first, const char* last) {
    while (first < last && (*first == '0' || *first == '.'))
        ++first;
    return int(std::count_if(first, last, isDigit));
}

// An exponent stops growing past this size: far beyond any count of fraction digits a text in
// memory can hold, so subtracting that count still leaves it out of double's range.
constexpr std::int64_t ExponentLimit = 100'000'000'000'000'000;

// The exponent digits after 'e' and its sign; end when none follow, so the 'e' is not taken.
const char* gatherExponent(const char* p, const char* end, std::int64_t& exponent) {
    const char* q = p + 1;
    const bool negative = q < end && *q == '-';
    if (q < end && (*q == '+' || *q == '-'))
        ++q;
    if (q == end || !isDigit(*q))
        return p;
    std::int64_t value = 0;
    for (; q < end && isDigit(*q); ++q)
        if (value < ExponentLimit)
            value = value * 10 + (*q - '0');
    exponent = negative ? -value : value;
    return q;
}

// A mantissa and a power of ten that are both exact doubles give the correctly rounded value
// with one multiplication or division.
bool exactValue(std::uint64_t mantissa, std::int64_t exponent, double& value) {
    // Trailing zeros, as in the times a simulator prints, move into the power.
    while (exponent < -MaxExactPower && mantissa != 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        ++exponent;
    }
    if (mantissa > MaxExactMantissa || exponent < -MaxExactPower || exponent > MaxExactPower)
        return false;
    const double m = double(mantissa);
    value = exponent < 0 ? m / ExactPowersOfTen[-exponent] : m * ExactPowersOfTen[exponent];
    return true;
}

// The correctly rounded value of a decimal number without its sign; outOfRange is set when it
// overflows or underflows to zero.
double convertText(std::string_view number, bool& outOfRange) {
    double value = 0.0;
    const char* const end = number.data() + number.size();
    const auto result = std::from_chars(number.data(), end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        outOfRange = true;
        value = strtod_l(std::string(number).c_str(), nullptr, cLocale());
    }
    return value;
}

} // namespace

std::string formatC(const char* fmt, ...) {
    CLocaleScope scope;
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        out.resize(size_t(n) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, args);
        out.resize(size_t(n));
    }
    va_end(args);
    return out;
}

DecimalScan scanDecimal(std::string_view text, int powerOfTen) {
    DecimalScan scan;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    const char* const digits = p;
    std::uint64_t mantissa = 0;
    p = gatherDigits(p, end, mantissa);
    std::int64_t fractionDigits = 0;
    if (p < end && *p == '.') {
        const char* const fraction = p + 1;
        p = gatherDigits(fraction, end, mantissa);
        fractionDigits = p - fraction;
        if (p == fraction && fraction - 1 == digits)
            return scan; // a point without digits
    } else if (p == digits) {
        return scan;
    }
    const char* const digitsEnd = p;
    std::int64_t exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E'))
        p = gatherExponent(p, end, exponent);
    scan.length = std::size_t(p - begin);
    exponent += powerOfTen;

    double value = 0.0;
    const bool fits = digitsEnd - digits <= MaxMantissaDigits ||
                      significantDigits(digits, digitsEnd) <= MaxMantissaDigits;
    if (!fits || !exactValue(mantissa, exponent - fractionDigits, value)) {
        // The library reads the exponent from the text: a shifted one is written out.
        value =
            powerOfTen == 0
                ? convertText(std::string_view(digits, std::size_t(p - digits)), scan.outOfRange)
                : convertText(std::string(digits, digitsEnd) + 'e' + std::to_string(exponent),
                              scan.outOfRange);
    }
    scan.value = negative ? -value : value;
    return scan;
}

int IntegerScan::clamped() const {
    return int(std::min<long long>(value, INT_MAX));
}

IntegerScan scanInteger(std::string_view text) {
    return scanIntegerOf(text);
}

IntegerScan scanInteger(std::u16string_view text) {
    return scanIntegerOf(text);
}

std::optional<double> parseDecimal(std::string_view s, size_t* used) {
    if (used)
        *used = 0;
    const DecimalScan scan = scanDecimal(s);
    if (scan.length == 0 || (!used && scan.length != s.size()) || std::isinf(scan.value))
        return std::nullopt;
    if (used)
        *used = scan.length;
    return scan.value;
}

} // namespace platform
