// Net naming of one cell: labels from net-label instances, automatic names for the rest.

#include "model/CCircuit.h"
#include "model/EditorSettings.h"
#include "model/Keywords.h"
#include "netlist/naming/NetLabelClashes.h"
#include "platform/core/Messages.h"

#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Names that came from a net label carry this marker while the naming runs.
const QString kLabelMarker = QStringLiteral("%&");

bool IsMarked(const QString& name) {
    return name.startsWith(kLabelMarker);
}

QString Unmarked(const QString& name) {
    return IsMarked(name) ? name.mid(kLabelMarker.size()) : name;
}

// The part of a label before its first "[": bits of one bus share it.
QStringView LabelBase(const QString& name) {
    const qsizetype bracket = name.indexOf(QChar('['));
    return bracket < 0 ? QStringView(name) : QStringView(name).left(bracket);
}

QString NetHeader(const model::EditorSettings& settings) {
    return settings.NetlistType == model::NetlistFormat::Spice ? settings.SpiceNetHeader
                                                               : settings.CdlNetHeader;
}

bool WarnLabelConflict(const model::CCircuit& cell, const QString& a, const QString& b) {
    const QString text = QStringLiteral("警告：ノード名の競合が存在しています。\n\n回路図 : ") +
                         cell.m_strCellName + QStringLiteral("\n\nノード : ") + Unmarked(a) +
                         QStringLiteral(" <-> ") + Unmarked(b);
    return platform::messageBox(text, QString(), platform::MsgButtons::OkCancel) ==
           platform::MsgAnswer::Ok;
}

// The names of the nodes while the naming runs, held as numbers so that a large cell makes
// no text per node until the final names are known. A node's name is either the header
// followed by its number (a positive value) or a label, still marked (-1 - its index among
// the labels); node i is the i-th of the node map's order.
class NetNames {
public:
    NetNames(model::NodeMap& nodes, const QString& header) : m_header(header) {
        m_nodes.reserve(size_t(nodes.size()));
        for (auto& entry : nodes)
            m_nodes.push_back(&entry.value);
        m_byAddress.reserve(m_nodes.size());
        for (int i = 0; i < int(m_nodes.size()); ++i)
            m_byAddress.emplace_back(m_nodes[size_t(i)], i);
        std::sort(m_byAddress.begin(), m_byAddress.end());
        // The map's order numbers the nodes from 1. A header that looks like a label makes
        // every automatic name one.
        const bool markedHeader = IsMarked(header);
        m_values.resize(m_nodes.size());
        for (int i = 0; i < int(m_nodes.size()); ++i)
            m_values[size_t(i)] = markedHeader ? Label(header + QString::number(i + 1)) : i + 1;
    }

    // The node's index, or -1 for a node that is not in the map.
    int IndexOf(const model::CCirvoNode* node) const {
        const auto it = std::lower_bound(m_byAddress.begin(), m_byAddress.end(),
                                         std::pair<const model::CCirvoNode*, int>(node, -1));
        return it != m_byAddress.end() && it->first == node ? it->second : -1;
    }

    int& ValueAt(int index) { return m_values[size_t(index)]; }
    static bool IsLabel(int value) { return value < 0; }
    const QString& LabelText(int value) const { return m_labels[size_t(-1 - value)]; }
    // The value standing for the marked label text.
    int Label(const QString& marked) {
        m_labels.push_back(marked);
        return -int(m_labels.size());
    }
    // Labels lose their marker; the automatic numbers left are renumbered from 1 in the
    // node map's order, skipping every name a label took. Nodes of one net share one text.
    void AssignFinalNames() {
        QSet<QString> taken;
        std::vector<QString> unmarked(m_labels.size());
        for (int value : m_values)
            if (IsLabel(value)) {
                QString& text = unmarked[size_t(-1 - value)];
                if (text.isNull())
                    text = Unmarked(LabelText(value));
                taken.insert(text);
            }
        std::vector<int> renamed(m_nodes.size() + 1, -1);
        std::vector<QString> finalNames;
        finalNames.reserve(m_nodes.size());
        int counter = 1;
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            const int value = m_values[i];
            QString& name = m_nodes[i]->m_strNetName;
            if (IsLabel(value)) {
                name = unmarked[size_t(-1 - value)];
                continue;
            }
            int& final = renamed[size_t(value)];
            if (final < 0) {
                QString finalName = m_header + QString::number(counter++);
                while (taken.contains(finalName))
                    finalName = m_header + QString::number(counter++);
                final = int(finalNames.size());
                finalNames.push_back(std::move(finalName));
            }
            name = finalNames[size_t(final)];
        }
    }

