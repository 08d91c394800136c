#include "netlist/import/VerilogInstanceStatement.h"

#include "netlist/import/VerilogEscapedName.h"
#include "netlist/import/VerilogModule.h"
#include "netlist/import/VerilogParameters.h"
#include "netlist/import/VerilogWhiteSpace.h"

#include <algorithm>
#include <cctype>

namespace netlist {

namespace {

// ".pin" takes the token after it as its net, or nothing when "()" follows; any other token is
// a positional net. In a positional list a comma with no net before it ("a, , y" or "a, )")
// leaves that pin unconnected, so the nets after it keep their places. False when two words
// follow each other with no comma between them (an expression, "a & b", no net) and when
// named and positional connections are mixed, which Verilog does not allow.
bool ReadConnections(const VerilogStatementText& list, VerilogInstance& instance) {
    qsizetype start = 0;
    qsizetype end = 0;
    auto next = [&] {
        start = end;
        return list.NextToken(start, end);
    };
    bool named = false;
    bool netPlaced = false; // the connection being read has its net
    bool commaSeen = false;
    bool positional = false;
    auto appendEmptyUnlessPlaced = [&] {
        if (!netPlaced && !named) {
            instance.AppendPin(QByteArray());
            instance.AppendNet(QByteArray());
            positional = true;
        }
    };
    for (;;) {
        const qsizetype gap = end;
        const QByteArray token = next();
        for (int commas = list.CountCommas(gap, start); commas > 0; --commas) {
            appendEmptyUnlessPlaced();
            netPlaced = false;
            commaSeen = true;
        }
        if (token.isEmpty())
            break;
        if (netPlaced || (token.startsWith('.') ? positional : named))
            return false;
        if (token.startsWith('.')) {
            named = true;
            instance.AppendPin(token.mid(1));
            instance.AppendNet(list.IsEmptyGroupAt(end, end) ? QByteArray() : next());
        } else {
            positional = true;
            instance.AppendPin(QByteArray());
            instance.AppendNet(token);
        }
        netPlaced = true;
    }
    if (commaSeen)
        appendEmptyUnlessPlaced();
    return true;
}

// True when net is a name, a select, a constant or a concatenation of them; "~en" and "a&b" are
// logic the cell cannot carry, and a parenthesis or an unbalanced brace shows a concatenation
// that ran over its connection.
bool IsNetText(const QByteArray& net) {
    const bool constant = net.contains('\'');
    int depth = 0;
    int braces = 0;
    bool escaped = false; // an escaped name glued to its select runs over what follows
    for (qsizetype p = 0; p < net.size(); ++p) {
        const char c = net[p];
        if (c == '\\') {
            p = VerilogEscapedName::EndOf(net, p);
            escaped = true;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            --depth;
        } else if (c == '{' || c == '}') {
            braces += c == '{' ? 1 : -1;
        } else if (depth == 0 && c != '\0' &&
                   (QByteArrayView("~!&|^+-%<>=:()").contains(c) || (c == '?' && !constant))) {
            return false;
        }
    }
    return escaped || braces == 0;
}

// True for no override at all and for "#()": nothing in it but blanks and parentheses.
bool IsEmptyOverride(QByteArrayView text) {
    for (const char c : text)
        if (c != '#' && c != '(' && c != ')' && !VerilogWhiteSpace::Is(c))
            return false;
    return true;
}

bool IsNumberText(QByteArrayView text) {
    for (const char c : text)
        if (!std::isdigit(uchar(c)) && c != ':' && !VerilogWhiteSpace::Is(c))
            return false;
    return true;
}

// A name a cell can have: a plain identifier or an escaped one, not a label or an operator.
bool IsName(const QByteArray& word) {
    return !word.isEmpty() && (std::isalpha(uchar(word[0])) || word[0] == '_' || word[0] == '\\' ||
                               uchar(word[0]) >= 0x80);
}

// Splits "g[1:0]" or "\g[1:0]" (the select of an escaped name glued after its blank) into name
// and range text; a closed escaped name ("\g[0]\") has none.
QByteArray TakeRange(QByteArray& name) {
    if (!name.endsWith(']'))
        return QByteArray();
    const qsizetype open = name.lastIndexOf('[');
    if (open <= 0)
        return QByteArray();
    const QByteArray range = name.mid(open + 1, name.size() - open - 2);
    name.truncate(open);
    return range;
}

// The binary digits of a decimal value, or one x or z digit for all of them; empty when it has
// none, holds any other character or is beyond 64 bits.
QByteArray DecimalDigits(QByteArrayView text) {
    QByteArray digits = text.toByteArray().replace('_', "").toLower();
    if (digits == "x" || digits == "z" || digits == "?")
        return digits == "?" ? "z" : digits;
    bool ok = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(),
                                               [](char c) { return std::isdigit(uchar(c)); });
    const quint64 value = ok ? digits.toULongLong(&ok) : 0;
    return ok ? QByteArray::number(value, 2) : QByteArray();
}

// The binary digits of the digits of a base of per bits each (b, o, h); empty when a digit is
// no digit of the base.
QByteArray BaseDigits(QByteArrayView text, int per) {
    QByteArray binary;
    for (const char c : text) {
        const char d = char(std::tolower(uchar(c)));
        if (d == '_')
            continue;
        if (d == 'x' || d == 'z' || d == '?') {
            binary += QByteArray(per, d == '?' ? 'z' : d);
            continue;
        }
        const int digit =
            std::isdigit(uchar(d)) ? d - '0' : (d >= 'a' && d <= 'f' ? d - 'a' + 10 : 99);
        if (digit >= (1 << per))
            return QByteArray();
        for (int b = per - 1; b >= 0; --b)
            binary += (digit >> b) & 1 ? '1' : '0';
    }
    return binary;
}

// The bits "1'b0", "1'b1", ... of a sized binary, octal, decimal or hexadecimal constant; false
// for any other constant.
bool ConstantBits(const QByteArray& net, QByteArrayList& bits) {
    const qsizetype quote = net.indexOf('\'');
    bool sized = false;
    const int size = net.left(quote).toInt(&sized);
    if (!sized || size <= 0 || size > VerilogInstanceStatement::kMaxConnectionBits)
        return false;
    qsizetype p = quote + 1;
    if (p < net.size() && (net[p] == 's' || net[p] == 'S'))
        ++p;
    if (p >= net.size())
        return false;
    const char base = char(std::tolower(uchar(net[p])));
    const QByteArrayView digits = QByteArrayView(net).sliced(p + 1);
    const int per = base == 'b' ? 1 : base == 'o' ? 3 : base == 'h' ? 4 : 0;
    QByteArray binary = base == 'd' ? DecimalDigits(digits)
                        : per > 0   ? BaseDigits(digits, per)
                                    : QByteArray();
    if (binary.isEmpty())
        return false;
    // Fitted to the size as Verilog does: cut on the left, or filled with 0 (x or z when the
    // leftmost digit is one).
    const char fill = binary[0] == 'x' || binary[0] == 'z' ? binary[0] : '0';
    if (binary.size() < size)
        binary.prepend(QByteArray(size - binary.size(), fill));
    binary = binary.right(size);
    for (const char b : std::as_const(binary))
        bits.append(QByteArray("1'b") + b);
    return true;
}

// The index of a bit "name[i]" and its name; false for a whole name, a constant or a range.
bool SplitBit(const QByteArray& bit, QByteArray& name, int& index) {
    const qsizetype open = bit.lastIndexOf('[');
    if (open <= 0 || !bit.endsWith(']'))
        return false;
    bool ok = false;
    index = bit.mid(open + 1, bit.size() - open - 2).toInt(&ok);
    name = bit.left(open);
    return ok;
}

// Bits as pieces: each run of bits of one bus from a higher index down, "a[3]" "a[2]", as one
// range "a[3:2]"; any other bit on its own.
QByteArrayList PiecesOfBits(const QByteArrayList& bits) {
    QByteArrayList pieces;
    for (qsizetype k = 0; k < bits.size();) {
        QByteArray name;
        int first = 0;
        qsizetype run = 1;
        if (SplitBit(bits[k], name, first)) {
            QByteArray next;
            int index = 0;
            while (k + run < bits.size() && SplitBit(bits[k + run], next, index) && next == name &&
                   index == first - int(run))
                ++run;
        }
        pieces.append(run == 1 ? bits[k]
                               : name + '[' + QByteArray::number(first) + ':' +
                                     QByteArray::number(first - int(run - 1)) + ']');
        k += run;
    }
    return pieces;
}

} // namespace

