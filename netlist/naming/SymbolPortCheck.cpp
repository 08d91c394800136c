// The check of a cell's schematic ports against the terminals of its symbol, bit by bit.

#include "model/CCircuit.h"
#include "model/HashOrderMap.h"
#include "model/Keywords.h"
#include "netlist/lines/BusNames.h"
#include "platform/core/Messages.h"

namespace {

bool IsPortCell(const model::CCircuit* cell) {
    if (!cell)
        return false;
    const QString name = cell->m_strCellName.toLower();
    return name == QLatin1String("input") || name == QLatin1String("output") ||
           name == QLatin1String("inout");
}

// The bit names of a port name; a malformed range is reported and gives none.
QStringList BitsOf(const QString& name, netlist::ShownBusRanges* shown) {
    const int width = netlist::BusWidth(name);
    if (width == -1)
        netlist::ReportMalformedBus(name, shown);
    QStringList bits;
    for (int i = 0; i < width; ++i)
        bits.append(netlist::BusSlice(name, i, 0));
    return bits;
}

} // namespace

int model::CCircuit::CheckSymbolPorts(QSet<QString>* shownBusRanges) {
    if (CountInView(model::ViewKind::Schema) == 0 || CountInView(model::ViewKind::Symbol) == 0)
        return 1;

    // The symbol's bits, each with its matched mark; reported in the map's order.
    model::HashOrderMap<bool> symbolBits;
    for (const auto& element : m_listElements)
        if (element->m_nKind == model::EditMode::Terminal)
            for (const QString& bit :
                 BitsOf(element->GetPropertyValue(QStringLiteral("$name")), shownBusRanges))
                if (!symbolBits.contains(bit))
                    symbolBits.SetAt(bit, false);

    QString report;
    for (const auto& element : m_listElements) {
        if (element->m_nKind != model::EditMode::Icon || !IsPortCell(element->m_pCell))
            continue;
        const QString name = element->ExpandPropertyRefs(element->GetTerminalName(0), false);
        for (const QString& bit : BitsOf(name, shownBusRanges)) {
            if (bool* matched = symbolBits.Lookup(bit))
                *matched = true;
            else
                report += QStringLiteral("Circuit側のみに存在 -> 端子名： ") + bit + QChar('\n');
        }
    }
    for (const auto& entry : symbolBits)
        if (!entry.value)
            report += QStringLiteral("Symbol側のみに存在 ->  端子名： ") + entry.key + QChar('\n');

    if (report.isEmpty())
        return 1;
    platform::messageBox(QStringLiteral("警告：") + m_strCellName +
                         QStringLiteral("内において、端子名の不適合があります\n\n") + report);
    return 0;
}
