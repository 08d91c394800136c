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

// The bits "1'b0", "1'b1", ... of a sized binary, octal or hexadecimal constant; false for any
// other constant.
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
    const int per = base == 'b' ? 1 : base == 'o' ? 3 : base == 'h' ? 4 : 0;
    if (per == 0)
        return false;
    QByteArray binary;
    for (const char c : net.mid(p + 1)) {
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
            return false;
        for (int b = per - 1; b >= 0; --b)
            binary += (digit >> b) & 1 ? '1' : '0';
    }
    if (binary.isEmpty())
        return false;
    // Fitted to the size as Verilog does: cut on the left, or filled with 0 (x or z when the
    // leftmost digit is one).
    const char fill = binary[0] == 'x' || binary[0] == 'z' ? binary[0] : '0';
    while (binary.size() < size)
        binary.prepend(fill);
    binary = binary.right(size);
    for (const char b : std::as_const(binary))
        bits.append(QByteArray("1'b") + b);
    return true;
}

// The net of a part of a connection's bits: "a[3:2]" for a run of one bus, else "{...}".
QByteArray NetOfBits(const QByteArrayList& bits) {
    if (bits.size() == 1)
        return bits.first();
    const qsizetype open = bits.first().lastIndexOf('[');
    bool run = open > 0 && bits.first().endsWith(']');
    const QByteArray name = run ? bits.first().left(open) : QByteArray();
    const int first = run ? bits.first().mid(open + 1).chopped(1).toInt(&run) : 0;
    const int step = run && bits.size() > 1 && bits[1].endsWith(']') &&
                             bits[1].mid(open + 1).chopped(1).toInt() < first
                         ? -1
                         : 1;
    for (qsizetype k = 0; run && k < bits.size(); ++k)
        run = bits[k] == name + '[' + QByteArray::number(first + step * int(k)) + ']';
    if (run)
        return name + '[' + QByteArray::number(first) + ':' +
               QByteArray::number(first + step * int(bits.size() - 1)) + ']';
    QByteArrayList items;
    for (const QByteArray& bit : bits)
        items.append(VerilogEscapedName::InGroup(bit));
    return '{' + items.join(',') + '}';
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
            read.push_back(std::move(connected));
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
    for (VerilogInstance& instance : read) {
        for (int i = 0; i < instance.GetPinCount(); ++i)
            instance.SetNet(i, VerilogEscapedName::ClosedInGroups(instance.GetNet(i)));
        instances.push_back(std::move(instance));
    }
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

bool VerilogInstanceStatement::Spend(qint64 count) {
    if (count > m_tally.arrayWork)
        return false;
    m_tally.arrayWork -= count;
    return true;
}

bool VerilogInstanceStatement::Expand(const VerilogInstance& instance, const VerilogRange& range,
                                      std::vector<VerilogInstance>& instances) {
    const qint64 count = range.Count();
    if (!Spend(count))
        return false;
    // Each connection as the nets of the elements, from the left index on.
    std::vector<QByteArrayList> parts;
    for (int i = 0; i < instance.GetPinCount(); ++i) {
        const QByteArray net = instance.GetNet(i);
        QByteArrayList bits;
        if (net.isEmpty() || (BitsOf(net, bits) && bits.size() == 1)) {
            // The same net reaches every element.
            parts.push_back(QByteArrayList(count, net));
            continue;
        }
        const int width = m_portWidth(instance.GetCellName(), instance.GetPin(i), i);
        if (bits.isEmpty() || width <= 0)
            return false;
        if (bits.size() == width) {
            parts.push_back(QByteArrayList(count, net));
            continue;
        }
        if (bits.size() != count * width)
            return false;
        QByteArrayList nets;
        for (qint64 k = 0; k < count; ++k)
            nets.append(NetOfBits(bits.mid(k * width, width)));
        parts.push_back(nets);
    }
    for (qint64 k = 0; k < count; ++k) {
        VerilogInstance element;
        element.SetCellName(instance.GetCellName());
        element.SetInstanceName(instance.GetRawInstanceName() + '[' +
                                QByteArray::number(range.Bit(k)) + ']');
        for (int i = 0; i < instance.GetPinCount(); ++i) {
            element.AppendPin(instance.GetPin(i));
            element.AppendNet(parts[size_t(i)][k]);
        }
        instances.push_back(std::move(element));
    }
    return true;
}

bool VerilogInstanceStatement::BitsOf(const QByteArray& net, QByteArrayList& bits) {
    if (net.startsWith('{')) {
        if (!net.endsWith('}') || net.indexOf('{', 1) >= 0)
            return false; // a replication "{2{a}}" is not taken apart
        VerilogStatementText items;
        items.SetText(net.mid(1, net.size() - 2));
        for (const QByteArray& item : items.GetTokens())
            if (!BitsOf(item, bits))
                return false;
        return true;
    }
    if (net.contains('\''))
        return ConstantBits(net, bits) && Spend(bits.size());
    if (net.endsWith('\\') || !net.endsWith(']')) {
        // A whole name: a declared bus gives its bits, anything else is one bit.
        if (!IsName(net))
            return false;
        for (const VerilogSignal& signal : m_module.GetSignals()) {
            if (signal.GetName() != net)
                continue;
            if (signal.IsScalar())
                break;
            return AppendBits(net, {signal.GetLeftBound(), signal.GetRightBound()}, bits);
        }
        bits.append(net);
        return true;
    }
    const qsizetype open = net.lastIndexOf('[');
    const QByteArray name = net.left(open);
    const QByteArray select = net.mid(open + 1, net.size() - open - 2);
    const qsizetype colon = select.indexOf(':');
    if (colon < 0) {
        bits.append(net);
        return true;
    }
    bool leftOk = false;
    bool rightOk = false;
    const int left = select.left(colon).toInt(&leftOk);
    const int right = select.mid(colon + 1).toInt(&rightOk);
    return leftOk && rightOk && AppendBits(name, {left, right}, bits);
}

bool VerilogInstanceStatement::AppendBits(const QByteArray& name, const VerilogRange& range,
                                          QByteArrayList& bits) {
    if (range.Count() > kMaxConnectionBits || !Spend(range.Count()))
        return false;
    for (qint64 k = 0; k < range.Count(); ++k)
        bits.append(name + '[' + QByteArray::number(range.Bit(k)) + ']');
    return true;
}

} // namespace netlist
