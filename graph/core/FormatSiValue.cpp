#include "graph/core/FormatSiValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace graph {

namespace {

struct SiPrefix {
    double scale;
    const char* letter;
};

// The smallest prefix is "a" at 1e-15; these labels have always shown it that way.
constexpr SiPrefix kPrefixes[] = {
    {1e12, "T"}, {1e9, "G"},  {1e6, "M"},  {1e3, "K"},   {1, ""},
    {1e-3, "m"}, {1e-6, "u"}, {1e-9, "n"}, {1e-12, "p"}, {1e-15, "a"},
};

SiPrefix prefixFor(double magnitude) {
    for (const SiPrefix& prefix : kPrefixes) {
        if (magnitude >= prefix.scale)
            return prefix;
    }
    return {1, ""};
}

// Three significant digits, rounded as "%7.2e" would round them.
double roundToThreeDigits(double q) {
    char buffer[64];
    auto printed =
        std::to_chars(buffer, buffer + sizeof buffer, q, std::chars_format::scientific, 2);
    double rounded = q;
    std::from_chars(buffer, printed.ptr, rounded, std::chars_format::scientific);
    return rounded;
}

// "% f": six decimals, a blank where a plus sign would stand.
std::string fixedWithSignBlank(double q) {
    char buffer[400];
    auto printed = std::to_chars(buffer, buffer + sizeof buffer, q, std::chars_format::fixed, 6);
    std::string text(buffer, printed.ptr);
    if (!std::signbit(q))
        text.insert(text.begin(), ' ');
    return text;
}

} // namespace

std::string FormatSiValue(double value) {
    if (!std::isfinite(value))
        return {};
    SiPrefix prefix = prefixFor(std::fabs(value));
    std::string text = fixedWithSignBlank(roundToThreeDigits(value / prefix.scale));
    text.resize(text.size() > 4 && text[4] == '.' ? 4 : std::min<size_t>(text.size(), 5));
    return text + prefix.letter;
}

} // namespace graph
