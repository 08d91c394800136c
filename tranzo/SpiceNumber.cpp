#include "tranzo/SpiceNumber.h"

#include "platform/text/CNumber.h"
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

double ScaleFactor(std::string_view suffix) {
    if (StrNCaseCmp(suffix, "MEG", 3) == 0 && suffix.size() >= 3)
        return 1e6;
    if (StrNCaseCmp(suffix, "MIL", 3) == 0 && suffix.size() >= 3)
        return 2.54e-5;
    if (suffix.empty())
        return 1.0;
    switch (ToUpperAscii(suffix.front())) {
    case 'F':
        return 1e-15;
    case 'P':
        return 1e-12;
    case 'N':
        return 1e-9;
    case 'U':
        return 1e-6;
    case 'M':
        return 1e-3;
    case 'K':
        return 1e3;
    case 'G':
        return 1e9;
    case 'T':
        return 1e12;
    default:
        return 1.0;
    }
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
    const platform::DecimalScan scan = platform::scanDecimal(word.substr(i));
    if (scan.length == 0)
        return std::nullopt;
    return scan.value * ScaleFactor(word.substr(i + scan.length));
}

// A constant expression: numbers with scale suffixes (letters after the suffix are ignored, as
// ngspice ignores them), unary and binary + and -, * and /, parentheses, blanks anywhere.
class ConstantExpression {
public:
    explicit ConstantExpression(std::string_view text) : m_text(text) {}

    std::optional<double> Value() {
        const std::optional<double> value = Sum();
        SkipBlanks();
        if (!value || m_pos != m_text.size() || !std::isfinite(*value))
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
        const platform::DecimalScan scan = platform::scanDecimal(m_text.substr(m_pos));
        if (scan.length == 0)
            return std::nullopt;
        m_pos += scan.length;
        const double value = scan.value * ScaleFactor(m_text.substr(m_pos));
        while (m_pos < m_text.size() && IsUnitLetter(m_text[m_pos]))
            ++m_pos;
        return value;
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
    return ConstantExpression(*text).Value();
}

} // namespace

std::optional<double> ReadSpiceNumber(std::string_view word) {
    if (word.empty() || !OpensConstantExpression(word.front()))
        return ReadPlainNumber(word);
    return ReadConstantWord(word);
}

double ParseSpiceNumber(std::string_view word) {
    return ReadSpiceNumber(word).value_or(0.0);
}

} // namespace tranzo
