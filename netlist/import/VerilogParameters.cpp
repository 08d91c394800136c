/*
 * Evaluates Verilog constant expressions to 64-bit integers. Define evaluates a declaration's
 * expression at once and stores the result, possibly none, under its name. Evaluate reads later
 * expressions against those stored values. An Evaluator walks one expression from the conditional
 * level, through the binary levels of kLevels, down to unary operators and primaries, moving a
 * single position forward and counting nesting depth. A failure such as an overflow, an unknown
 * name or leftover text gives no value, and each operator above it then has none too.
 */
#include "netlist/import/VerilogParameters.h"

#include "netlist/import/VerilogStatementText.h"
#include "netlist/import/VerilogWhiteSpace.h"

#include <cctype>

namespace netlist {

namespace {

using Value = std::optional<qint64>;

// A recursive descent over one expression, from the conditional operator down to the
// primaries; a failure anywhere leaves no value.
class Evaluator {
public:
    // m_values is held by reference, so the hash must outlive the Evaluator.
    Evaluator(QByteArrayView text, const QHash<QByteArray, Value>& values)
        : m_text(text), m_values(values) {}

    // Trailing blanks are skipped, but any other leftover text, such as the "b" of "3 b", leaves
    // the whole expression without a value.
    Value Whole() {
        const Value v = Conditional();
        Skip();
        return m_pos == m_text.size() ? v : Value();
    }

private:
    // Nesting deeper than any range needs is refused, so that no text can exhaust the stack.
    static constexpr int kMaxDepth = 200;

    // The value of step taken one level deeper; none past the deepest level.
    template <class Step> Value Deeper(Step step) {
        // Only Conditional and Unary pass through here. Binary's own recursion is bounded by the
        // level count, so every parenthesis, "?:" or chain of signs raises the depth.
        if (++m_depth > kMaxDepth)
            return {};
        const Value v = step();
        --m_depth;
        return v;
    }

    Value Conditional() {
        return Deeper([this] { return ConditionalAtDepth(); });
    }

    Value ConditionalAtDepth() {
        // Both branches recurse into Conditional, so "a ? b : c ? d : e" groups to the right. Both
        // must have values even though only one is chosen: "1 ? 2 : 1/0" has none.
        const Value condition = Binary(0);
        if (!Take("?"))
            return condition;
        const Value yes = Conditional();
        if (!Take(":"))
            return {};
        const Value no = Conditional();
        if (!condition || !yes || !no)
            return {};
        return *condition ? yes : no;
    }

    // The binary operators by level, lowest first; longer spellings before their prefixes. Each
    // groups from the left, "**" too: 2 ** 3 ** 0 is (2 ** 3) ** 0, 1, as iverilog and yosys
    // read it.
    static constexpr const char* kLevels[][4] = {{"||"},
                                                 {"&&"},
                                                 {"|"},
                                                 {"^", "~^", "^~"},
                                                 {"&"},
                                                 {"==", "!="},
                                                 {"<=", ">=", "<", ">"},
                                                 {"<<<", ">>>", "<<", ">>"},
                                                 {"+", "-"},
                                                 {"*", "/", "%"},
                                                 {"**"}};
    static constexpr int kLevelCount = int(std::size(kLevels));

    Value Binary(int level) {
        if (level == kLevelCount)
            return Unary();
        // Worked example, "8 - 2 - 1": left is 8, "-" and 2 give 6, then "-" and 1 give 5.
        Value left = Binary(level + 1);
        for (;;) {
            const char* op = TakeOperator(level);
            if (!op)
                return left;
            left = Apply(op, left, Binary(level + 1));
        }
    }