bool VerilogInstanceStatement::IsGatePrimitive(QByteArrayView cell) {
    // Kept in order for the search.
    static const QByteArrayView kGatePrimitives[] = {
        "and",    "buf",     "bufif0",  "bufif1", "cmos",  "nand",     "nmos",
        "nor",    "not",     "notif0",  "notif1", "or",    "pmos",     "pulldown",
        "pullup", "rcmos",   "rnmos",   "rpmos",  "rtran", "rtranif0", "rtranif1",
        "tran",   "tranif0", "tranif1", "xnor",   "xor"};
    return std::binary_search(std::begin(kGatePrimitives), std::end(kGatePrimitives), cell);
}

bool VerilogInstanceStatement::Read(const VerilogStatementText& text,
                                    std::vector<VerilogInstance>& instances) {
    const QByteArray& statement = text.GetText();
    const qsizetype n = statement.size();
    qsizetype start = 0;
    qsizetype end = 0;
    const QByteArray cell = text.NextToken(start, end);
    if (!IsName(cell))
        return false;
    const bool primitive = IsGatePrimitive(cell);
    const qsizetype afterOverride = text.SkipParameterOverride(end);
    // A module given parameter values ("#(.W(2))", "#(2)", "#2") is another cell than the one
    // its name imports, and a cell carries no parameters: the statement is left out rather
    // than imported with the defaults. What "#" gives a gate primitive is its delays.
    if (!primitive && !IsEmptyOverride(QByteArrayView(statement).sliced(end, afterOverride - end)))
        return false;
    end = afterOverride;
    std::vector<VerilogInstance> read;
    for (;;) {
        qsizetype p = text.SkipBlanks(end);
        VerilogInstance instance;
        instance.SetCellName(VerilogEscapedName::Opened(cell));
        QByteArray range;
        if (p < n && statement[p] == '(') {
            // A module instance without a name is no Verilog ("show(a, b);" calls a task).
            if (!primitive)
                return false;
            QByteArray plain = VerilogEscapedName::Opened(cell);
            if (plain.startsWith('\\'))
                plain.remove(0, 1);
            instance.SetInstanceName('$' + plain + '$' + QByteArray::number(++m_tally.unnamed));
        } else {
            start = p;
            QByteArray name = text.NextToken(start, end);
            if (!IsName(name))
                return false;
            range = TakeRange(name);
            p = text.SkipBlanks(end);
            if (range.isEmpty() && p < n && statement[p] == '[') {
                const qsizetype close = statement.indexOf(']', p);
                if (close < 0)
                    return false;
                range = statement.mid(p + 1, close - p - 1);
                p = text.SkipBlanks(close + 1);
            }
            instance.SetInstanceName(VerilogEscapedName::Opened(name));
        }
        if (p >= n || statement[p] != '(')
            return false;
        const qsizetype close = text.ClosingParenthesis(p);
        if (close >= n)
            return false;
        VerilogStatementText list;
        list.SetText(statement.mid(p + 1, close - p - 1));
        VerilogInstance connected = instance;
        if (!ReadConnections(list, connected))
            return false;
        for (int i = 0; i < connected.GetPinCount(); ++i) {
            QByteArray net = connected.GetNet(i);
            if (!ResolveSelects(net) || !IsNetText(net))
                return false;
            connected.SetNet(i, net);
        }
        if (range.isEmpty()) {
            VerilogInstance pieced = instance;
            for (int i = 0; i < connected.GetPinCount(); ++i) {
                QByteArrayList pieces;
                if (!Pieces(connected.GetNet(i), pieces, m_tally.connectionBits))
                    return false;
                for (const QByteArray& piece : std::as_const(pieces)) {
                    pieced.AppendPin(connected.GetPin(i));
                    pieced.AppendNet(piece);
                }
            }
            read.push_back(std::move(pieced));
        } else {
            const std::optional<VerilogRange> bounds = EvaluateRange(range);
            if (!bounds || !Expand(connected, *bounds, read))
                return false;
        }
        end = text.SkipBlanks(close + 1);
        if (end < n && statement[end] == ',') {
            ++end;
            continue;
        }
        if (end < n && statement[end] != ';')
            return false;
        break;
    }
    for (VerilogInstance& instance : read)
        instances.push_back(std::move(instance));
    return true;
}

