/*
 * Groups a cell's terminal names into Verilog module ports by bus base and works out how escaped
 * names and bit selects are written. VerilogPortsOf keys the ports by VerilogBaseName, and
 * SpannedBits reads indexes through FormatBusName. IsAscendingPort applies SpannedBits to each
 * terminal to tell an upward-listed vector from the usual downward one.
 */
#include "netlist/lines/VerilogPorts.h"

#include "netlist/lines/BusNames.h"

#include <QHash>

#include <algorithm>

namespace netlist {

std::vector<VerilogPort> VerilogPortsOf(const QStringList& terminals) {
    std::vector<VerilogPort> ports;
    QHash<QString, size_t> byBase;
    for (int i = 0; i < terminals.size(); ++i) {
        const QString base = VerilogBaseName(terminals[i]);
        // The hash maps a base to its port's position, so ["b[1]", "a", "b[0]"] gives port b with
        // terminals 0 and 2, then port a with terminal 1.
        auto it = byBase.constFind(base);
        if (it == byBase.constEnd()) {
            it = byBase.insert(base, ports.size());
            ports.push_back({base, {}});
        }
        ports[*it].terminals.append(i);
    }
    return ports;
}

namespace {

bool IsEscaped(const QString& name) {
    return name.startsWith(QChar('\\'));
}

// The identifier of a whole escaped name without the "\\" that closes it in the cell.
QString OpenedName(const QString& name) {
    return name.size() > 2 && name.endsWith(QChar('\\')) ? name.chopped(1) : name;
}

} // namespace

QString EndedVerilogName(const QString& name) {
    return IsEscaped(name) ? OpenedName(name) + QChar(' ') : name;
}

QString VerilogBaseName(const QString& name) {
    if (IsEscaped(name) && !name.endsWith(QChar(']')))
        return name;
    return FormatBusName(name, 0);
}

QString MarkEscapedNameEnd(const QString& net, QChar end) {
    if (!IsEscaped(net))
        return net;
    const QString base = VerilogBaseName(net);
    // The select stays after the mark: "\bus[2]" with a blank gives "\bus [2]".
    return OpenedName(base) + end + net.sliced(base.size());
}

std::optional<BitSpan> SpannedBits(const QStringList& names) {
    std::optional<BitSpan> span;
    for (const QString& name : names) {
        // A name whose base is itself carries no index and does not widen the span; "d[7:4]" and
        // "d[1]" together span 7 down to 1.
        if (VerilogBaseName(name) == name)
            continue;
        const int first = FormatBusName(name, 3).toInt();
        const int second = FormatBusName(name, 4).toInt();
        const BitSpan bits{std::max(first, second), std::min(first, second)};
        span =
            span ? BitSpan{std::max(span->high, bits.high), std::min(span->low, bits.low)} : bits;
    }
    return span;
}

bool IsAscendingPort(const VerilogPort& port, const QStringList& terminals) {
    if (port.terminals.size() < 2)
        return false;
    std::optional<int> previous;
    for (qsizetype k = 0; k < port.terminals.size(); ++k) {
        const QString& name = terminals[port.terminals[k]];
        const std::optional<BitSpan> bit = SpannedBits({name});
        // A plain name, a range, a gap in the bits or a gap in the terminal positions breaks the
        // upward run.
        if (!bit || bit->high != bit->low || (previous && bit->low != *previous + 1) ||
            (k > 0 && port.terminals[k] != port.terminals[k - 1] + 1))
            return false;
        previous = bit->low;
    }
    return true;
}

} // namespace netlist