    const char* TakeOperator(int level) {
        Skip();
        // Rows shorter than four entries end in null pointers, and the loop stops at the first
        // one.
        for (const char* op : kLevels[level]) {
            if (!op)
                break;
            const QByteArrayView spelling(op);
            if (!m_text.sliced(m_pos).startsWith(spelling))
                continue;
            // "|" is not the start of "||", nor "&" of "&&", "<" of "<=" and so on.
            const qsizetype after = m_pos + spelling.size();
            const char follow = after < m_text.size() ? m_text[after] : '\0';
            // Without these checks a shorter operator would split a longer one. "a || b" reaching
            // the "|" level would take "|" and leave "| b". "5 ^~ 3" would read as 5 ^ (~3), since
            // "^" is listed before "^~".
            if ((spelling == "|" && follow == '|') || (spelling == "&" && follow == '&') ||
                (spelling == "*" && follow == '*') ||
                ((spelling == "<" || spelling == ">") &&
                 (follow == '=' || follow == spelling[0])) ||
                (spelling == "^" && follow == '~'))
                continue;
            m_pos = after;
            return op;
        }
        return nullptr;
    }

    // x to the power y by squaring: any exponent ends within 63 steps, as 0, 1 and -1 give
    // their values at once and any other base overflows by then.
    static Value Power(qint64 x, qint64 y) {
        // A negative exponent has no value rather than a fraction or 0.
        if (y < 0)
            return {};
        if (x == 0 || x == 1)
            return y == 0 ? 1 : x;
        if (x == -1)
            return y % 2 ? -1 : 1;
        // Trace of 3 ** 5: y is odd so result is 3, y becomes 2 and x 9; y is even, so y becomes 1
        // and x 81; y is odd so result is 243, and y becomes 0.
        qint64 result = 1;
        for (;;) {
            if (y % 2 && __builtin_mul_overflow(result, x, &result))
                return {};
            y /= 2;
            if (y == 0)
                return result;
            // The base is squared only while y still has bits left, and its highest set bit uses
            // that square, so an overflow here means the result would overflow too.
            if (__builtin_mul_overflow(x, x, &x))
                return {};
        }
    }

    static Value Apply(QByteArrayView op, Value a, Value b) {
        if (!a || !b)
            return {};
        const qint64 x = *a;
        const qint64 y = *b;
        qint64 r = 0;
        if (op == "+")
            return __builtin_add_overflow(x, y, &r) ? Value() : r;
        if (op == "-")
            return __builtin_sub_overflow(x, y, &r) ? Value() : r;
        if (op == "*")
            return __builtin_mul_overflow(x, y, &r) ? Value() : r;
        if (op == "/" || op == "%") {
            // INT64_MIN / -1 does not fit in 64 bits.
            if (y == 0 || (x == INT64_MIN && y == -1))
                return {};
            // C++ division truncates toward zero: -7 / 2 is -3 and -7 % 2 is -1.
            return op == "/" ? x / y : x % y;
        }
        if (op == "**")
            return Power(x, y);
        if (op == "<<" || op == "<<<")
            return y < 0 || y > 62 || x < 0 || x > (INT64_MAX >> y) ? Value() : x << y;
        if (op == ">>" || op == ">>>")
            return y < 0 ? Value() : (y > 62 ? 0 : x >> y);
        if (op == "<")
            return x < y;
        if (op == "<=")
            return x <= y;
        if (op == ">")
            return x > y;
        if (op == ">=")
            return x >= y;
        if (op == "==")
            return x == y;
        if (op == "!=")
            return x != y;
        // Both operands are already evaluated, so there is no short circuit: "0 && 1/0" has no
        // value.
        if (op == "&&")
            return x && y;
        if (op == "||")
            return x || y;
        if (op == "&")
            return x & y;
        if (op == "|")
            return x | y;
        if (op == "^")
            return x ^ y;
        // Both spellings of XNOR end here.
        return ~(x ^ y); // "~^", "^~"
    }

    Value Unary() {
        return Deeper([this] { return UnaryAtDepth(); });
    }

    Value UnaryAtDepth() {
        Skip();
        if (Take("-")) {
            const Value v = Unary();
            // Negating INT64_MIN would overflow.
            return v && *v != INT64_MIN ? Value(-*v) : Value();
        }
        if (Take("+"))
            return Unary();
        if (Take("!")) {
            const Value v = Unary();
            return v ? Value(!*v) : Value();
        }
        if (Take("~")) {
            const Value v = Unary();
            return v ? Value(~*v) : Value();
        }
        return Primary();
    }

