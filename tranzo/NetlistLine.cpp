#include "tranzo/NetlistLine.h"

#include "tranzo/SpiceNumber.h"
#include "tranzo/TextCompare.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

constexpr std::size_t kBlock = 16;

// Where a constant expression opened at src[open] ends: just past its closing quote or brace.
// Without one it ends with its line, before the blanks that close the line, so that it reads the
// same once the line is normalised. Braces nest.
std::size_t ConstantExpressionEnd(const char* src, std::size_t n, std::size_t open) {
    const char opening = src[open];
    const char closing = opening == '{' ? '}' : '\'';
    int depth = 1;
    std::size_t lastWordByte = open;
    for (std::size_t i = open + 1; i < n && src[i] != '\n'; ++i) {
        const char c = src[i];
        if (c == closing && --depth == 0)
            return i + 1;
        if (c == opening && opening == '{')
            ++depth;
        if (c != ' ' && c != '\t')
            lastWordByte = i;
    }
    return lastWordByte + 1;
}

#if defined(__SSE2__)
// The separators of a block of 16 bytes as 0xff bytes.
__m128i SeparatorBytes(__m128i bytes) {
    const auto is = [bytes](char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
    return _mm_or_si128(
        _mm_or_si128(_mm_or_si128(is(' '), is('\t')), _mm_or_si128(is('\n'), is('='))),
        _mm_or_si128(is('('), is(')')));
}

// The bytes of a block that open a constant expression, bit i for byte i.
unsigned OpenerMask(__m128i bytes) {
    const __m128i openers = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\'')),
                                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8('{')));
    return static_cast<unsigned>(_mm_movemask_epi8(openers));
}

__m128i LoadBlock(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
#endif

// The count bytes of text from at (at most a block, up to the end of text when fewer) as bit
// masks, bit i for byte at + i. A short last block is read as the block that ends with the text
// when the text holds one.
struct BlockMasks {
    unsigned separators = 0;
    unsigned openers = 0;
};

inline BlockMasks ClassifyBlock(std::string_view text, std::size_t at, std::size_t count) {
    BlockMasks masks;
#if defined(__SSE2__)
    if (text.size() >= kBlock) {
        const std::size_t start = count == kBlock ? at : text.size() - kBlock;
        const unsigned drop = static_cast<unsigned>(at - start);
        const __m128i bytes = LoadBlock(text.data() + start);
        masks.separators = static_cast<unsigned>(_mm_movemask_epi8(SeparatorBytes(bytes))) >> drop;
        masks.openers = OpenerMask(bytes) >> drop;
        return masks;
    }
#endif
    for (std::size_t i = 0; i < count; ++i) {
        masks.separators |= unsigned(IsSeparator(text[at + i])) << i;
        masks.openers |= unsigned(OpensConstantExpression(text[at + i])) << i;
    }
    return masks;
}

// Whether the count bytes of text from at (at most a block) open a constant expression.
inline bool OpensAny(std::string_view text, std::size_t at, std::size_t count) {
#if defined(__SSE2__)
    if (text.size() >= kBlock) {
        const std::size_t start = count == kBlock ? at : text.size() - kBlock;
        return (OpenerMask(LoadBlock(text.data() + start)) >> (at - start)) != 0;
    }
#endif
    for (std::size_t i = 0; i < count; ++i) {
        if (OpensConstantExpression(text[at + i]))
            return true;
    }
    return false;
}

// Calls take(word) for each word of raw[from..], a byte at a time; a constant expression, with
// its blanks and brackets, stays inside its word. inWord and wordStart tell where the text
// before from left off.
template <typename Take>
void ForEachWordFrom(std::string_view raw, std::size_t from, bool inWord, std::size_t wordStart,
                     Take take) {
    const char* const src = raw.data();
    const std::size_t n = raw.size();
    for (std::size_t i = from; i < n;) {
        const char c = src[i];
        if (OpensConstantExpression(c)) {
            if (!inWord)
                wordStart = i;
            inWord = true;
            i = ConstantExpressionEnd(src, n, i);
            continue;
        }
        const bool separator = IsSeparator(c);
        if (separator && inWord)
            take(std::string_view(src + wordStart, i - wordStart));
        else if (!separator && !inWord)
            wordStart = i;
        inWord = !separator;
        ++i;
    }
    if (inWord)
        take(std::string_view(src + wordStart, n - wordStart));
}

// Calls take(word) for each run of non-separators of raw, in order. The words are found a
// block at a time from the bits where a separator meets a word, up to the first block that
// opens a constant expression; from there on a byte at a time.
template <typename Take> void ForEachWord(std::string_view raw, Take take) {
    const char* const src = raw.data();
    const std::size_t n = raw.size();
    std::size_t wordStart = 0;
    bool inWord = false;
    unsigned previous = 1; // the line starts as after a separator
    for (std::size_t i = 0; i < n; i += kBlock) {
        const std::size_t count = std::min(kBlock, n - i);
        const BlockMasks masks = ClassifyBlock(raw, i, count);
        if (masks.openers != 0)
            return ForEachWordFrom(raw, i, inWord, wordStart, take);
        const unsigned separators = masks.separators;
        unsigned edges = (separators ^ ((separators << 1) | previous)) & ((1u << count) - 1);
        for (; edges != 0; edges &= edges - 1) {
            const std::size_t at = i + std::countr_zero(edges);
            if (inWord)
                take(std::string_view(src + wordStart, at - wordStart));
            else
                wordStart = at;
            inWord = !inWord;
        }
        previous = (separators >> (count - 1)) & 1;
    }
    if (inWord)
        take(std::string_view(src + wordStart, n - wordStart));
}

// The renaming of a word of three characters, the only size a supply name has.
std::string_view SupplyNameOf3(std::string_view word) {
    const char first = ToLowerAscii(word.front());
    if (first != 'v' && first != 'g')
        return word;
    if (EqualsNoCase(word, "vss") || EqualsNoCase(word, "gnd"))
        return "Gnd";
    if (EqualsNoCase(word, "vdd"))
        return "Vdd";
    return word;
}

// Every word of every line passes here: the test of the size comes first.
inline std::string_view SupplyName(std::string_view word) {
    return word.size() == 3 ? SupplyNameOf3(word) : word;
}

// Normalises n bytes of src into dst with no branch per byte: every byte is stored, as a blank
// when it is a separator, and dst only moves on past a blank that follows a word. Returns the
// new end of dst; afterSeparator tells whether the byte before src was a separator.
char* NormaliseBytes(const char* src, std::size_t n, char* dst, bool& afterSeparator) {
    bool previous = afterSeparator;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = src[i];
        const bool separator = IsSeparator(c);
        *dst = separator ? ' ' : c;
        dst += !(separator && previous);
        previous = separator;
    }
    afterSeparator = previous;
    return dst;
}