bool VerilogInstanceStatement::ResolveSelects(QByteArray& net) const {
    // Selects by parameters ("a[W-1]") take their values; an escaped name may hold brackets
    // of its own, which stay as they are. The net is built anew in one pass: a concatenation
    // may hold any number of selects.
    const bool escaped = net.contains('\\');
    QByteArray resolved;
    qsizetype copied = 0;
    for (qsizetype open = net.indexOf('['); open >= 0; open = net.indexOf('[', open + 1)) {
        const qsizetype close = net.indexOf(']', open);
        if (close < 0)
            break;
        const QByteArrayView inside = QByteArrayView(net).sliced(open + 1, close - open - 1);
        if (IsNumberText(inside))
            continue;
        const qsizetype colon = inside.indexOf(':');
        const auto left = m_parameters.Evaluate(colon < 0 ? inside : inside.first(colon));
        const auto right = colon < 0 ? left : m_parameters.Evaluate(inside.sliced(colon + 1));
        if (!left || !right) {
            if (escaped)
                continue;
            return false;
        }
        resolved += QByteArrayView(net).sliced(copied, open + 1 - copied);
        resolved += QByteArray::number(*left);
        if (colon >= 0)
            resolved += ':' + QByteArray::number(*right);
        copied = close;
    }
    if (copied > 0) {
        resolved += QByteArrayView(net).sliced(copied);
        net = resolved;
    }
    return true;
}

