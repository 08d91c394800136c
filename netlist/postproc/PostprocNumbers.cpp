#include "netlist/postproc/PostprocNumbers.h"

#include "platform/text/CNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace netlist {

namespace {

// Six significant digits as "%g" gives them, or with exact the shortest text reading back alike.
void appendNumber(QString& out, double value, bool exact) {
    char buffer[64];
    const auto result =
        exact ? std::to_chars(buffer, buffer + sizeof buffer, value)
              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    out += QLatin1StringView(buffer, qsizetype(result.ptr - buffer));
}

QString formatNumber(double value, bool exact) {
    QString text;
    appendNumber(text, value, exact);
    return text;
}

} // namespace

QString formatG(double value) {
    return formatNumber(value, false);
}

QString formatExact(double value) {
    return formatNumber(value, true);
}

void appendExact(QString& out, double value) {
    appendNumber(out, value, true);
}

void appendValue(QString& out, double value, ValueReader reader) {
    if (reader == ValueReader::Parameter) {
        appendExact(out, value);
        return;
    }
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 15);
    out += QLatin1StringView(buffer, qsizetype(result.ptr - buffer));
}

namespace {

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
    // The factor's power of ten; 0 for a factor that is none.
    int exponent;
};

// Three-letter suffixes first, so that "MEG" and "MIL" are not read as milli.
constexpr std::array<Suffix, 10> kSuffixes = {{{u"MEG", 3, 1e6, 6},
                                               {u"MIL", 3, 2.54e-5, 0},
                                               {u"T", 1, 1e12, 12},
                                               {u"G", 1, 1e9, 9},
                                               {u"K", 1, 1e3, 3},
                                               {u"M", 1, 1e-3, -3},
                                               {u"U", 1, 1e-6, -6},
                                               {u"N", 1, 1e-9, -9},
                                               {u"P", 1, 1e-12, -12},
                                               {u"F", 1, 1e-15, -15}}};

const Suffix* findSuffix(QStringView text) {
    for (const Suffix& suffix : kSuffixes) {
        if (text.startsWith(QStringView(suffix.text, suffix.length), Qt::CaseInsensitive))
            return &suffix;
    }
    return nullptr;
}

bool isNumberChar(QChar c) {
    return isDigit(c) || c == u'.' || c == u'+' || c == u'-' || c == u'e' || c == u'E';
}

} // namespace

double readDecimalPrefix(QStringView text, qsizetype* consumed) {
    qsizetype pos = 0;
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    // Only the characters a decimal number is made of are handed on.
    char buffer[64];
    std::string longText;
    qsizetype n = 0;
    while (pos + n < text.size() && isNumberChar(text[pos + n]))
        ++n;
    std::string_view ascii;
    if (n <= qsizetype(sizeof buffer)) {
        // Short texts, nearly all of them, are read without a heap copy.
        for (qsizetype k = 0; k < n; ++k)
            buffer[k] = char(text[pos + k].unicode());
        ascii = std::string_view(buffer, std::size_t(n));
    } else {
        longText = text.sliced(pos, n).toLatin1().toStdString();
        ascii = longText;
    }
    const platform::DecimalScan scan = platform::scanDecimal(ascii);
    if (consumed)
        *consumed = scan.length == 0 ? 0 : pos + qsizetype(scan.length);
    return scan.value;
}

double readScaledNumber(QStringView text, qsizetype* numberLength, qsizetype* suffixLength) {
    qsizetype length = 0;
    const double value = readDecimalPrefix(text, &length);
    *numberLength = length;
    const Suffix* suffix = findSuffix(text.sliced(length));
    *suffixLength = suffix ? suffix->length : 0;
    if (!suffix)
        return value;
    if (suffix->exponent == 0 || length == 0)
        return value * suffix->factor;
    // The power of ten goes into the decimal exponent: 4.1n reads as 4.1e-9 does, where a
    // product would miss it by a unit in the last place.
    const QStringView number = text.first(length).trimmed();
    qsizetype mark = number.indexOf(u'e', 0, Qt::CaseInsensitive);
    int exponent = suffix->exponent;
    if (mark >= 0)
        exponent += number.sliced(mark + 1).toInt();
    else
        mark = number.size();
    const QString shifted = number.first(mark).toString() + u'e' + QString::number(exponent);
    return readDecimalPrefix(shifted);
}

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isHexNumberChar(QChar c) {
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || c == u'.' ||
           c == u'p' || c == u'P' || c == u'+' || c == u'-';
}

// The hexadecimal number after "0x"; 0 when none.
qsizetype readHexNumber(QStringView text, double* value) {
    std::string ascii;
    for (qsizetype i = 0; i < text.size() && isHexNumberChar(text[i]); ++i)
        ascii += char(text[i].unicode());
    const auto result =
        std::from_chars(ascii.data(), ascii.data() + ascii.size(), *value, std::chars_format::hex);
    if (result.ec != std::errc() || result.ptr == ascii.data())
        return 0;
    return qsizetype(result.ptr - ascii.data());
}

double parameterScale(QStringView letters) {
    if (letters.startsWith(u"meg", Qt::CaseInsensitive))
        return 1e6;
    // MIL is read as milli.
    const Suffix* suffix = letters.isEmpty() ? nullptr : findSuffix(letters.first(1));
    return suffix && suffix->length == 1 ? suffix->factor : 1.0;
}

} // namespace

qsizetype readParameterNumber(QStringView text, double* value) {
    qsizetype length = 0;
    if (text.size() > 1 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        const qsizetype hex = readHexNumber(text.sliced(2), value);
        // Letters after a hexadecimal number are not scale letters: left to the simulator.
        if (hex == 0 ||
            (2 + hex < text.size() && (isUnitNameChar(text[2 + hex]) || text[2 + hex] == u'.')))
            return 0;
        return 2 + hex;
    }
    if (text.isEmpty() || !(isDigit(text[0]) || text[0] == u'.'))
        return 0;
    *value = readDecimalPrefix(text, &length);
    if (length == 0)
        return 0;
    qsizetype end = length;
    while (end < text.size() && (isAsciiLetter(text[end]) || text[end] == u'_'))
        ++end;
    // A digit or point right after the letters is refused by the simulator: 1k5, 1e3.5.
    if (end < text.size() && (isDigit(text[end]) || text[end] == u'.'))
        return 0;
    *value *= parameterScale(text.sliced(length, end - length));
    return end;
}

bool readPlainParameterNumber(QStringView text, double* value) {
    // A sign before the number negates it, as in -3.83e-2.
    const bool negative = text.startsWith(u'-');
    const QStringView magnitude = negative || text.startsWith(u'+') ? text.sliced(1) : text;
    double number = 0.0;
    const qsizetype length = readParameterNumber(magnitude, &number);
    if (length == 0 || length != magnitude.size() || !std::isfinite(number))
        return false;
    *value = negative ? -number : number;
    return true;
}

bool readPlainNumber(QStringView text, double* value) {
    if (text.isEmpty() || text[0].isSpace())
        return false;
    qsizetype consumed = 0;
    qsizetype suffix = 0;
    const double number = readScaledNumber(text, &consumed, &suffix);
    if (consumed == 0 || !std::isfinite(number))
        return false;
    const QStringView units = text.sliced(consumed + suffix);
    if (!std::all_of(units.begin(), units.end(), isUnitNameChar))
        return false;
    *value = number;
    return true;
}

} // namespace netlist
