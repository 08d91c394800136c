/*
 * Builds cells by hand for the tests. Each helper appends a new CCirvoElement to the cell's
 * m_listElements, which owns it, and returns a plain pointer that stays valid while that element
 * is in the list. AddTerminal and AddInstance build on AddElement, and WireTexts reads the wires
 * back as text.
 */
#pragma once

#include "model/CCircuit.h"
#include "model/Keywords.h"
#include "tests/support/QtPrinting.h"

#include <QString>

#include <initializer_list>
#include <ostream>
#include <utility>

namespace model {

// Small builders for hand-made cells in tests.
inline CCirvoElement* AddWire(CCircuit& cell, QPoint a, QPoint b, int select = 0) {
    auto e = std::make_unique<CCirvoElement>();
    e->m_nKind = EditMode::Wire;
    e->m_pt1 = a;
    e->m_pt2 = b;
    e->m_nSelect = select;
    cell.m_listElements.push_back(std::move(e));
    return cell.m_listElements.back().get();
}

inline CCirvoElement* AddElement(CCircuit& cell, int view, int kind, QPoint origin,
                                 const QString& name = {}, const QString& value = {}) {
    auto e = std::make_unique<CCirvoElement>();
    e->m_nView = view;
    e->m_nKind = kind;
    e->m_ptOrigin = origin;
    e->m_strName = name;
    e->SetValue(value);
    cell.m_listElements.push_back(std::move(e));
    return cell.m_listElements.back().get();
}

inline CCirvoElement* AddTerminal(CCircuit& cell, QPoint origin, const QString& name,
                                  const QString& priority = {}, CCircuit* pin = nullptr) {
    CCirvoElement* t = AddElement(cell, ViewKind::Symbol, EditMode::Terminal, origin);
    // A terminal keeps its name in m_strText, its priority as its value, and in m_pCell the pin
    // cell that is followed when the priority is empty.
    t->m_strText = name;
    t->SetValue(priority);
    t->m_pCell = pin;
    return t;
}

inline CCirvoElement* AddInstance(CCircuit& cell, CCircuit* of, QPoint origin,
                                  const QString& orient = "R0") {
    CCirvoElement* i = AddElement(cell, ViewKind::Schema, EditMode::Icon, origin,
                                  of ? of->m_strCellName : QString());
    i->m_pCell = of;
    i->SetOrient(orient);
    return i;
}

// Wires of the cell as "x1 y1 x2 y2" texts in list order.
inline QStringList WireTexts(const CCircuit& cell) {
    QStringList out;
    for (const auto& e : cell.m_listElements)
        if (e->m_nKind == EditMode::Wire)
            out << QString("%1 %2 %3 %4")
                       .arg(e->m_pt1.x())
                       .arg(e->m_pt1.y())
                       .arg(e->m_pt2.x())
                       .arg(e->m_pt2.y());
    return out;
}

} // namespace model
