#include "plovik/core/TextRoutines.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace plovik {

namespace {

constexpr std::size_t MaxNumberText = 255;

bool IsSpaceChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// strtod in the C locale, for the rare range errors from_chars does not resolve.
double StrtodC(const std::string& text) {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(text.c_str(), nullptr, cLocale);
}

// Position after leading blanks and one optional sign.
std::size_t SkipBlanksAndSign(std::string_view text, bool& negative) {
    std::size_t i = 0;
    while (i < text.size() && IsSpaceChar(text[i]))
        ++i;
    negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    return i;
}

} // namespace

double ParseLeadingDouble(std::string_view text) {
    std::size_t end = 0;
    return ParseLeadingDouble(text, end);
}

double ParseLeadingDouble(std::string_view text, std::size_t& end) {
    end = 0;
    bool negative = false;
    std::size_t i = SkipBlanksAndSign(text, negative);
    // from_chars would also take "inf", "nan" and a second sign.
    if (i >= text.size() || !(IsDigit(text[i]) || text[i] == '.'))
        return 0.0;
    double value = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        value = StrtodC(std::string(first, ptr));
    else if (ec != std::errc())
        return 0.0;
    end = static_cast<std::size_t>(ptr - text.data());
    return negative ? -value : value;
}

int ParseLeadingInt(std::string_view text) {
    bool negative = false;
    std::size_t i = SkipBlanksAndSign(text, negative);
    long long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return static_cast<int>(negative ? -value : value);
}

int ClampSetting(int value) {
    return std::clamp(value, -SettingLimit, SettingLimit);
}

void CleanLine(std::string& line) {
    for (char& c : line)
        if (c == '\t')
            c = ' ';
    for (char cut : {'\n', '\r', '\f'}) {
        const auto pos = line.find(cut);
        if (pos != std::string::npos)
            line.erase(pos);
    }
    std::string out;
    out.reserve(line.size());
    for (char c : line)
        if (!(c == ' ' && !out.empty() && out.back() == ' '))
            out.push_back(c);
    line.swap(out);
}

double ParseScaledNumber(std::string_view text) {
    text = text.substr(0, std::min(text.size(), MaxNumberText));
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (lower == "-nan(ind)")
        return std::numeric_limits<double>::quiet_NaN();

    std::string number;
    std::string suffix;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const char c = lower[i];
        if (lower.compare(i, 3, "meg") == 0) {
            suffix += "meg";
            i += 2;
        } else if (c >= 'a' && c <= 'z' && c != 'e') {
            suffix.push_back(c);
        } else {
            number.push_back(c);
        }
    }

    double scale = 1.0;
    if (suffix.rfind("meg", 0) == 0) {
        scale = 1e6;
    } else if (!suffix.empty()) {
        switch (suffix[0]) {
        case 'a':
            scale = 1e-18;
            break;
        case 'f':
            scale = 1e-15;
            break;
        case 'p':
            scale = 1e-12;
            break;
        case 'n':
            scale = 1e-9;
            break;
        case 'u':
            scale = 1e-6;
            break;
        case 'm':
            scale = 1e-3;
            break;
        case 'k':
            scale = 1e3;
            break;
        case 'g':
            scale = 1e9;
            break;
        case 't':
            scale = 1e12;
            break;
        default:
            break;
        }
    }
    return ParseLeadingDouble(number) * scale;
}

double ComplexPart(double re, double im, int kind) {
    switch (kind) {
    case 0:
        if (re == 0.0 && im == 0.0)
            return 0.0;
        return 20.0 * std::log10(std::sqrt(re * re + im * im));
    case 1:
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
    return ComplexPart(ParseLeadingDouble(text.substr(0, comma)),
                       ParseLeadingDouble(text.substr(comma + 1)), kind);
}

} // namespace plovik