std::optional<VerilogRange> VerilogInstanceStatement::EvaluateRange(QByteArrayView text) const {
    const qsizetype colon = text.indexOf(':');
    if (colon < 0)
        return {};
    const auto left = m_parameters.Evaluate(text.first(colon));
    const auto right = m_parameters.Evaluate(text.sliced(colon + 1));
    qint64 distance = 0;
    if (!left || !right || __builtin_sub_overflow(*left, *right, &distance) ||
        distance >= kMaxElements || distance <= -kMaxElements)
        return {};
    return VerilogRange{*left, *right};
}

bool VerilogInstanceStatement::Spend(qint64 count, qint64& budget) {
    if (count > budget)
        return false;
    budget -= count;
    return true;
}

bool VerilogInstanceStatement::Expand(const VerilogInstance& instance, const VerilogRange& range,
                                      std::vector<VerilogInstance>& instances) {
    const qint64 count = range.Count();
    if (!Spend(count, m_tally.arrayWork))
        return false;
    // Each connection in the pieces of each element, from the left index on; one entry when
    // the same net reaches every element.
    std::vector<std::vector<QByteArrayList>> parts;
    for (int i = 0; i < instance.GetPinCount(); ++i) {
        const QByteArray net = instance.GetNet(i);
        if (net.isEmpty()) {
            parts.push_back({QByteArrayList{net}});
            continue;
        }
        QByteArrayList bits;
        if (!BitsOf(net, bits, m_tally.arrayWork))
            return false;
        if (bits.size() == 1) {
            parts.push_back({bits});
            continue;
        }
        const int width = m_portWidth(instance.GetCellName(), instance.GetPin(i), i);
        if (width <= 0)
            return false;
        if (bits.size() == width) {
            parts.push_back({PiecesOfBits(bits)});
            continue;
        }
        if (bits.size() != count * width)
            return false;
        std::vector<QByteArrayList>& elements = parts.emplace_back();
        for (qint64 k = 0; k < count; ++k)
            elements.push_back(PiecesOfBits(bits.mid(k * width, width)));
    }
    for (qint64 k = 0; k < count; ++k) {
        VerilogInstance element;
        element.SetCellName(instance.GetCellName());
        element.SetInstanceName(instance.GetRawInstanceName() + '[' +
                                QByteArray::number(range.Bit(k)) + ']');
        for (int i = 0; i < instance.GetPinCount(); ++i) {
            const std::vector<QByteArrayList>& part = parts[size_t(i)];
            for (const QByteArray& piece : part[part.size() == 1 ? 0 : size_t(k)]) {
                element.AppendPin(instance.GetPin(i));
                element.AppendNet(piece);
            }
        }
        instances.push_back(std::move(element));
    }
    return true;
}

