// Selecting wires by net name and instances by instance or cell name. The names come from
// the last net and instance naming, which the caller runs first.
#include "model/CCircuit.h"

#include "model/CCirvoNode.h"
#include "model/Keywords.h"

#include <functional>

namespace model {

namespace {

enum : int { kExact = 0, kInside = 1 };

QString Folded(const QString& text, bool bIgnoreCase) {
    return bIgnoreCase ? text.toUpper() : text;
}

bool Matches(const QString& candidate, const QString& name, int nMatch) {
    if (nMatch == kExact)
        return candidate == name;
    return nMatch == kInside && candidate.contains(name);
}

// The instance names of an element: the first word of each of its netlist lines.
QStringList InstanceNamesOf(const CCirvoElement& e) {
    QStringList names;
    for (int i = 0; i < e.GetNetLineCount(); ++i) {
        const QString line = e.GetNetLine(i);
        const qsizetype blank = line.indexOf(QChar(' '));
        names << (blank < 0 ? QString() : line.left(blank));
    }
    return names;
}

// Selects the elements of a view and kind that match, joining their rectangles.
LogicalRect SelectMatching(ElementList& elements, int nView, int kind,
                           const std::function<bool(const CCirvoElement&)>& matches) {
    LogicalRect changed;
    for (const auto& e : elements) {
        if (e->m_nView != nView || e->m_nKind != kind || !matches(*e))
            continue;
        e->m_nSelect = 1;
        changed = changed.United(e->GetRect(nullptr));
    }
    return changed;
}

} // namespace

LogicalRect CCircuit::SelectWiresByNet(int nView, const QString& name, int nMatch,
                                       bool bIgnoreCase) {
    const QString wanted = Folded(name, bIgnoreCase);
    return SelectMatching(m_listElements, nView, EditMode::Wire, [&](const CCirvoElement& e) {
        // A wire the node map has not seen yet has no net.
        if (e.GetNodeCount() == 0)
            return false;
        return Matches(Folded(e.GetNode(0)->GetNetName(), bIgnoreCase), wanted, nMatch);
    });
}

LogicalRect CCircuit::SelectInstancesByName(int nView, const QString& name, int nMatch,
                                            bool bIgnoreCase) {
    const QString wanted = Folded(name, bIgnoreCase);
    return SelectMatching(m_listElements, nView, EditMode::Icon, [&](const CCirvoElement& e) {
        const QStringList names = InstanceNamesOf(e);
        if (nMatch == kExact) {
            for (const QString& n : names)
                if (Folded(n, bIgnoreCase) == wanted)
                    return true;
            return false;
        }
        if (names.isEmpty())
            return false;
        QString joined;
        for (const QString& n : names)
            joined += n + QChar(' ');
        return Matches(Folded(joined, bIgnoreCase), wanted, nMatch);
    });
}

LogicalRect CCircuit::SelectInstancesByCell(int nView, const QString& name, int nMatch,
                                            bool bIgnoreCase) {
    const QString wanted = Folded(name, bIgnoreCase);
    return SelectMatching(m_listElements, nView, EditMode::Icon, [&](const CCirvoElement& e) {
        return e.m_pCell && Matches(Folded(e.m_pCell->m_strCellName, bIgnoreCase), wanted, nMatch);
    });
}

} // namespace model
