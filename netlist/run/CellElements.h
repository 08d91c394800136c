#pragma once

#include "model/CCircuit.h"
#include "model/Keywords.h"

#include <algorithm>
#include <vector>

// What the resolver and the writer of a netlist run both read from a cell's elements.
namespace netlist::CellElements {

// The lower-cased name of the cell the element places; its own name while it is not bound.
inline QString ReferencedCellName(const model::CCirvoElement& e) {
    return (e.m_pCell ? e.m_pCell->m_strCellName : e.m_strName).toLower();
}

// The terminal's or instance's name; a terminal whose symbol cell is not bound still knows
// the name its record gave it.
inline QString ElementName(const model::CCirvoElement& e) {
    if (e.m_nKind == model::EditMode::Terminal && !e.m_pCell)
        return e.m_strText;
    return e.GetPropertyValue(QStringLiteral("$name"));
}

// An input, output or inout instance of a schematic: a port of the cell without a symbol.
inline bool IsPortInstance(const model::CCirvoElement& e) {
    if (e.m_nKind != model::EditMode::Icon)
        return false;
    const QString name = ReferencedCellName(e);
    return name == QLatin1String("input") || name == QLatin1String("output") ||
           name == QLatin1String("inout");
}

inline bool IsNetLabel(const model::CCirvoElement& e) {
    if (e.m_nKind != model::EditMode::Icon)
        return false;
    const QString name = ReferencedCellName(e);
    return name == QLatin1String("name_net") || name == QLatin1String("net_name");
}

inline std::vector<model::CCirvoElement*> OfKind(const model::CCircuit& cell, int kind) {
    std::vector<model::CCirvoElement*> list;
    for (const auto& e : cell.m_listElements)
        if (e->m_nKind == kind)
            list.push_back(e.get());
    return list;
}

inline bool HasTerminals(const model::CCircuit& cell) {
    return std::any_of(cell.m_listElements.begin(), cell.m_listElements.end(),
                       [](const auto& e) { return e->m_nKind == model::EditMode::Terminal; });
}

} // namespace netlist::CellElements
