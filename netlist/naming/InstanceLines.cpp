// The netlist lines that stand for each placed instance of a cell in one netlist format.

#include "model/CCircuit.h"
#include "model/EditorSettings.h"
#include "model/Keywords.h"
#include "netlist/lines/VerilogPorts.h"
#include "netlist/naming/InstanceText.h"

#include <QVarLengthArray>

#include <algorithm>
#include <optional>

namespace {

const QString kPrimitive = QStringLiteral("primitive");

bool IsApplicable(const QString& specFormat, const QString& formatWord) {
    return specFormat == kPrimitive ||
           (!formatWord.isEmpty() && specFormat.compare(formatWord, Qt::CaseInsensitive) == 0);
}

QString WithoutTrailingSpace(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

// What a port of the module is connected to: "$" + its terminal, or, for the terminals of one
// bus, their references in the order the module header spans the port: from the lowest bit up
// for a port listed upwards, else from the highest bit to the lowest, with the bits that no
// terminal covers open (z). The closing brace stands after a blank, because the terminal
// substitution replaces only a reference that a delimiter ends.
QString PortConnection(const netlist::VerilogPort& port, const QStringList& terminals) {
    QStringList names;
    for (const int i : port.terminals)
        names.append(terminals[i]);
    names.removeDuplicates();
    if (names.size() == 1)
        return QChar('$') + names.front();
    if (netlist::IsAscendingPort(port, terminals))
        return QStringLiteral("{$") + names.join(QStringLiteral(", $")) + QStringLiteral(" }");
    struct Member {
        QString name;
        std::optional<netlist::BitSpan> bits;
    };
    std::vector<Member> members;
    for (const QString& name : names)
        members.push_back({name, netlist::SpannedBits({name})});
    std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
        return a.bits && (!b.bits || a.bits->high > b.bits->high);
    });
    QStringList parts;
    std::optional<int> nextBit;
    for (const Member& member : members) {
        if (member.bits && nextBit && *nextBit > member.bits->high)
            parts.append(QStringLiteral("%1'bz").arg(*nextBit - member.bits->high));
        parts.append(QChar('$') + member.name);
        if (member.bits)
            nextBit = member.bits->low - 1;
    }
    return QChar('{') + parts.join(QStringLiteral(", ")) + QStringLiteral(" }");
}

// cell X$name? (.A($A), .B($B), .D({$D[1], $D[0] }));
QString DefaultVerilogLine(const model::CCirvoElement& instance, const QString& instanceHeader) {
    QStringList terminals;
    for (int i = 0; i < instance.GetNodeCount(); ++i)
        terminals.append(instance.GetTerminalName(i));
    QStringList ports;
    for (const netlist::VerilogPort& port : netlist::VerilogPortsOf(terminals))
        ports.append(QChar('.') + netlist::EndedVerilogName(port.base) + QChar('(') +
                     PortConnection(port, terminals) + QChar(')'));
    return instance.m_pCell->m_strCellName + QChar(' ') + WithoutTrailingSpace(instanceHeader) +
           QStringLiteral("$name? (") + ports.join(QStringLiteral(", ")) + QStringLiteral(");");
}

// X$name? $A $B cell W='2u'
QString DefaultSubcircuitLine(const model::CCirvoElement& instance) {
    QString line = QStringLiteral("X$name? ");
    for (int i = 0; i < instance.GetNodeCount(); ++i)
        line += QChar('$') + instance.GetTerminalName(i) + QChar(' ');
    line += instance.m_pCell->m_strCellName;
    for (int i = 0; i < instance.GetPropertyCount(); ++i) {
        const QString name = instance.GetPropertyNameAt(i);
        const QString value = instance.GetPropertyValueAt(i);
        if (value.isEmpty() || name == QLatin1String("name"))
            continue;
        line += QChar(' ') + name + QStringLiteral("='") + InstanceText::StripQuotes(value) +
                QChar('\'');
    }
    return line;
}

void BuildLinesOf(model::CCirvoElement& instance, int format, const QString& formatWord,
                  const model::EditorSettings& settings) {
    instance.ClearNetLines();
    if (!instance.m_pCell)
        return;
    struct Spec {
        QString format;
        QString text;
    };
    QVarLengthArray<Spec, 4> applicable;
    const int specs = instance.CountNetlistSpecs(QString());
    for (int i = 0; i < specs; ++i) {
        QString specFormat = instance.GetNetlistSpecFormat(i);
        if (IsApplicable(specFormat, formatWord))
            applicable.append({std::move(specFormat), instance.GetNetlistSpecText(i)});
    }
    if (!applicable.isEmpty()) {
        instance.ReserveNetLines(int(applicable.size()));
        for (int k = 0; k < applicable.size(); ++k) {
            instance.SetNetFormat(k, applicable[k].format);
            instance.SetNetTemplate(k, applicable[k].text);
            instance.SetNetLine(k, applicable[k].text);
        }
        return;
    }
    if (instance.GetNodeCount() == 0)
        return;
    const QString line = format == model::NetlistFormat::Verilog
                             ? DefaultVerilogLine(instance, settings.InstanceHeader)
                             : DefaultSubcircuitLine(instance);
    instance.ReserveNetLines(1);
    instance.SetNetFormat(0, QStringLiteral("Child"));
    instance.SetNetTemplate(0, line);
    instance.SetNetLine(0, line);
}

} // namespace

int model::CCircuit::BuildInstanceLines(int nFormat, const EditorSettings& settings) {
    const QStringList& names = model::FormatNames();
    const QString formatWord = nFormat >= 0 && nFormat < names.size() ? names[nFormat] : QString();
    for (const auto& element : m_listElements)
        if (element->m_nKind == model::EditMode::Icon)
            BuildLinesOf(*element, nFormat, formatWord, settings);
    return 1;
}
