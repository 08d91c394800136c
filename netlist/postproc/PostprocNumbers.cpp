#include "netlist/postproc/PostprocNumbers.h"

#include "platform/text/CNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace netlist {

QString formatG(double value) {
    QString text;
    appendG(text, value);
    return text;
}

void appendG(QString& out, double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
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
