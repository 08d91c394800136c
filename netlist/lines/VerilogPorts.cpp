#include "netlist/lines/VerilogPorts.h"

#include "netlist/lines/BusNames.h"

#include <QHash>

#include <algorithm>

namespace netlist {

std::vector<VerilogPort> VerilogPortsOf(const QStringList& terminals) {
    std::vector<VerilogPort> ports;
    QHash<QString, size_t> byBase;
    for (int i = 0; i < terminals.size(); ++i) {
        const QString base = FormatBusName(terminals[i], 0);
        auto it = byBase.constFind(base);
        if (it == byBase.constEnd()) {
            it = byBase.insert(base, ports.size());
            ports.push_back({base, {}});
        }
        ports[*it].terminals.append(i);
    }
    return ports;
}

std::optional<BitSpan> SpannedBits(const QStringList& names) {
    std::optional<BitSpan> span;
    for (const QString& name : names) {
        if (FormatBusName(name, 0) == name)
            continue;
        const int first = FormatBusName(name, 3).toInt();
        const int second = FormatBusName(name, 4).toInt();
        const BitSpan bits{std::max(first, second), std::min(first, second)};
        span =
            span ? BitSpan{std::max(span->high, bits.high), std::min(span->low, bits.low)} : bits;
    }
    return span;
}

} // namespace netlist
