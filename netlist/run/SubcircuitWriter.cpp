/*
 * Turns a resolved hierarchy into netlist text. The caller calls WriteTopLevelHeader once, then
 * WriteCell for each cell. WriteCell writes a SPICE/CDL ".SUBCKT" header or a Verilog module
 * header, then the cell's instance-line blocks as they were prepared, then a closing line. Ports
 * come from the symbol's terminals or else the schematic's port instances; for Verilog, the bits
 * of one bus are merged into one module port. A cell with no instances gets its header and closing
 * line commented out.
 */
#include "netlist/run/SubcircuitWriter.h"

#include "model/CCircuit.h"
#include "model/EditorSettings.h"
#include "model/Keywords.h"
#include "netlist/lines/BusNames.h"
#include "netlist/lines/NetlistLineWriter.h"
#include "netlist/lines/VerilogPorts.h"
#include "netlist/naming/InstanceText.h"
#include "netlist/run/CellElements.h"
#include "netlist/run/HierarchyResolver.h"
#include "netlist/run/NetlistHeader.h"

#include <QIODevice>

#include <optional>

namespace netlist {

namespace {

using CellElements::ReferencedCellName;

using CellElements::IsNetLabel;
using CellElements::IsPortInstance;

// A port of the cell: its name and the cell whose lower-cased name is its direction.
struct Port {
    QString name;
    QString direction;
};

// The symbol's terminals in list order; without any, the port instances of the schematic
// with the nets they sit on.
std::vector<Port> PortsOf(const ResolvedCell& resolved) {
    const model::CCircuit& cell = *resolved.cell;
    std::vector<Port> ports;
    for (const model::CCirvoElement* e : CellElements::OfKind(cell, model::EditMode::Terminal))
        ports.push_back({CellElements::ElementName(*e), ReferencedCellName(*e)});
    if (!ports.empty())
        return ports;
    for (const model::CCirvoElement* e : CellElements::OfKind(cell, model::EditMode::Icon))
        if (IsPortInstance(*e))
            ports.push_back({resolved.FirstNetName(*e), ReferencedCellName(*e)});
    return ports;
}

// One port of a Verilog module with the names of the cell's ports it stands for.
struct ModulePort {
    QString base;
    QString direction;
    QStringList names;
    bool ascending = false;
};

std::vector<ModulePort> ModulePorts(const std::vector<Port>& ports) {
    QStringList names;
    for (const Port& port : ports)
        names.append(port.name);
    std::vector<ModulePort> merged;
    for (const VerilogPort& port : VerilogPortsOf(names)) {
        ModulePort& module = merged.emplace_back();
        module.base = port.base;
        // The whole merged port takes the direction of its first terminal; the other bits'
        // directions are not consulted.
        module.direction = ports[port.terminals.front()].direction;
        // DeclaredPort reads this flag to decide which bound is written first.
        module.ascending = IsAscendingPort(port, names);
        for (const int i : port.terminals)
            module.names.append(names[i]);
    }
    return merged;
}

// "[m:n] base" or the plain base. A lone range keeps its order of bounds, and so do bits listed
// upwards one after another; other bits and ranges of one base together span from the highest
// index to the lowest.
QString DeclaredPort(const ModulePort& port) {
    const QString& name = port.names.front();
    const bool lone = port.names.size() == 1;
    const QString base = EndedVerilogName(port.base);
    // A lone name equal to its base is a scalar port, declared without a range.
    if (lone && name == port.base)
        return base;
    if (lone && name.contains(QChar(':')))
        return QStringLiteral("[%1:%2] ").arg(FormatBusName(name, 3), FormatBusName(name, 4)) +
               base;
    const std::optional<BitSpan> bits = SpannedBits(port.names);
    // Names that give no span declare the bare base.
    if (!bits)
        return base;
    // The arguments fill %1 with high and %2 with low. With high 7 and low 0, an ascending port
    // gives "[0:7] base" and any other gives "[7:0] base".
    return (port.ascending ? QStringLiteral("[%2:%1] ") : QStringLiteral("[%1:%2] "))
               .arg(bits->high)
               .arg(bits->low) +
           base;
}

QString Rule(QChar c, int count) {
    return QString(count, c);
}

} // namespace

SubcircuitWriter::SubcircuitWriter(QIODevice& file, const model::EditorSettings& options,
                                   int format)
    : m_file(file), m_options(options), m_nFormat(format) {}

void SubcircuitWriter::WriteTopLevelHeader(const model::CCircuit& top) {
    if (m_nFormat == model::NetlistFormat::Verilog) {
        WriteLine(QStringLiteral("//"));
        WriteLine(NetlistHeader::kVerilogTopLevel + top.m_strPathName);
        WriteLine(QStringLiteral("//"));
        return;
    }
    const QString rule = Rule(QChar('*'), kRuleWidth);
    WriteLine(rule);
    WriteLine(NetlistHeader::kTopLevel + top.m_strCellName + QStringLiteral(" (") +
              top.m_strPathName + QChar(')'));
    WriteLine(rule);
    WriteLine(QString());
    WriteLine(QString());
    // The user's CDL header comes after the banner and two blank lines, before any cell.
    if (m_nFormat == model::NetlistFormat::Cdl)
        WriteLine(m_options.CdlHeader);
}

void SubcircuitWriter::WriteCell(const ResolvedCell& resolved, bool top) {
    const model::CCircuit& cell = *resolved.cell;
    const bool verilog = m_nFormat == model::NetlistFormat::Verilog;
    if (verilog)
        WriteVerilogHeader(resolved);
    else
        WriteSpiceHeader(resolved, top);

    // The blocks are already text, so they go to the file as stored, not through WriteLine.
    for (const QByteArray& block : resolved.instanceLines.Blocks())
        m_file.write(block);

    // A cell without instances closes with a commented line, to match its commented header.
    const bool instanceLess = cell.CountInstances() == 0;
    if (verilog)
        WriteLine(instanceLess ? QStringLiteral("// endmodule") : QStringLiteral("endmodule"));
    else if (!(top && m_nFormat == model::NetlistFormat::Spice))
        WriteLine(instanceLess ? QStringLiteral("*.ENDS") : QStringLiteral(".ENDS"));
    WriteLine(QString());
}

void SubcircuitWriter::WriteLine(const QString& line) {
    WriteNetlistLine(m_file, line, 1);
}

void SubcircuitWriter::WriteSpiceHeader(const ResolvedCell& resolved, bool top) {
    const model::CCircuit& cell = *resolved.cell;
    const bool spiceTop = top && m_nFormat == model::NetlistFormat::Spice;
    if (!spiceTop) {
        WriteLine(Rule(QChar('*'), kRuleWidth));
        WriteLine(QStringLiteral("* SubCircuit: ") + cell.m_strCellName + QStringLiteral(" (") +
                  cell.m_strPathName + QChar(')'));
        WriteLine(Rule(QChar('*'), kRuleWidth));
    }

    QString header = QStringLiteral(".SUBCKT ") + cell.m_strCellName;
    for (const Port& port : PortsOf(resolved))
        header += QChar(' ') + port.name;
    // Each Property element except the one named "name" is appended as name='value'. Its value
    // goes through StripQuotes before the single quotes are added.
    for (const model::CCirvoElement* p : CellElements::OfKind(cell, model::EditMode::Property))
        if (p->m_strName != QLatin1String("name"))
            header += QChar(' ') + p->m_strName + QStringLiteral("='") +
                      InstanceText::StripQuotes(p->GetValue()) + QChar('\'');
    // Cells without instances start with "*.SUBCKT", which the second pass also treats as a
    // subcircuit header.
    if (cell.CountInstances() == 0)
        header.prepend(QChar('*'));
    if (!spiceTop)
        WriteLine(header);
}

void SubcircuitWriter::WriteVerilogHeader(const ResolvedCell& resolved) {
    const model::CCircuit& cell = *resolved.cell;
    // This prefix goes in front of the module line, the port declarations and the wires, so an
    // empty module stays a comment.
    const QString comment = cell.CountInstances() == 0 ? QStringLiteral("// ") : QString();
    const QString rule = QStringLiteral("// ") + Rule(QChar('-'), 65);
    WriteLine(rule);
    WriteLine(QStringLiteral("//  Module : ") + cell.m_strCellName + QStringLiteral(" (") +
              cell.m_strPathName + QChar(')'));
    WriteLine(rule);
    WriteLine(QStringLiteral("//"));

    const std::vector<ModulePort> ports = ModulePorts(PortsOf(resolved));
    QStringList entries;
    for (const ModulePort& port : ports)
        entries.append(QChar(' ') + EndedVerilogName(port.base));
    // Each entry begins with a space, giving for example "module inv( a, y);" before VerilogCase
    // adjusts the case.
    WriteLine(comment + QStringLiteral("module ") +
              VerilogCase(m_options, cell.m_strCellName + QChar('(') + entries.join(QChar(',')) +
                                         QStringLiteral(");")));

    // The port bases are handed to WriteVerilogWires, so a net that is already a port gets no wire
    // declaration.
    QSet<QString> portBases;
    for (const ModulePort& port : ports) {
        WriteLine(comment + QStringLiteral("  ") + port.direction + QStringLiteral("  ") +
                  VerilogCase(m_options, DeclaredPort(port) + QChar(';')));
        portBases.insert(port.base);
    }
    WriteVerilogWires(resolved, portBases, comment);
    WriteLine(QString());
}

void SubcircuitWriter::WriteVerilogWires(const ResolvedCell& resolved, const QSet<QString>& ports,
                                         const QString& comment) {
    // Each base name maps to its range text, such as "[3:0]"; later labels on the same base widen
    // the range.
    model::HashOrderMap<QString> wires;
    for (const model::CCirvoElement* e :
         CellElements::OfKind(*resolved.cell, model::EditMode::Icon)) {
        if (!IsNetLabel(*e))
            continue;
        const QString net = resolved.FirstNetName(*e);
        const QString base = VerilogBaseName(net);
        if (ports.contains(base))
            continue;
        int first = FormatBusName(net, 3).toInt();
        int second = FormatBusName(net, 4).toInt();
        // Labels of one base are merged: the first bound takes the maximum and the second the
        // minimum. If fields 3 and 4 read 3 and 2 for one label and 1 and 0 for the next, the
        // entry becomes "[3:0]". A field that is not a number counts as 0 through toInt.
        if (const QString* entry = wires.Lookup(base)) {
            first = std::max(first, FormatBusName(base + *entry, 3).toInt());
            second = std::min(second, FormatBusName(base + *entry, 4).toInt());
        }
        wires.SetAt(base, first != second ? QStringLiteral("[%1:%2]").arg(first).arg(second)
                                          : QStringLiteral("[%1]").arg(first));
    }
    // Only entries holding a range are declared, so scalar nets and single bits get no wire line.
    for (const auto& wire : wires)
        if (wire.value.contains(QChar(':')))
            WriteLine(comment + QStringLiteral("  wire ") +
                      VerilogCase(m_options, wire.value + QChar(' ') + EndedVerilogName(wire.key) +
                                                 QChar(';')));
}

} // namespace netlist
