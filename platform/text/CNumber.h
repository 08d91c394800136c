#pragma once
// Numbers in files are always written and read in the C locale, whatever LC_NUMERIC says.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// printf-style formatting under the C locale.
std::string formatC(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The decimal number at the start of text: optional sign, digits with an optional '.' (at
// least one digit), and an exponent when digits follow the 'e'. No whitespace is skipped, and
// "nan", "inf" and hexadecimal are not numbers. The value is the correctly rounded double, as
// the C library converts it: +-infinity above double's range and +-0 below it. A powerOfTen
// joins the number's own exponent, so that ("4.1", -9) reads exactly as "4.1e-9" does.
struct DecimalScan {
    std::size_t length = 0; // characters of the number, 0 when text does not begin with one
    double value = 0.0;
    bool outOfRange = false; // the value overflowed or underflowed to zero
};
DecimalScan scanDecimal(std::string_view text, int powerOfTen = 0);

// The decimal integer at the start of text as the C library's string-to-integer conversions
// read it into an int: leading white space, an optional sign, then digits up to the first other
// character; no digits give 0. Narrow and UTF-16 text read alike.
struct IntegerScan {
    // Beyond int's range the value stops one past it, at INT_MAX + 1 or INT_MIN.
    long long value = 0;
    bool outOfRange = false; // the number lies outside int's range
    // The value held to int's range, as the 32-bit conversion saturates.
    int clamped() const;
};
IntegerScan scanInteger(std::string_view text);
IntegerScan scanInteger(std::u16string_view text);

// Decimal numbers only: optional sign, digits with an optional '.', optional exponent.
// No whitespace is skipped, and "nan", "inf" and hexadecimal are not numbers. Without `used`
// the whole text must be the number; with it a leading number is read and `used` receives the
// count of characters it took. Values beyond double's range are not numbers.
std::optional<double> parseDecimal(std::string_view s, size_t* used = nullptr);

} // namespace platform