// NormaliseBytes for text that opens constant expressions: an expression is copied as it
// stands, blanks and brackets included.
char* NormaliseWithExpressions(const char* src, std::size_t n, char* dst, bool& afterSeparator) {
    std::size_t i = 0;
    while (i < n) {
        std::size_t plain = i;
        while (plain < n && !OpensConstantExpression(src[plain]))
            ++plain;
        dst = NormaliseBytes(src + i, plain - i, dst, afterSeparator);
        if (plain == n)
            break;
        const std::size_t end = ConstantExpressionEnd(src, n, plain);
        std::memcpy(dst, src + plain, end - plain);
        dst += end - plain;
        afterSeparator = false;
        i = end;
    }
    return dst;
}

} // namespace

std::size_t NormaliseInto(std::string_view raw, char* out, bool afterWord) {
    const char* const src = raw.data();
    const std::size_t n = raw.size();
    char* dst = out;
    bool afterSeparator = !afterWord;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Most blocks of a netlist have no separator right behind another, and no leading one: they
    // are copied whole with their separators turned into blanks. The output never runs ahead of
    // the input, so the 16 bytes stored stay within the n bytes of out. A block that opens a
    // constant expression ends the loop.
    const __m128i blanks = _mm_set1_epi8(' ');
    for (; i + kBlock <= n; i += kBlock) {
        const __m128i bytes = LoadBlock(src + i);
        if (OpenerMask(bytes) != 0)
            break;
        const __m128i separators = SeparatorBytes(bytes);
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(separators));
        if ((mask & ((mask << 1) | unsigned(afterSeparator))) == 0) {
            const __m128i normal = _mm_or_si128(_mm_andnot_si128(separators, bytes),
                                                _mm_and_si128(separators, blanks));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), normal);
            dst += kBlock;
            afterSeparator = (mask >> (kBlock - 1)) != 0;
        } else {
            dst = NormaliseBytes(src + i, kBlock, dst, afterSeparator);
        }
    }
#endif
    // The rest is shorter than a block, unless an expression ended the loop; lines that open
    // none, nearly all, stay on the path without a branch per byte.
    const bool opens = n - i > kBlock || OpensAny(raw, i, n - i);
    if (opens)
        dst = NormaliseWithExpressions(src + i, n - i, dst, afterSeparator);
    else
        dst = NormaliseBytes(src + i, n - i, dst, afterSeparator);
    return static_cast<std::size_t>(dst - out);
}

void NormaliseLine(std::string_view raw, std::string& out, std::vector<std::string_view>* words) {
    out.resize(raw.size());
    out.resize(NormaliseInto(raw, out.data()));
    if (words)
        CutWords(out, *words);
}

bool IsBlankLine(std::string_view raw) {
    for (const char c : raw) {
        if (!IsSeparator(c))
            return false;
    }
    return true;
}

std::size_t FirstWordStart(std::string_view raw) {
    std::size_t start = 0;
    while (start < raw.size() && IsSeparator(raw[start]))
        ++start;
    return start;
}

std::string_view FirstWord(std::string_view raw) {
    const std::size_t start = FirstWordStart(raw);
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
    CutWords(normalised, words);
    return words;
}

std::string_view TrimmedLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

} // namespace tranzo
