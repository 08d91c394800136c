/*
 * Converts between SPICE number text and doubles. Parsing swaps scale letters for exponents, then
 * reads the leading decimal number. Formatting picks an exponent, micrometre or picometre form by
 * magnitude.
 */
#include "model/SpiceNumbers.h"

#include "platform/text/CNumber.h"
#include "platform/text/SpiceNumber.h"

namespace model {

namespace {

void ReplaceFirst(QString& text, QChar find, const QString& replacement) {
    const qsizetype at = text.indexOf(find);
    if (at >= 0)
        text.replace(at, 1, replacement);
}

QString TrimmedScaled(const char* format, double scaled, const QString& unit) {
    QString text = QString::fromStdString(platform::formatC(format, scaled));
    const QString zero = QChar('0') + unit;
    const QString point = QChar('.') + unit;
    // Strips fraction zeros, then a bare point: "200000.00P" becomes "200000.P", then "200000P".
    while (text.contains(zero))
        text.replace(zero, unit);
    while (text.contains(point))
        text.replace(point, unit);
    return text;
}

} // namespace

QString SuffixToExponent(const QString& text) {
    QString result = text;
    for (const char letter : {'u', 'U', 'n', 'N', 'p', 'P', 'm', 'M'}) {
        // A single letter's scale: "M" is milli.
        const platform::ScaleSuffix* const scale =
            platform::findScaleSuffix(std::string_view(&letter, 1), platform::MilSuffix::Inch);
        // Only the first occurrence of each letter is replaced, so "2u" gives "2E-6".
        ReplaceFirst(result, QChar(letter), u'E' + QString::number(scale->powerOfTen));
    }
    return result;
}

double LeadingNumber(const QString& text) {
    qsizetype i = 0;
    // Skips spaces and the characters 9 to 13, tab through carriage return.
    while (i < text.size() &&
           (text[i] == QChar(' ') || (text[i].unicode() >= 9 && text[i].unicode() <= 13)))
        ++i;
    const std::string bytes = text.mid(i).toStdString();
    size_t used = 0;
    const auto value = platform::parseDecimal(bytes, &used);
    return value ? *value : 0.0;
}

double SpiceValue(const QString& text) {
    return LeadingNumber(SuffixToExponent(text));
}

QString FormatSpiceValue(double v) {
    // 0.02 gives "2.000e-02", 1.5e-6 gives "1.5U", and 2e-7 gives "200000P".
    if (v > 0.01)
        return QString::fromStdString(platform::formatC("%.3e", v));
    if (v > 5e-7)
        return TrimmedScaled("%.2fU", v * 1000000.0, QStringLiteral("U"));
    return TrimmedScaled("%.2fP", v * 1000000000000.0, QStringLiteral("P"));
}

} // namespace model
