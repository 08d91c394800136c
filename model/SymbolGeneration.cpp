// A first symbol from a schematic: one terminal per port instance, and the instance-name
// property below the drawing.
#include "model/CCircuit.h"

#include "model/CellLoader.h"
#include "model/Keywords.h"
#include "model/SnapToGrid.h"

namespace model {

bool CCircuit::IsPortInstance(const CCirvoElement& element) {
    if (element.m_nKind != EditMode::Icon || element.CountNetlistSpecs(QString()) < 1 ||
        element.GetNetlistSpecFormat(0) != QLatin1String("primitive"))
        return false;
    const QString direction = element.GetTerminalPriority(0);
    return direction == QLatin1String("input") || direction == QLatin1String("output") ||
           direction == QLatin1String("inout");
}

int CCircuit::CountPorts() const {
    int count = 0;
    for (const auto& e : m_listElements)
        if (IsPortInstance(*e))
            ++count;
    return count;
}

void CCircuit::GenerateSymbol() {
    DeselectAll(ViewKind::Schema);
    for (const auto& e : m_listElements)
        if (IsPortInstance(*e))
            e->m_nSelect = 1;

    const LogicalRect ports = GetElementsRect(ViewKind::Schema, true, nullptr, 0);
    const int cx = (ports.left + ports.right) / 2;
    const int cy = (ports.top + ports.bottom) / 2;
    const QString nameRef = QStringLiteral("$name");
    // A context without a folder of its own: pin cells come from the library folders only.
    const CCircuit searchContext;
    auto it = m_listElements.begin();
    for (size_t n = m_listElements.size(); n > 0; --n, ++it) {
        const CCirvoElement& port = **it;
        if (!port.IsSelected())
            continue;
        auto terminal = std::make_unique<CCirvoElement>();
        terminal->m_nView = ViewKind::Symbol;
        terminal->m_nKind = EditMode::Terminal;
        // The same members a terminal record gives when the cell is read back: the pin
        // cell's name and the port name, which the netlisters take the pins by.
        terminal->m_strName = port.GetTerminalPriority(0);
        terminal->m_pCell = CellLoader::LoadCell(searchContext, terminal->m_strName);
        terminal->SetOrient(port.GetOrient());
        const QString portName = port.GetPropertyValue(nameRef);
        terminal->SetPropertyValue(nameRef, portName);
        terminal->SetOption(nameRef, portName);
        terminal->m_strText = portName;
        terminal->m_ptOrigin =
            SnapToGrid((port.m_ptOrigin.x() - cx) / 3, (port.m_ptOrigin.y() - cy) / 3);
        m_listElements.push_back(std::move(terminal));
    }

    const LogicalRect symbol = GetElementsRect(ViewKind::Symbol, false, nullptr, 0);
    auto property = std::make_unique<CCirvoElement>();
    property->m_nView = ViewKind::Symbol;
    property->m_nKind = EditMode::Property;
    property->m_strName = QStringLiteral("name");
    property->m_nAnchor = TextAnchor::UpperLeft;
    property->m_ptOrigin = QPoint((symbol.left + symbol.right) / 2, symbol.bottom + 10);
    m_listElements.push_back(std::move(property));
}

} // namespace model
