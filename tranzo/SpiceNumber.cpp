#include "tranzo/SpiceNumber.h"

#include "platform/text/SpiceNumber.h"
#include "tranzo/TextCompare.h"

#include <cmath>

namespace tranzo {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsUnitLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The number at the start of text with its suffix's factor multiplied in, "mil" a thousandth of
// an inch as on ngspice's element lines; SuffixScaling (platform/text/SpiceNumber.h) says how
// the product stands to ngspice's reading of those lines, which may differ by a unit in the
// last place (4.1n).
platform::SpiceNumberScan ScanNumber(std::string_view text) {
    return platform::scanSpiceNumber(text, platform::MilSuffix::Inch,
                                     platform::SuffixScaling::Multiply);
}

bool OpensNumber(std::string_view text) {
    return !text.empty() && (IsDigit(text.front()) || text.front() == '.');
}

std::optional<double> ReadPlainNumber(std::string_view word) {
    std::size_t i = 0;
    while (i < word.size() && IsCSpace(word[i]))
        ++i;
    const std::size_t sign = i < word.size() && (word[i] == '+' || word[i] == '-') ? i + 1 : i;
    // Only digits or a point may open the number: no "inf", "nan" or second sign.
    if (!OpensNumber(word.substr(sign)))
        return std::nullopt;
    const platform::SpiceNumberScan scan = ScanNumber(word.substr(i));
    if (scan.numberLength == 0)
        return std::nullopt;
    return scan.value;
}

// A constant expression: numbers with scale suffixes (letters after the suffix are ignored, as
// ngspice ignores them), unary and binary + and -, * and /, parentheses, blanks anywhere.
class ConstantExpression {
public:
    explicit ConstantExpression(std::string_view text) : m_text(text) {}

    // The value, also when it is infinite or NaN ('1/0'); nothing when the text is more than a
    // constant expression.
    std::optional<double> Value() {
        const std::optional<double> value = Sum();
        SkipBlanks();
        if (!value || m_pos != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    // Deeper nesting than any real expression has would only risk the stack.
    static constexpr int kMaxDepth = 200;

    void SkipBlanks() {
        while (m_pos < m_text.size() && IsCSpace(m_text[m_pos]))
            ++m_pos;
    }

    // The next character, blanks skipped, taken when it is one of the two given.
    char TakeOneOf(char a, char b) {
        SkipBlanks();
        if (m_pos < m_text.size() && (m_text[m_pos] == a || m_text[m_pos] == b))
            return m_text[m_pos++];
        return '\0';
    }

    std::optional<double> Sum() {
        std::optional<double> value = Product();
        while (value) {
            const char op = TakeOneOf('+', '-');
            if (!op)
                break;
            const std::optional<double> right = Product();
            if (!right)
                return std::nullopt;
            *value = op == '+' ? *value + *right : *value - *right;
        }
        return value;
    }

    std::optional<double> Product() {
        std::optional<double> value = Signed();
        while (value) {
            const char op = TakeOneOf('*', '/');
            if (!op)
                break;
            const std::optional<double> right = Signed();
            if (!right)
                return std::nullopt;
            *value = op == '*' ? *value * *right : *value / *right;
        }
        return value;
    }

    std::optional<double> Signed() {
        if (const char sign = TakeOneOf('+', '-')) {
            if (++m_depth > kMaxDepth)
                return std::nullopt;
            const std::optional<double> value = Signed();
            --m_depth;
            if (value && sign == '-')
                return -*value;
            return value;
        }
        return Operand();
    }

    std::optional<double> Operand() {
        if (TakeOneOf('(', '(')) {
            if (++m_depth > kMaxDepth)
                return std::nullopt;
            const std::optional<double> value = Sum();
            --m_depth;
            if (!value || !TakeOneOf(')', ')'))
                return std::nullopt;
            return value;
        }
        if (!OpensNumber(m_text.substr(m_pos)))
            return std::nullopt;
        const platform::SpiceNumberScan scan = ScanNumber(m_text.substr(m_pos));
        if (scan.numberLength == 0)
            return std::nullopt;
        m_pos += scan.numberLength;
        while (m_pos < m_text.size() && IsUnitLetter(m_text[m_pos]))
            ++m_pos;
        return scan.value;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_depth = 0;
};

// The text between a word's opening quote or brace and its closing one; nothing when the word
// is not one whole quoted or braced text.
std::optional<std::string_view> ConstantText(std::string_view word) {
    const char close = word.front() == '{' ? '}' : '\'';
    if (word.size() < 2 || word.back() != close)
        return std::nullopt;
    return word.substr(1, word.size() - 2);
}

// A whole quoted or braced word; kept out of line, as the plain numbers are the many.
[[gnu::noinline]] std::optional<double> ReadConstantWord(std::string_view word) {
    const std::optional<std::string_view> text = ConstantText(word);
    if (!text)
        return std::nullopt;
    const std::optional<double> value = ConstantExpression(*text).Value();
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// Infinity or NaN as the C library writes and reads them: "inf", "-Infinity", "NaN", "nan(1)".
bool IsInfinityOrNanText(std::string_view text) {
    while (!text.empty() && IsCSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsCSpace(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    if (text.size() > 4 && text.back() == ')' && EqualsNoCase(text.substr(0, 4), "nan("))
        return true;
    return EqualsNoCase(text, "inf") || EqualsNoCase(text, "infinity") || EqualsNoCase(text, "nan");
}

} // namespace

std::optional<double> ReadSpiceNumber(std::string_view word) {
    if (word.empty() || !OpensConstantExpression(word.front()))
        return ReadPlainNumber(word);
    return ReadConstantWord(word);
}

bool NamesInfinityOrNan(std::string_view word) {
    if (word.empty() || !OpensConstantExpression(word.front()))
        return IsInfinityOrNanText(word);
    const std::optional<std::string_view> text = ConstantText(word);
    if (!text)
        return false;
    if (const std::optional<double> value = ConstantExpression(*text).Value())
        return !std::isfinite(*value);
    return IsInfinityOrNanText(*text);
}

double ParseSpiceNumber(std::string_view word) {
    return ReadSpiceNumber(word).value_or(0.0);
}

} // namespace tranzo
