#include "tranzo/NetlistLine.h"

#include "tranzo/TextCompare.h"

#include <array>
#include <cstring>

namespace tranzo {

namespace {

constexpr std::array<bool, 256> SeparatorTable() {
    std::array<bool, 256> table{};
    for (const char c : {' ', '\t', '\n', '(', ')', '='})
        table[static_cast<unsigned char>(c)] = true;
    return table;
}

constexpr auto kSeparator = SeparatorTable();

bool IsSeparator(char c) {
    return kSeparator[static_cast<unsigned char>(c)];
}

// Calls take(word) for each run of non-separators of raw, in order.
template <typename Take> void ForEachWord(std::string_view raw, Take take) {
    const char* src = raw.data();
    const char* const end = src + raw.size();
    for (;;) {
        while (src < end && IsSeparator(*src))
            ++src;
        if (src == end)
            return;
        const char* const wordStart = src;
        while (src < end && !IsSeparator(*src))
            ++src;
        take(std::string_view(wordStart, src - wordStart));
    }
}

std::string_view SupplyName(std::string_view word) {
    if (word.size() != 3)
        return word;
    const char first = ToLowerAscii(word.front());
    if (first != 'v' && first != 'g')
        return word;
    if (EqualsNoCase(word, "vss") || EqualsNoCase(word, "gnd"))
        return "Gnd";
    if (EqualsNoCase(word, "vdd"))
        return "Vdd";
    return word;
}

} // namespace

// One loop does both jobs: the passes normalise every line of big netlists.
void NormaliseLine(std::string_view raw, std::string& out, std::vector<std::string_view>* words) {
    if (words)
        words->clear();
    out.resize(raw.size());
    char* const base = out.data();
    char* dst = base;
    ForEachWord(raw, [&](std::string_view word) {
        if (dst != base)
            *dst++ = ' ';
        std::memcpy(dst, word.data(), word.size());
        if (words)
            words->push_back(SupplyName(std::string_view(dst, word.size())));
        dst += word.size();
    });
    // A separator after the last word leaves the one trailing blank.
    if (dst != base && IsSeparator(raw.back()))
        *dst++ = ' ';
    out.resize(dst - base);
}

bool IsBlankLine(std::string_view raw) {
    for (const char c : raw) {
        if (!IsSeparator(c))
            return false;
    }
    return true;
}

std::string_view FirstWord(std::string_view raw) {
    std::size_t start = 0;
    while (start < raw.size() && IsSeparator(raw[start]))
        ++start;
    std::size_t end = start;
    while (end < raw.size() && !IsSeparator(raw[end]))
        ++end;
    return SupplyName(raw.substr(start, end - start));
}

std::string NormaliseLine(std::string_view raw) {
    std::string out;
    NormaliseLine(raw, out, nullptr);
    return out;
}

void CutWords(std::string_view raw, std::vector<std::string_view>& words) {
    words.clear();
    ForEachWord(raw, [&](std::string_view word) { words.push_back(SupplyName(word)); });
}

std::vector<std::string_view> SplitWords(std::string_view normalised) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < normalised.size()) {
        std::size_t end = normalised.find(' ', pos);
        if (end == std::string_view::npos)
            end = normalised.size();
        if (end > pos)
            words.push_back(SupplyName(normalised.substr(pos, end - pos)));
        pos = end + 1;
    }
    return words;
}

} // namespace tranzo
