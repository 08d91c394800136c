/*
 * Both directions share one C locale made once by newlocale: formatC switches only the calling
 * thread to it while it formats, and parseDecimal measures a strictly decimal prefix with
 * decimalLength before strtod_l converts just those characters.
 */
#include "platform/CNumber.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace platform {

namespace {

locale_t cLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
    return loc;
}

// Switches this thread to the C locale for the lifetime of the object.
class CLocaleScope {
public:
    // uselocale affects only the calling thread, and the destructor gives that thread back
    // whatever locale it had.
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

size_t skipDigits(std::string_view s, size_t i) {
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

// Length of the decimal number at the start of s, 0 when there is none.
size_t decimalLength(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const size_t intStart = i;
    i = skipDigits(s, i);
    size_t mantissaDigits = i - intStart;
    if (i < s.size() && s[i] == '.') {
        const size_t fracStart = i + 1;
        const size_t fracEnd = skipDigits(s, fracStart);
        mantissaDigits += fracEnd - fracStart;
        i = fracEnd;
    }
    // "-" and "." have no digits and are no number, while ".5" and "5." are.
    if (mantissaDigits == 0)
        return 0;
    // The exponent counts only with digits: "-12.5e3x" gives 7, while "1e" and "1e+" give 1.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        const size_t expEnd = skipDigits(s, j);
        if (expEnd > j)
            i = expEnd;
    }
    return i;
}

} // namespace

std::string formatC(const char* fmt, ...) {
    CLocaleScope scope;
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // This call only measures; it gets a copy because one vsnprintf uses up a va_list.
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        // Room for the terminating null, trimmed afterwards; a failed or empty format gives an
        // empty string.
        out.resize(size_t(n) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, args);
        out.resize(size_t(n));
    }
    va_end(args);
    return out;
}

std::optional<double> parseDecimal(std::string_view s, size_t* used) {
    if (used)
        *used = 0;
    const size_t n = decimalLength(s);
    if (n == 0 || (!used && n != s.size()))
        return std::nullopt;
    const std::string text(s.substr(0, n));
    const double value = strtod_l(text.c_str(), nullptr, cLocale());
    if (std::isinf(value))
        return std::nullopt;
    if (used)
        *used = n;
    return value;
}

} // namespace platform