bool VerilogInstanceStatement::Pieces(const QByteArray& net, QByteArrayList& pieces,
                                      qint64& budget) {
    bool apart = false;
    QByteArray name;
    int index = 0;
    if (net.startsWith('{')) {
        apart = true;
    } else if (net.contains('\'')) {
        // A sized constant as bits, so that every 0 is the one net "1'b0": "1'h0" is too. One of
        // no size, whose width is the pin's, stays as written.
        apart = net.left(net.indexOf('\'')).toInt() > 0;
    } else if (net.endsWith('\\') || !net.endsWith(']')) {
        const std::optional<VerilogRange> range = DeclaredRange(net);
        if (range && range->left >= range->right) {
            pieces.append(net + '[' + QByteArray::number(range->left) +
                          (range->left > range->right ? ':' + QByteArray::number(range->right)
                                                      : QByteArray()) +
                          ']');
            return true;
        }
        apart = range.has_value();
    } else if (!SplitBit(net, name, index)) {
        const QByteArray select = net.mid(net.lastIndexOf('[') + 1).chopped(1);
        const qsizetype colon = select.indexOf(':');
        apart = colon > 0 && select.left(colon).toInt() < select.mid(colon + 1).toInt();
    }
    if (!apart) {
        pieces.append(net);
        return true;
    }
    QByteArrayList bits;
    if (!BitsOf(net, bits, budget))
        return false;
    pieces += PiecesOfBits(bits);
    return true;
}

std::optional<VerilogRange> VerilogInstanceStatement::DeclaredRange(const QByteArray& name) const {
    const VerilogSignal* signal = m_module.FindSignal(name);
    if (!signal || signal->IsScalar())
        return std::nullopt;
    return VerilogRange{signal->GetLeftBound(), signal->GetRightBound()};
}

bool VerilogInstanceStatement::BitsOf(const QByteArray& net, QByteArrayList& bits, qint64& budget,
                                      int depth) {
    if (net.startsWith('{')) {
        if (!net.endsWith('}') || depth >= kMaxNesting)
            return false;
        VerilogStatementText items;
        items.SetText(net.mid(1, net.size() - 2));
        const QByteArrayList tokens = items.GetTokens();
        // A replication "n{...}" is the one item of its braces: "{2{b}}", not "{2{b}, a}".
        auto isReplication = [](const QByteArray& item) {
            return !item.startsWith('{') && item.contains('{');
        };
        if (tokens.size() == 1 && isReplication(tokens.front()))
            return ReplicatedBits(tokens.front(), bits, budget, depth + 1);
        // A constant of no size has no width: ConstantBits refuses it.
        for (const QByteArray& item : tokens)
            if (isReplication(item) || !BitsOf(item, bits, budget, depth + 1))
                return false;
        return bits.size() <= kMaxConnectionBits;
    }
    if (net.contains('\''))
        return ConstantBits(net, bits) && Spend(bits.size(), budget);
    if (net.endsWith('\\') || !net.endsWith(']')) {
        // A whole name: a declared bus gives its bits, anything else is one bit.
        if (!IsName(net))
            return false;
        if (const std::optional<VerilogRange> range = DeclaredRange(net))
            return AppendBits(net, *range, bits, budget);
        bits.append(net);
        return Spend(1, budget);
    }
    const qsizetype open = net.lastIndexOf('[');
    const QByteArray name = net.left(open);
    const QByteArray select = net.mid(open + 1, net.size() - open - 2);
    const qsizetype colon = select.indexOf(':');
    if (colon < 0) {
        bits.append(net);
        return Spend(1, budget);
    }
    bool leftOk = false;
    bool rightOk = false;
    const int left = select.left(colon).toInt(&leftOk);
    const int right = select.mid(colon + 1).toInt(&rightOk);
    return leftOk && rightOk && AppendBits(name, {left, right}, bits, budget);
}

bool VerilogInstanceStatement::ReplicatedBits(const QByteArray& item, QByteArrayList& bits,
                                              qint64& budget, int depth) {
    const qsizetype brace = item.indexOf('{');
    const std::optional<qint64> times = m_parameters.Evaluate(QByteArrayView(item).first(brace));
    QByteArrayList once;
    if (!times || *times < 0 || !BitsOf(item.mid(brace), once, budget, depth))
        return false;
    if (*times > 0 && once.size() > (kMaxConnectionBits - bits.size()) / *times)
        return false;
    if (!Spend(*times * once.size(), budget))
        return false;
    for (qint64 k = 0; k < *times; ++k)
        bits += once;
    return true;
}

bool VerilogInstanceStatement::AppendBits(const QByteArray& name, const VerilogRange& range,
                                          QByteArrayList& bits, qint64& budget) {
    if (range.Count() > kMaxConnectionBits || !Spend(range.Count(), budget))
        return false;
    for (qint64 k = 0; k < range.Count(); ++k)
        bits.append(name + '[' + QByteArray::number(range.Bit(k)) + ']');
    return true;
}

} // namespace netlist
