/*
 * Parses decimal numbers and cleans lines for the readers. ParseLeadingDouble reads one optional
 * sign itself and leaves the digits to platform::scanDecimal. ParseScaledNumber moves letters into
 * a SPICE scale suffix and parses the rest the same way. ParseComplexValue splits "re,im" and
 * reduces the pair with ComplexPart. Number texts are cut to MaxNumberText bytes before any of
 * this, while CleanLine and ClampSetting work on their own.
 */
#include "plovik/core/TextRoutines.h"

#include "platform/text/CNumber.h"
#include "platform/text/NonFiniteWord.h"
#include "platform/text/SpiceNumber.h"

#include <algorithm>
#include <cmath>

namespace plovik {

namespace {

// Longest number text examined; anything past it is cut before parsing and never seen.
constexpr std::size_t MaxNumberText = 255;

bool IsSpaceChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Position after leading blanks and one optional sign.
std::size_t SkipBlanksAndSign(std::string_view text, bool& negative) {
    std::size_t i = 0;
    while (i < text.size() && IsSpaceChar(text[i]))
        ++i;
    // The sign is recorded before it is skipped, and at most one sign is consumed, so for "--1"
    // the returned position is at the second '-'.
    negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    return i;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsSpaceChar(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpaceChar(text.back()))
        text.remove_suffix(1);
    return text;
}

// The scale of the letters taken out of a number: by a leading "meg", else by the first letter,
// SPICE's (where "mil" is milli) or "a" for atto; 1 for any other.
double SuffixScale(std::string_view letters) {
    if (const auto* suffix = platform::findScaleSuffix(letters, platform::MilSuffix::Milli))
        return suffix->factor;
    return letters.starts_with('a') ? 1e-18 : 1.0;
}

} // namespace

double ParseLeadingDouble(std::string_view text) {
    std::size_t end = 0;
    return ParseLeadingDouble(text, end);
}

double ParseLeadingDouble(std::string_view text, std::size_t& end) {
    end = 0;
    bool negative = false;
    const std::size_t i = SkipBlanksAndSign(text, negative);
    // A second sign is no number.
    if (i >= text.size() || !(IsDigit(text[i]) || text[i] == '.'))
        return 0.0;
    // scanDecimal sees the text without its sign, and end counts from the start of the original
    // text: for "  -2.5x", i is 3, and if the scan takes "2.5" end becomes 6.
    const platform::DecimalScan scan = platform::scanDecimal(text.substr(i));
    if (scan.length == 0)
        return 0.0;
    end = i + scan.length;
    return negative ? -scan.value : scan.value;
}

int ParseLeadingInt(std::string_view text) {
    return platform::scanInteger(text).clamped();
}

int ClampSetting(int value) {
    // For example 2000000 becomes 1000000 and -5000000 becomes -1000000.
    return std::clamp(value, -SettingLimit, SettingLimit);
}

void CleanLine(std::string& line) {
    for (char& c : line)
        if (c == '\t')
            c = ' ';
    // Each cut shortens the line before the next character is searched, so the line always ends
    // before whichever of the three comes first: "a\rb\nc" is cut at LF to "a\rb", then at CR to
    // "a".
    for (char cut : {'\n', '\r', '\f'}) {
        const auto pos = line.find(cut);
        if (pos != std::string::npos)
            line.erase(pos);
    }
    std::string out;
    out.reserve(line.size());
    // A space is dropped only when the output already ends with one: "a   b" becomes "a b", and a
    // single leading space is kept.
    for (char c : line)
        if (!(c == ' ' && !out.empty() && out.back() == ' '))
            out.push_back(c);
    line.swap(out);
}

double ParseScaledNumber(std::string_view text) {
    text = text.substr(0, std::min(text.size(), MaxNumberText));
    // A value that diverged, as C libraries print it: its letters would otherwise make a
    // scale suffix and leave no number, a false 0.
    if (const auto nonFinite = platform::parseNonFiniteWord(TrimBlanks(text)))
        return *nonFinite;
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');

    std::string number;
    std::string suffix;
    // One pass splits by character: "2.5ns" gives number "2.5" and suffix "ns", "1e3k" keeps the e
    // with the number and gives "1e3" and "k", and "10meg" gives "10" and "meg".
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const char c = lower[i];
        // compare takes only the characters that remain, so a trailing "me" does not match and
        // falls to the letter branch.
        if (lower.compare(i, 3, "meg") == 0) {
            suffix += "meg";
            // Skips two more letters; the loop's ++i passes the third.
            i += 2;
        } else if (c >= 'a' && c <= 'z' && c != 'e') {
            suffix.push_back(c);
        } else {
            number.push_back(c);
        }
    }

    // Non-letters stay in order, so "1.5e-3" parses whole, while any other stray character stops
    // ParseLeadingDouble at that point.
    return ParseLeadingDouble(number) * SuffixScale(suffix);
}

double ComplexPart(double re, double im, int kind) {
    switch (kind) {
    case 0:
        // log10 of a zero magnitude would be minus infinity; this case returns 0 instead.
        if (re == 0.0 && im == 0.0)
            return 0.0;
        // Magnitude in dB as 20 times log10: re 3, im 4 gives magnitude 5 and about 13.98 dB.
        return 20.0 * std::log10(std::sqrt(re * re + im * im));
    case 1:
        // atan2 gives radians from -pi to pi, turned into degrees here: re 0, im 1 gives about 90.
        return std::atan2(im, re) / 3.141592 * 180.0;
    case 2:
        return re;
    case 3:
        return im;
    default:
        return 0.0;
    }
}

double ParseComplexValue(std::string_view text, int kind) {
    text = text.substr(0, std::min(text.size(), MaxNumberText));
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return 0.0;
    // A part is read as a number first. Only when no number text starts it is it tried as an inf
    // or nan word, and when that also fails the result is the 0 that ParseLeadingDouble returned.
    const auto part = [](std::string_view number) {
        std::size_t used = 0;
        const double value = ParseLeadingDouble(number, used);
        return used > 0 ? value : platform::parseNonFiniteWord(number).value_or(value);
    };
    // Everything after the first comma is the imaginary text: "1,2,3" reads im from "2,3", where
    // ParseLeadingDouble stops at the comma and gives 2.
    return ComplexPart(part(text.substr(0, comma)), part(text.substr(comma + 1)), kind);
}

} // namespace plovik
