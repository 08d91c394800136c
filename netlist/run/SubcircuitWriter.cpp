#include "netlist/run/SubcircuitWriter.h"

#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/CWordList.h"
#include "model/CellLoader.h"
#include "model/Keywords.h"
#include "model/MosDiffusionParams.h"
#include "netlist/lines/ArrayExpansion.h"
#include "netlist/lines/BusNames.h"
#include "netlist/lines/NetlistLineWriter.h"
#include "netlist/lines/VerilogPorts.h"
#include "netlist/naming/InstanceText.h"
#include "netlist/run/NetlistLog.h"

#include <algorithm>
#include <optional>

namespace netlist {

namespace {

const QString kChild = QStringLiteral("Child");
const QString kPrimitive = QStringLiteral("primitive");

// Marks the end of an escaped net name while the Verilog instance text is expanded bit by bit:
// a blank there would split the word that the expansion pairs with the terminal's word. No
// name holds this character.
constexpr QChar kEscapedNameEnd(0xFDD0);

QString ReferencedCellName(const model::CCirvoElement& e) {
    return (e.m_pCell ? e.m_pCell->m_strCellName : e.m_strName).toLower();
}

bool IsPortInstance(const model::CCirvoElement& e) {
    if (e.m_nKind != model::EditMode::Icon)
        return false;
    const QString name = ReferencedCellName(e);
    return name == QLatin1String("input") || name == QLatin1String("output") ||
           name == QLatin1String("inout");
}

bool IsNetLabel(const model::CCirvoElement& e) {
    if (e.m_nKind != model::EditMode::Icon)
        return false;
    const QString name = ReferencedCellName(e);
    return name == QLatin1String("name_net") || name == QLatin1String("net_name");
}

// The terminal's or instance's name; a terminal whose symbol cell is not bound still knows
// the name its record gave it.
QString ElementName(const model::CCirvoElement& e) {
    if (e.m_nKind == model::EditMode::Terminal && !e.m_pCell)
        return e.m_strText;
    return e.GetPropertyValue(QStringLiteral("$name"));
}

QString FirstNetName(const model::CCirvoElement& e) {
    return e.GetNodeCount() > 0 ? e.GetNode(0)->m_strNetName : QString();
}

std::vector<model::CCirvoElement*> ElementsOfKind(const model::CCircuit& cell, int kind) {
    std::vector<model::CCirvoElement*> list;
    for (const auto& e : cell.m_listElements)
        if (e->m_nKind == kind)
            list.push_back(e.get());
    return list;
}

// The instances by origin x, then y; equal origins keep their list order.
std::vector<model::CCirvoElement*> InstanceOrder(const model::CCircuit& cell) {
    std::vector<model::CCirvoElement*> order = ElementsOfKind(cell, model::EditMode::Icon);
    std::stable_sort(order.begin(), order.end(),
                     [](const model::CCirvoElement* a, const model::CCirvoElement* b) {
                         if (a->m_ptOrigin.x() != b->m_ptOrigin.x())
                             return a->m_ptOrigin.x() < b->m_ptOrigin.x();
                         return a->m_ptOrigin.y() < b->m_ptOrigin.y();
                     });
    return order;
}

// A port of the cell: its name and the cell whose lower-cased name is its direction.
struct Port {
    QString name;
    QString direction;
};

// The symbol's terminals in list order; without any, the port instances of the schematic
// with the nets they sit on.
std::vector<Port> PortsOf(const model::CCircuit& cell) {
    std::vector<Port> ports;
    for (const model::CCirvoElement* e : ElementsOfKind(cell, model::EditMode::Terminal))
        ports.push_back({ElementName(*e), ReferencedCellName(*e)});
    if (!ports.empty())
        return ports;
    for (const model::CCirvoElement* e : ElementsOfKind(cell, model::EditMode::Icon))
        if (IsPortInstance(*e))
            ports.push_back({FirstNetName(*e), ReferencedCellName(*e)});
    return ports;
}

// One port of a Verilog module with the names of the cell's ports it stands for.
struct ModulePort {
    QString base;
    QString direction;
    QStringList names;
};

std::vector<ModulePort> ModulePorts(const std::vector<Port>& ports) {
    QStringList names;
    for (const Port& port : ports)
        names.append(port.name);
    std::vector<ModulePort> merged;
    for (const VerilogPort& port : VerilogPortsOf(names)) {
        ModulePort& module = merged.emplace_back();
        module.base = port.base;
        module.direction = ports[port.terminals.front()].direction;
        for (const int i : port.terminals)
            module.names.append(names[i]);
    }
    return merged;
}

// "[m:n] base" or the plain base. A lone range keeps its order of bounds; bits and ranges of
// one base together span from the highest index to the lowest.
QString DeclaredPort(const ModulePort& port) {
    const QString& name = port.names.front();
    const bool lone = port.names.size() == 1;
    const QString base = EndedVerilogName(port.base);
    if (lone && name == port.base)
        return base;
    if (lone && name.contains(QChar(':')))
        return QStringLiteral("[%1:%2] ").arg(FormatBusName(name, 3), FormatBusName(name, 4)) +
               base;
    const std::optional<BitSpan> bits = SpannedBits(port.names);
    if (!bits)
        return base;
    return QStringLiteral("[%1:%2] ").arg(bits->high).arg(bits->low) + base;
}

bool HasTerminals(const model::CCircuit& cell) {
    return std::any_of(cell.m_listElements.begin(), cell.m_listElements.end(),
                       [](const auto& e) { return e->m_nKind == model::EditMode::Terminal; });
}

// The module word and the instance's text as one line of single blanks, indented by two, with
// the brackets of the instance name made "_" and a blank after each escaped net name.
QString VerilogInstanceLine(QStringView moduleWord, const QString& text) {
    QString joined;
    joined.reserve(moduleWord.size() + 1 + text.size());
    joined.append(moduleWord).append(QChar(' ')).append(text);
    joined.replace(kEscapedNameEnd, QChar(' '));
    QString normal;
    model::CWordList::WordViews words;
    model::CWordList::SplitViews(joined, normal, words);
    QString line;
    line.reserve(joined.size() + 2);
    line += u"  ";
    for (qsizetype i = 0; i < std::max<qsizetype>(words.size(), 2); ++i) {
        if (i > 0)
            line += QChar(' ');
        if (i >= words.size())
            continue;
        const qsizetype start = line.size();
        line += words[i];
        if (i == 1) {
            QChar* name = line.data() + start;
            std::replace_if(
                name, name + words[i].size(),
                [](QChar c) { return c == QChar('[') || c == QChar(']'); }, QChar('_'));
        }
    }
    return line;
}

QString Rule(QChar c, int count) {
    return QString(count, c);
}

} // namespace

SubcircuitWriter::SubcircuitWriter(QIODevice& file, QSet<QString>& writtenCells,
                                   GlobalNetMap& globalNets, NetlistLog& log, int format)
    : m_file(file), m_writtenCells(writtenCells), m_globalNets(globalNets), m_log(log),
      m_nFormat(format) {}

bool SubcircuitWriter::WriteSubcircuit(model::CCircuit& cell) {
    const bool top = m_writtenCells.isEmpty() && m_open.empty();
    const bool verilog = m_nFormat == model::NetlistFormat::Verilog;

    m_log.AddLine(cell.m_strPathName + QStringLiteral(" を処理中...."));
    m_log.Refresh();

    cell.NameNets();
    cell.BuildInstanceLines(m_nFormat);
    cell.AssignInstanceNames(m_nFormat);
    const std::vector<model::CCirvoElement*> order = InstanceOrder(cell);

    if (verilog)
        WriteVerilogHeader(cell);
    else
        WriteSpiceHeader(cell, top);

    for (model::CCirvoElement* instance : order)
        WriteInstance(cell, *instance, top);

    const bool instanceLess = cell.CountInstances() == 0;
    if (verilog)
        WriteLine(instanceLess ? QStringLiteral("// endmodule") : QStringLiteral("endmodule"));
    else if (!(top && m_nFormat == model::NetlistFormat::Spice))
        WriteLine(instanceLess ? QStringLiteral("*.ENDS") : QStringLiteral(".ENDS"));
    WriteLine(QString());

    m_log.RemoveTopLine();
    m_log.AddLine(cell.m_strPathName);

    m_open.push_back(&cell);
    const bool written = WriteChildren(cell, order);
    m_open.pop_back();
    return written;
}

void SubcircuitWriter::WriteLine(const QString& line) {
    WriteNetlistLine(m_file, line, 1);
}

QString SubcircuitWriter::Upper(const QString& text) const {
    return model::app().settings.bNodeUpperCase == 1 ? text.toUpper() : text;
}

void SubcircuitWriter::WriteSpiceHeader(model::CCircuit& cell, bool top) {
    const bool spiceTop = top && m_nFormat == model::NetlistFormat::Spice;
    if (!spiceTop) {
        WriteLine(Rule(QChar('*'), 70));
        WriteLine(QStringLiteral("* SubCircuit: ") + cell.m_strCellName + QStringLiteral(" (") +
                  cell.m_strPathName + QChar(')'));
        WriteLine(Rule(QChar('*'), 70));
    }
    if (HasTerminals(cell))
        cell.CheckSymbolPorts();

    QString header = QStringLiteral(".SUBCKT ") + cell.m_strCellName;
    for (const Port& port : PortsOf(cell))
        header += QChar(' ') + port.name;
    for (const model::CCirvoElement* p : ElementsOfKind(cell, model::EditMode::Property))
        if (p->m_strName != QLatin1String("name"))
            header += QChar(' ') + p->m_strName + QStringLiteral("='") +
                      InstanceText::StripQuotes(p->GetValue()) + QChar('\'');
    if (cell.CountInstances() == 0)
        header.prepend(QChar('*'));
    if (!spiceTop)
        WriteLine(header);
}

void SubcircuitWriter::WriteVerilogHeader(model::CCircuit& cell) {
    const QString comment = cell.CountInstances() == 0 ? QStringLiteral("// ") : QString();
    const QString rule = QStringLiteral("// ") + Rule(QChar('-'), 65);
    WriteLine(rule);
    WriteLine(QStringLiteral("//  Module : ") + cell.m_strCellName + QStringLiteral(" (") +
              cell.m_strPathName + QChar(')'));
    WriteLine(rule);
    WriteLine(QStringLiteral("//"));

    if (HasTerminals(cell))
        cell.CheckSymbolPorts();
    const std::vector<ModulePort> ports = ModulePorts(PortsOf(cell));
    QStringList entries;
    for (const ModulePort& port : ports)
        entries.append(QChar(' ') + EndedVerilogName(port.base));
    WriteLine(
        comment + QStringLiteral("module ") +
        Upper(cell.m_strCellName + QChar('(') + entries.join(QChar(',')) + QStringLiteral(");")));

    QSet<QString> portBases;
    for (const ModulePort& port : ports) {
        WriteLine(comment + QStringLiteral("  ") + port.direction + QStringLiteral("  ") +
                  Upper(DeclaredPort(port) + QChar(';')));
        portBases.insert(port.base);
    }
    WriteVerilogWires(cell, portBases, comment);
    WriteLine(QString());
}

void SubcircuitWriter::WriteVerilogWires(model::CCircuit& cell, const QSet<QString>& ports,
                                         const QString& comment) {
    model::HashOrderMap<QString> wires;
    for (const model::CCirvoElement* e : ElementsOfKind(cell, model::EditMode::Icon)) {
        if (!IsNetLabel(*e))
            continue;
        const QString net = FirstNetName(*e);
        const QString base = VerilogBaseName(net);
        if (ports.contains(base))
            continue;
        int first = FormatBusName(net, 3).toInt();
        int second = FormatBusName(net, 4).toInt();
        if (const QString* entry = wires.Lookup(base)) {
            first = std::max(first, FormatBusName(base + *entry, 3).toInt());
            second = std::min(second, FormatBusName(base + *entry, 4).toInt());
        }
        wires.SetAt(base, first != second ? QStringLiteral("[%1:%2]").arg(first).arg(second)
                                          : QStringLiteral("[%1]").arg(first));
    }
    for (const auto& wire : wires)
        if (wire.value.contains(QChar(':')))
            WriteLine(comment + QStringLiteral("  wire ") +
                      Upper(wire.value + QChar(' ') + EndedVerilogName(wire.key) + QChar(';')));
}

void SubcircuitWriter::WriteInstance(model::CCircuit& cell, model::CCirvoElement& instance,
                                     bool top) {
    if (ReferencedCellName(instance).startsWith(QLatin1String("ripper")))
        return;
    if (!top && ElementName(instance).startsWith(QChar('#')))
        return;
    for (int k = 0; k < instance.GetNetLineCount(); ++k)
        WriteEntry(cell, instance, k);
}

void SubcircuitWriter::WriteEntry(model::CCircuit& cell, model::CCirvoElement& instance, int k) {
    if (instance.GetNetFormat(k) == kPrimitive) {
        if (instance.GetTerminalPriority(k) == QLatin1String("global") &&
            k < instance.GetNodeCount()) {
            const QString net = instance.GetNode(k)->m_strNetName;
            if (!m_globalNets.contains(net))
                m_globalNets.SetAt(net, QString());
        }
        return;
    }

    QString arrayLine = instance.ExpandPropertyRefs(instance.GetNetLine(k), true);
    if (instance.m_pCell) {
        arrayLine.replace(QStringLiteral("$FILE"), instance.m_pCell->m_strCellName);
        arrayLine.replace(QStringLiteral("$PATH"), instance.m_pCell->m_strPathName);
    }
    // In Verilog the first word names the module and takes no part in the expansion.
    const bool verilog = m_nFormat == model::NetlistFormat::Verilog;
    QString connectionLine =
        verilog ? instance.SubstituteParams(
                      arrayLine,
                      [](const QString& net) { return MarkEscapedNameEnd(net, kEscapedNameEnd); })
                : instance.SubstituteParams(arrayLine);
    QStringView moduleWord;
    QStringView arrayText = arrayLine;
    QStringView connectionText = connectionLine;
    if (verilog) {
        const qsizetype blank = arrayText.indexOf(QChar(' '));
        moduleWord = blank < 0 ? arrayText : arrayText.first(blank);
        arrayText = blank < 0 ? QStringView() : arrayText.sliced(blank + 1);
        const qsizetype connectionBlank = connectionText.indexOf(QChar(' '));
        connectionText =
            connectionBlank < 0 ? QStringView() : connectionText.sliced(connectionBlank + 1);
    }

    const model::EditorSettings& settings = model::app().settings;
    const bool spice = m_nFormat == model::NetlistFormat::Spice;
    for (QString text : ExpandArrayEntry(cell, arrayText, connectionText)) {
        if (!verilog) {
            if (text.size() >= 3 && (text[0] == QChar('M') || text[0] == QChar('m')))
                text = model::AddMosDiffusionParams(
                    text, (spice ? settings.bAddU_Spice : settings.bAddU_Cdl) != 0,
                    spice && settings.bCapa != 0, spice && settings.bCapaN != 0);
            WriteLine(text);
        } else {
            WriteLine(Upper(VerilogInstanceLine(moduleWord, text)));
        }
    }
}

bool SubcircuitWriter::WriteChildren(model::CCircuit& cell,
                                     const std::vector<model::CCirvoElement*>& order) {
    std::vector<const model::CCirvoElement*> children;
    for (const model::CCirvoElement* instance : order)
        if (instance->GetNetLineCount() > 0 && instance->GetNetFormat(0) == kChild &&
            instance->m_pCell)
            children.push_back(instance);
    for (const model::CCirvoElement* instance : children) {
        const model::CCircuit* referenced = instance->m_pCell;
        // Before the written cells: a cell being written is among them.
        if (CallsOpenCell(cell, *instance, *referenced))
            return false;
        const QString key = referenced->m_strFileName;
        if (m_writtenCells.contains(key))
            continue;
        m_writtenCells.insert(key);
        model::CCircuit* child =
            model::CellLoader::LoadCellTree(cell, referenced->m_strCellName, 1);
        child->NormalizeWires(false);
        if (!WriteSubcircuit(*child))
            return false;
        child->ReleaseNetlistWork();
    }
    return true;
}

bool SubcircuitWriter::CallsOpenCell(const model::CCircuit& cell,
                                     const model::CCirvoElement& instance,
                                     const model::CCircuit& called) {
    const auto open = std::find_if(m_open.begin(), m_open.end(), [&](const model::CCircuit* c) {
        return c == &called || c->m_strCellName == called.m_strCellName;
    });
    if (open == m_open.end())
        return false;
    QStringList chain;
    for (auto it = open; it != m_open.end(); ++it)
        chain.append((*it)->m_strCellName);
    chain.append(called.m_strCellName);
    m_strSelfCall =
        QStringLiteral(
            "Error : 回路図 %1 のインスタンス %2 が、それを含むセル %3 を呼んでいます。\n"
            "呼び出し : %4\nファイル : %5")
            .arg(cell.m_strCellName, InstanceText::InstanceName(instance, 0, m_nFormat),
                 called.m_strCellName, chain.join(QStringLiteral(" -> ")), cell.m_strPathName);
    return true;
}

} // namespace netlist
