/*
 * Formats doubles for console reports with std::to_chars, which takes no locale, at six digits
 * after the point in fixed or scientific form.
 */
#include "tranzo/NumberText.h"

#include <charconv>

namespace tranzo {

namespace {
std::string Format(double value, std::chars_format format) {
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, format, 6);
    return std::string(text, result.ptr);
}
} // namespace

std::string FixedText(double value) {
    return Format(value, std::chars_format::fixed);
}

std::string ScientificText(double value) {
    return Format(value, std::chars_format::scientific);
}

} // namespace tranzo
