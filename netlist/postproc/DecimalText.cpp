/*
 * Converts between doubles and netlist number text without regard to the process locale. formatG
 * writes through std::to_chars. readDecimalPrefix scans an optional sign, digits, fraction and
 * exponent itself, then hands only that checked span to strtod_l in a C locale created once.
 * readPlainNumber builds on readDecimalPrefix: it accepts trailing unit letters but refuses a
 * scale suffix, which scaleSuffix recognises from kSuffixes.
 */
#include "netlist/postproc/DecimalText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace netlist {

// std::to_chars in general format with precision 6 gives the "%g" form without consulting any
// locale; it writes no terminator, so the length comes from the result pointer.
QString formatG(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

namespace {

locale_t cLocale() {
    // Created on the first call and shared by every later one; a function-local static is
    // initialised only once, even when several threads call.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isUnitNameChar(QChar c) {
    return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_');
}

struct Suffix {
    const char16_t* text;
    qsizetype length;
    double factor;
};

// Three-letter suffixes first, so that "MEG" and "MIL" are not read as milli.
constexpr std::array<Suffix, 10> kSuffixes = {{{u"MEG", 3, 1e6},
                                               {u"MIL", 3, 2.54e-5},
                                               {u"T", 1, 1e12},
                                               {u"G", 1, 1e9},
                                               {u"K", 1, 1e3},
                                               {u"M", 1, 1e-3},
                                               {u"U", 1, 1e-6},
                                               {u"N", 1, 1e-9},
                                               {u"P", 1, 1e-12},
                                               {u"F", 1, 1e-15}}};

qsizetype skipDigits(QStringView text, qsizetype pos) {
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos;
}

} // namespace

// The sign is read apart and applied at the end, so the span given to strtod_l starts at the
// mantissa. A point with no digit on either side means no number. Example: "-.5e3x" gives -500
// with 5 consumed; "1e+" gives 1 with 1 consumed, because an exponent without digits is left
// unread; "+" or "." gives 0 with 0 consumed.
double readDecimalPrefix(QStringView text, qsizetype* consumed) {
    qsizetype pos = 0;
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    const qsizetype mantissaStart = pos;
    pos = skipDigits(text, pos);
    bool hasDigits = pos > mantissaStart;
    if (pos < text.size() && text[pos] == u'.') {
        const qsizetype fractionStart = pos + 1;
        const qsizetype fractionEnd = skipDigits(text, fractionStart);
        if (hasDigits || fractionEnd > fractionStart) {
            hasDigits = true;
            pos = fractionEnd;
        }
    }
    if (!hasDigits) {
        if (consumed)
            *consumed = 0;
        return 0.0;
    }
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        qsizetype exponentPos = pos + 1;
        if (exponentPos < text.size() && (text[exponentPos] == u'+' || text[exponentPos] == u'-')) {
            ++exponentPos;
        }
        const qsizetype exponentEnd = skipDigits(text, exponentPos);
        if (exponentEnd > exponentPos)
            pos = exponentEnd;
    }
    // The span is checked to be plain decimal, so the C-locale strtod sees nothing else; it also
    // gives the correctly rounded value and HUGE_VAL or 0 beyond the range of double.
    const QStringView span = text.sliced(mantissaStart, pos - mantissaStart);
    double value;
    char buffer[64];
    // The span has fewer characters than the buffer, so the terminator fits; each character is an
    // ASCII digit, point or e, or an exponent sign, so the narrowing cast keeps it unchanged.
    if (span.size() < qsizetype(sizeof buffer)) {
        // Short numbers, nearly all of them, are converted without a heap copy.
        for (qsizetype k = 0; k < span.size(); ++k)
            buffer[k] = char(span[k].unicode());
        buffer[span.size()] = '\0';
        value = strtod_l(buffer, nullptr, cLocale());
    } else {
        value = strtod_l(span.toLatin1().constData(), nullptr, cLocale());
    }
    if (consumed)
        *consumed = pos;
    return negative ? -value : value;
}

// The first entry of kSuffixes that starts the text, in any case, sets *length and gives its
// factor; with no match, *length is 0 and the factor is 1.
double scaleSuffix(QStringView text, qsizetype* length) {
    for (const Suffix& suffix : kSuffixes) {
        if (text.startsWith(QStringView(suffix.text, suffix.length), Qt::CaseInsensitive)) {
            *length = suffix.length;
            return suffix.factor;
        }
    }
    *length = 0;
    return 1.0;
}

// Leading white space is refused here, although readDecimalPrefix would skip it. After the number,
// the rest may hold only ASCII letters, digits or underscores, and it must not start with a scale
// suffix. Example: "5V" gives true and 5, "1e3" gives true and 1000, "5k" gives false because K is
// a suffix, and "5+1" gives false because of the "+". An infinite result from an overflowing
// exponent is refused too.
bool readPlainNumber(QStringView text, double* value) {
    if (text.isEmpty() || text[0].isSpace())
        return false;
    qsizetype consumed = 0;
    const double number = readDecimalPrefix(text, &consumed);
    if (consumed == 0 || !std::isfinite(number))
        return false;
    const QStringView units = text.sliced(consumed);
    qsizetype suffix = 0;
    scaleSuffix(units, &suffix);
    if (suffix > 0 || !std::all_of(units.begin(), units.end(), isUnitNameChar))
        return false;
    *value = number;
    return true;
}

} // namespace netlist
