// Net naming of one cell: labels from net-label instances, automatic names for the rest.

#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/CWordList.h"
#include "model/Keywords.h"
#include "platform/Messages.h"

#include <QHash>
#include <QSet>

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
QString LabelBase(const QString& name) {
    const qsizetype bracket = name.indexOf(QChar('['));
    return bracket < 0 ? name : name.left(bracket);
}

QString NetHeader() {
    const EditorSettings& settings = app().settings;
    return settings.NetlistType == NetlistFormat::Spice ? settings.SpiceNetHeader
                                                        : settings.CdlNetHeader;
}

void NameNodesInMapOrder(NodeMap& nodes, const QString& header) {
    int counter = 1;
    for (auto& entry : nodes)
        entry.value->m_strNetName = header + QString::number(counter++);
}

void ApplyNetLabels(CCircuit& cell) {
    for (const auto& element : cell.m_listElements) {
        if (element->m_nKind != EditMode::Icon)
            continue;
        const int specs = element->CountNetlistSpecs(QString());
        for (int i = 0; i < specs; ++i) {
            if (element->GetNetlistSpecFormat(i) != QLatin1String("primitive"))
                continue;
            // A label cell without terminals (an empty cell after a cancelled search) has no
            // node at this position.
            if (i >= element->GetNodeCount())
                continue;
            CCirvoNode* node = element->GetNode(i);
            if (IsMarked(node->m_strNetName))
                platform::messageBox(
                    QStringLiteral("Error : 一つの点に２つの端子(ネット名)がついている ") +
                    node->m_strNetName);
            node->m_strNetName =
                kLabelMarker + element->ExpandPropertyRefs(element->GetTerminalName(i), false);
        }
    }
}

bool WarnLabelConflict(const CCircuit& cell, const QString& a, const QString& b) {
    const QString text = QStringLiteral("警告：ノード名の競合が存在しています。\n\n回路図 : ") +
                         cell.m_strCellName + QStringLiteral("\n\nノード : ") + Unmarked(a) +
                         QStringLiteral(" <-> ") + Unmarked(b);
    return platform::messageBox(text, QString(), platform::MsgButtons::OkCancel) ==
           platform::MsgAnswer::Ok;
}

// Spreads labels along wires, and else the smallest automatic number, until nothing changes.
// Returns false when the user cancelled a conflict warning; the spreading still completes so
// that no intermediate name survives.
bool PropagateAlongWires(CCircuit& cell, const QString& header) {
    std::vector<std::pair<CCirvoNode*, CCirvoNode*>> wires;
    for (const auto& wire : cell.m_listElements)
        if (wire->m_nKind == EditMode::Wire && wire->GetNodeCount() >= 2)
            wires.emplace_back(wire->GetNode(0), wire->GetNode(1));

    bool asking = true;
    bool changed = true;
    while (changed) {
        changed = false;
        for (const auto& [n1, n2] : wires) {
            const QString a = n1->m_strNetName;
            const QString b = n2->m_strNetName;
            const bool aMarked = IsMarked(a);
            const bool bMarked = IsMarked(b);
            if (aMarked && bMarked) {
                if (asking && LabelBase(a) != LabelBase(b))
                    asking = WarnLabelConflict(cell, a, b);
            } else if (aMarked) {
                n2->m_strNetName = a;
                changed = true;
            } else if (bMarked) {
                n1->m_strNetName = b;
                changed = true;
            } else if (a != b) {
                const int numberA = CWordList::ParseInt(QStringView(a).mid(header.size()));
                const int numberB = CWordList::ParseInt(QStringView(b).mid(header.size()));
                if (numberA > numberB) {
                    n1->m_strNetName = b;
                    changed = true;
                } else if (numberB > numberA) {
                    n2->m_strNetName = a;
                    changed = true;
                }
            }
        }
    }
    return asking;
}

void AssignFinalNames(NodeMap& nodes, const QString& header) {
    QSet<QString> labels;
    for (const auto& entry : nodes)
        if (IsMarked(entry.value->m_strNetName))
            labels.insert(Unmarked(entry.value->m_strNetName));

    QHash<QString, QString> renamed;
    int counter = 1;
    for (auto& entry : nodes) {
        QString& name = entry.value->m_strNetName;
        if (IsMarked(name)) {
            name = Unmarked(name);
            continue;
        }
        if (const auto it = renamed.constFind(name); it != renamed.cend()) {
            name = *it;
            continue;
        }
        QString finalName = header + QString::number(counter++);
        while (labels.contains(finalName))
            finalName = header + QString::number(counter++);
        renamed.insert(name, finalName);
        name = finalName;
    }
}

} // namespace

int CCircuit::NameNets() {
    const QString header = NetHeader();
    NameNodesInMapOrder(m_mapNodes, header);
    ApplyNetLabels(*this);
    const bool completed = PropagateAlongWires(*this, header);
    AssignFinalNames(m_mapNodes, header);
    return completed ? 1 : 0;
}
