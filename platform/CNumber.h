#pragma once
// Numbers in files are always written and read in the C locale, whatever LC_NUMERIC says.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// printf-style formatting under the C locale.
std::string formatC(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Decimal numbers only: optional sign, digits with an optional '.', optional exponent.
// No whitespace is skipped, and "nan", "inf" and hexadecimal are not numbers. Without `used`
// the whole text must be the number; with it a leading number is read and `used` receives the
// count of characters it took. Values beyond double's range are not numbers.
std::optional<double> parseDecimal(std::string_view s, size_t* used = nullptr);

} // namespace platform