private:
    QString m_header;
    std::vector<model::CCirvoNode*> m_nodes;
    std::vector<std::pair<const model::CCirvoNode*, int>> m_byAddress;
    std::vector<int> m_values;
    std::vector<QString> m_labels;
};

void ApplyNetLabels(model::CCircuit& cell, NetNames& names, netlist::NetLabelClashes& clashes) {
    for (const auto& element : cell.m_listElements) {
        if (element->m_nKind != model::EditMode::Icon)
            continue;
        const int specs = element->CountNetlistSpecs(QString());
        for (int i = 0; i < specs; ++i) {
            if (element->GetNetlistSpecFormat(i) != QLatin1String("primitive"))
                continue;
            // A label cell without terminals (an empty cell after a cancelled search) has no
            // node at this position.
            if (i >= element->GetNodeCount())
                continue;
            const int index = names.IndexOf(element->GetNode(i));
            if (index < 0)
                continue;
            int& value = names.ValueAt(index);
            if (NetNames::IsLabel(value))
                clashes.Add(cell.m_strCellName, element->GetNode(i)->GetPos(),
                            names.LabelText(value));
            value = names.Label(kLabelMarker +
                                element->ExpandPropertyRefs(element->GetTerminalName(i), false));
        }
    }
}

// Spreads labels along wires, and else the smallest automatic number, until nothing changes.
// Returns false when the user cancelled a conflict warning; the spreading still completes so
// that no intermediate name survives.
bool PropagateAlongWires(model::CCircuit& cell, NetNames& names) {
    std::vector<std::pair<int, int>> wires;
    wires.reserve(cell.m_listElements.size());
    for (const auto& wire : cell.m_listElements) {
        if (wire->m_nKind != model::EditMode::Wire || wire->GetNodeCount() < 2)
            continue;
        const int n1 = names.IndexOf(wire->GetNode(0));
        const int n2 = names.IndexOf(wire->GetNode(1));
        if (n1 >= 0 && n2 >= 0)
            wires.emplace_back(n1, n2);
    }

    bool asking = true;
    bool changed = true;
    while (changed) {
        changed = false;
        for (const auto& [n1, n2] : wires) {
            int& a = names.ValueAt(n1);
            int& b = names.ValueAt(n2);
            const bool aLabel = NetNames::IsLabel(a);
            const bool bLabel = NetNames::IsLabel(b);
            if (aLabel && bLabel) {
                if (asking && LabelBase(names.LabelText(a)) != LabelBase(names.LabelText(b)))
                    asking = WarnLabelConflict(cell, names.LabelText(a), names.LabelText(b));
            } else if (aLabel) {
                b = a;
                changed = true;
            } else if (bLabel) {
                a = b;
                changed = true;
            } else if (a > b) {
                a = b;
                changed = true;
            } else if (b > a) {
                b = a;
                changed = true;
            }
        }
    }
    return asking;
}

} // namespace

int model::CCircuit::NameNets(const EditorSettings& settings, netlist::NetLabelClashes* clashes) {
    NetNames names(m_mapNodes, NetHeader(settings));
    if (clashes) {
        ApplyNetLabels(*this, names, *clashes);
    } else {
        netlist::NetLabelClashes own;
        ApplyNetLabels(*this, names, own);
        own.ShowBox();
    }
    const bool completed = PropagateAlongWires(*this, names);
    names.AssignFinalNames();
    return completed ? 1 : 0;
}
