#include "netlist/postproc/PostprocNumbers.h"

#include "netlist/postproc/NetlistWords.h"
#include "platform/text/CNumber.h"
#include "platform/text/SpiceNumber.h"

#include <algorithm>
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

bool isNumberChar(QChar c) {
    return isDigit(c) || c == u'.' || c == u'+' || c == u'-' || c == u'e' || c == u'E';
}

// The text at the start of a view that a number with its scale suffix can take, as ASCII for
// the platform's reader: the characters of a decimal number, then the few of a suffix.
class LeadingAscii {
public:
    explicit LeadingAscii(QStringView text) {
        qsizetype n = 0;
        while (n < text.size() && isNumberChar(text[n]))
            ++n;
        const qsizetype end = std::min(text.size(), n + kLongestSuffix);
        while (n < end && text[n].unicode() < 128)
            ++n;
        if (n > qsizetype(sizeof m_buffer))
            m_long.resize(std::size_t(n));
        // Short texts, nearly all of them, are read without a heap copy.
        char* const out = m_long.empty() ? m_buffer : m_long.data();
        for (qsizetype k = 0; k < n; ++k)
            out[k] = char(text[k].unicode());
        m_text = std::string_view(out, std::size_t(n));
    }
    LeadingAscii(const LeadingAscii&) = delete;
    LeadingAscii& operator=(const LeadingAscii&) = delete;

    std::string_view text() const { return m_text; }

private:
    static constexpr qsizetype kLongestSuffix = 3; // meg, mil
    char m_buffer[64];
    std::string m_long;
    std::string_view m_text;
};

qsizetype skipSpaces(QStringView text) {
    qsizetype pos = 0;
    while (pos < text.size() && isLineBlank(text[pos]))
        ++pos;
    return pos;
}

} // namespace

double readDecimalPrefix(QStringView text, qsizetype* consumed) {
    const qsizetype pos = skipSpaces(text);
    const platform::DecimalScan scan = platform::scanDecimal(LeadingAscii(text.sliced(pos)).text());
    if (consumed)
        *consumed = scan.length == 0 ? 0 : pos + qsizetype(scan.length);
    return scan.value;
}

double readScaledNumber(QStringView text, qsizetype* numberLength, qsizetype* suffixLength) {
    const qsizetype pos = skipSpaces(text);
    // The power of ten goes into the decimal exponent: 4.1n reads as 4.1e-9 does. How that
    // stands to ngspice's readers: SuffixScaling (platform/text/SpiceNumber.h).
    const platform::SpiceNumberScan scan =
        platform::scanSpiceNumber(LeadingAscii(text.sliced(pos)).text(), platform::MilSuffix::Inch,
                                  platform::SuffixScaling::Exponent);
    *numberLength = scan.numberLength == 0 ? 0 : pos + qsizetype(scan.numberLength);
    *suffixLength = qsizetype(scan.suffixLength);
    return scan.value;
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

} // namespace

qsizetype readParameterNumber(QStringView text, double* value) {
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
    // The scale letters multiply, "mil" being milli.
    const platform::SpiceNumberScan scan = platform::scanSpiceNumber(
        LeadingAscii(text).text(), platform::MilSuffix::Milli, platform::SuffixScaling::Multiply);
    const qsizetype length = qsizetype(scan.numberLength);
    if (length == 0)
        return 0;
    qsizetype end = length;
    while (end < text.size() && (isAsciiLetter(text[end]) || text[end] == u'_'))
        ++end;
    // A digit or point right after the letters is refused by the simulator: 1k5, 1e3.5.
    if (end < text.size() && (isDigit(text[end]) || text[end] == u'.'))
        return 0;
    *value = scan.value;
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
    if (text.isEmpty() || isLineBlank(text[0]))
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