    Value Primary() {
        Skip();
        if (Take("(")) {
            const Value v = Conditional();
            return Take(")") ? v : Value();
        }
        // This is tried before identifiers, because "$" is an identifier character.
        if (Take("$clog2")) {
            if (!Take("("))
                return {};
            const Value v = Conditional();
            if (!Take(")") || !v || *v < 0)
                return {};
            // bits is the smallest count with 2 ** bits at least v, capped at 63. $clog2(0) and
            // $clog2(1) are 0. $clog2(5) is 3, since 1, 2 and 4 are below 5.
            qint64 bits = 0;
            while (bits < 63 && (qint64(1) << bits) < *v)
                ++bits;
            return bits;
        }
        // A leading quote starts an unsized based number such as 'hff.
        if (m_pos < m_text.size() && (std::isdigit(uchar(m_text[m_pos])) || m_text[m_pos] == '\''))
            return Number();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && VerilogStatementText::IsIdentifierChar(m_text[m_pos]))
            ++m_pos;
        if (start == m_pos)
            return {};
        // An undefined name and a name defined without a value both give none.
        return m_values.value(m_text.sliced(start, m_pos - start).toByteArray());
    }

    // A decimal integer, or a based number with or without its size: 8, 4'b1010, 'hff, 8'sd7.
    Value Number() {
        // The size never limits the value: 4'hff is 255. An unsized number has no size here, and
        // that does not matter.
        const Value size = Digits(10);
        Skip();
        if (!Take("'"))
            return size;
        // The signed marker is skipped and does not change the value.
        if (m_pos < m_text.size() && (m_text[m_pos] == 's' || m_text[m_pos] == 'S'))
            ++m_pos;
        if (m_pos >= m_text.size())
            return {};
        const char base = char(std::tolower(uchar(m_text[m_pos++])));
        // Blanks may stand between the base letter and the digits: "8'h ff".
        Skip();
        switch (base) {
        case 'b':
            return Digits(2);
        case 'o':
            return Digits(8);
        case 'd':
            return Digits(10);
        case 'h':
            return Digits(16);
        default:
            return {};
        }
    }

    // Reading stops at the first character that is not a digit of the base and leaves it for the
    // caller. "4'b1012" reads 5 and leaves "2", which Whole refuses.
    Value Digits(int base) {
        qint64 v = 0;
        bool any = false;
        for (; m_pos < m_text.size(); ++m_pos) {
            const char c = char(std::tolower(uchar(m_text[m_pos])));
            // An underscore counts as a separator only after a digit, so a leading one ends the
            // number with no digits.
            if (c == '_' && any)
                continue;
            const int digit =
                std::isdigit(uchar(c)) ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99);
            if (digit >= base) {
                // An x, z or ? digit has no number.
                if (c == 'x' || c == 'z' || c == '?')
                    return {};
                break;
            }
            if (__builtin_mul_overflow(v, qint64(base), &v) ||
                __builtin_add_overflow(v, qint64(digit), &v))
                return {};
            any = true;
        }
        return any ? Value(v) : Value();
    }

    // Matches a prefix with no word boundary check.
    bool Take(QByteArrayView word) {
        Skip();
        if (!m_text.sliced(m_pos).startsWith(word))
            return false;
        m_pos += word.size();
        return true;
    }

    void Skip() {
        while (m_pos < m_text.size() && VerilogWhiteSpace::Is(m_text[m_pos]))
            ++m_pos;
    }

    QByteArrayView m_text;
    const QHash<QByteArray, Value>& m_values;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

} // namespace

// The expression sees only earlier definitions, so a name defined through itself reads its
// previous value, or none. A redefinition replaces the stored value.
void VerilogParameters::Define(const QByteArray& name, QByteArrayView expression) {
    m_values.insert(name, Evaluate(expression));
}

std::optional<qint64> VerilogParameters::Evaluate(QByteArrayView expression) const {
    return Evaluator(expression, m_values).Whole();
}

} // namespace netlist
