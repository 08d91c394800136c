/*
 * Reads a SPICE number by scanning its decimal part with scanDecimal, then matching a scale suffix
 * in the text right after it and applying it either by multiplying or by scanning the digits again
 * with the suffix's power of ten joined to their exponent. On an 'm', "meg" and then "mil" are
 * tried before the single letters.
 */
#include "platform/text/SpiceNumber.h"

#include <array>

namespace platform {

namespace {

constexpr ScaleSuffix Meg{"meg", 1e6, 6};
constexpr ScaleSuffix Mil{"mil", 2.54e-5, 0};
constexpr std::array<ScaleSuffix, 8> Letters{{{"t", 1e12, 12},
                                              {"g", 1e9, 9},
                                              {"k", 1e3, 3},
                                              {"m", 1e-3, -3},
                                              {"u", 1e-6, -6},
                                              {"n", 1e-9, -9},
                                              {"p", 1e-12, -12},
                                              {"f", 1e-15, -15}}};

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool startsWithWord(std::string_view text, std::string_view lowerWord) {
    if (text.size() < lowerWord.size())
        return false;
    for (std::size_t i = 0; i < lowerWord.size(); ++i)
        if (lowerAscii(text[i]) != lowerWord[i])
            return false;
    return true;
}

} // namespace

const ScaleSuffix* findScaleSuffix(std::string_view text, MilSuffix mil) {
    if (text.empty())
        return nullptr;
    const char first = lowerAscii(text.front());
    // A prefix match, so "megohm" finds meg with suffixLength 3 and leaves "ohm".
    if (first == 'm' && startsWithWord(text, Meg.name))
        return &Meg;
    if (first == 'm' && mil == MilSuffix::Inch && startsWithWord(text, Mil.name))
        return &Mil;
    // Only the first letter is compared, so "kohm" finds k, and "mil" read as Milli finds m.
    for (const ScaleSuffix& suffix : Letters)
        if (suffix.name.front() == first)
            return &suffix;
    return nullptr;
}

SpiceNumberScan scanSpiceNumber(std::string_view text, MilSuffix mil, SuffixScaling scaling) {
    const DecimalScan number = scanDecimal(text);
    SpiceNumberScan scan;
    scan.numberLength = number.length;
    scan.value = number.value;
    // Without a number no suffix is looked for: "k" alone gives both lengths 0.
    if (number.length == 0)
        return scan;
    const ScaleSuffix* const suffix = findScaleSuffix(text.substr(number.length), mil);
    if (!suffix)
        return scan;
    scan.suffixLength = suffix->name.size();
    // Scanning the whole text again with the power lets scanDecimal round once, reading "4.1n" as
    // "4.1e-9"; mil, whose power is 0, multiplies.
    if (scaling == SuffixScaling::Exponent && suffix->powerOfTen != 0)
        scan.value = scanDecimal(text, suffix->powerOfTen).value;
    else
        scan.value *= suffix->factor;
    return scan;
}

} // namespace platform
