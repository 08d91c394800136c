/*
 * Scales a value by the largest prefix divisor its magnitude reaches and prints it, either with
 * "%g" or rounded to three digits and cut to a short field.
 */
#include "plovik/core/FormatSiValue.h"

#include "platform/text/CNumber.h"

#include <algorithm>
#include <cmath>

namespace plovik {

namespace {

struct Prefix {
    double divisor;
    const char* letter;
};

constexpr Prefix Prefixes[] = {{1e12, "T"},  {1e9, "G"},   {1e6, "M"},  {1e3, "K"},
                               {1, ""},      {1e-3, "m"},  {1e-6, "u"}, {1e-9, "n"},
                               {1e-12, "p"}, {1e-15, "f"}, {1e-18, "a"}};

// Zero, and magnitudes below 1e-18, get divisor 1 and no letter. For example, 0.0042 gets "m" and
// is scaled to 4.2.
Prefix PrefixFor(double value) {
    const double magnitude = std::fabs(value);
    for (const Prefix& p : Prefixes)
        if (magnitude >= p.divisor)
            return p;
    return {1, ""};
}

} // namespace

std::string FormatSiValue(int mode, double value) {
    const Prefix prefix = PrefixFor(value);
    const double q = value / prefix.divisor;
    if (mode != 2)
        return platform::formatC("%g%s", q, prefix.letter);
    // "%7.2e" rounds to three significant digits, and "% f" adds a sign space. The cut keeps 4
    // characters when the fifth is '.', otherwise up to 5. For example, 4.2 becomes " 4.20", and
    // 123.456 becomes " 123".
    const double rounded = platform::parseDecimal(platform::formatC("%7.2e", q)).value_or(q);
    std::string text = platform::formatC("% f", rounded);
    text.resize(text.size() > 4 && text[4] == '.' ? 4 : std::min<std::size_t>(text.size(), 5));
    return text + prefix.letter;
}

} // namespace plovik
