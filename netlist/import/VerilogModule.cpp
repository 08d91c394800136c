/*
 * Holds one parsed module and turns it into cell records. Signals are appended with a parallel
 * list of direction words at the same index, and a hash gives the first signal of each name.
 * SchematicLines walks the port signals bit by bit, stacking inputs on the left and outputs and
 * inouts on the right one pitch apart. It sizes the box to the taller column and then lists each
 * instance as a SPICE line icon beneath it. WriteSchematic treats an empty result as too many port
 * bits.
 */
#include "netlist/import/VerilogModule.h"

#include "netlist/import/ImportedCellFile.h"
#include "netlist/import/ImportedSymbolWriter.h"
#include "platform/core/Messages.h"

#include <algorithm>

namespace netlist {

namespace {

bool IsPortDirection(const QByteArray& word) {
    // Any other declaring keyword marks an internal signal, which gets no terminal and no port
    // bits.
    return word == "input" || word == "output" || word == "inout";
}

// The generated symbol's geometry, which the SPICE import draws too.
using Box = ImportedSymbolWriter;

// The schematic's title block stands at the box's left edge, this high.
constexpr int kTitleY = -100;

} // namespace

void VerilogModule::AppendSignal(const VerilogSignal& signal) {
    // The index taken before push_back is the new signal's. A later signal of the same name is
    // stored but never found by FindSignal.
    if (!m_signalsByName.contains(signal.GetName()))
        m_signalsByName.insert(signal.GetName(), m_aSignals.size());
    m_aSignals.push_back(signal);
}

const VerilogSignal* VerilogModule::FindSignal(const QByteArray& name) const {
    const auto found = m_signalsByName.constFind(name);
    // The pointer points into the vector, so a later AppendSignal that reallocates it invalidates
    // the pointer.
    return found == m_signalsByName.cend() ? nullptr : &m_aSignals[*found];
}

void VerilogModule::AppendSkipped(const QByteArray& statement) {
    // The count grows on every call, but only the first statement's text is kept.
    if (m_nSkipped++ == 0)
        m_strFirstSkipped = statement;
}

void VerilogModule::Clear() {
    m_aSignals.clear();
    m_signalsByName.clear();
    m_aDirections.clear();
    m_aInstances.clear();
    m_aPortOrder.clear();
    m_nSkipped = 0;
    m_strFirstSkipped.clear();
}

QString VerilogModule::Text(const QByteArray& bytes) const {
    return m_bUtf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

qint64 VerilogModule::CountPortBits() const {
    qint64 bits = 0;
    for (size_t i = 0; i < m_aSignals.size(); ++i)
        if (IsPortDirection(m_aDirections.value(qsizetype(i))))
            bits += m_aSignals[i].BitCount();
    return bits;
}

QStringList VerilogModule::SchematicLines() const {
    // The limit is checked before any line is built; the empty list is what WriteSchematic reads
    // as a refusal.
    if (CountPortBits() > kMaxPortBits)
        return {};
    QStringList lines;
    int inputY = 0;
    int outputY = 0;
    for (size_t i = 0; i < m_aSignals.size(); ++i) {
        const VerilogSignal& signal = m_aSignals[i];
        const QByteArray direction = m_aDirections.value(qsizetype(i));
        if (!IsPortDirection(direction))
            continue;
        const bool input = direction == "input";
        const QString kind = Text(direction);
        const int edgeX = input ? -Box::kEdgeX : Box::kEdgeX;
        const int labelX = input ? -Box::kLabelX : Box::kLabelX;
        // The reference picks the counter of this column, so the columns advance separately. With
        // inputs a and b[1:0], a stands at 0 and b's bits at kPitch and 2*kPitch, leaving inputY
        // at 3*kPitch.
        int& y = input ? inputY : outputY;
        for (qint64 k = 0; k < signal.BitCount(); ++k) {
            const QString bit = ImportedCellFile::Group(Text(signal.BitName(k)));
            const QString at = Box::Point(edgeX, y) + QStringLiteral(" R0 -name ") + bit;
            const QString label =
                Box::Point(labelX, y) + QChar(' ') + bit +
                (input ? QStringLiteral(" CenterLeft") : QStringLiteral(" CenterRight"));
            lines << QStringLiteral("Symbol Terminal ") + kind + QChar(' ') + at;
            lines << QStringLiteral("Schema Icon ") + kind + QChar(' ') + at;
            lines << QStringLiteral("Symbol Text ") + label;
            lines << QStringLiteral("Schema Text ") + label;
            y += Box::kPitch;
        }
    }
    // The box runs from kBoxTop down to the taller column's end plus kBoxBelow.
    const int h = std::max(inputY, outputY);
    const QString box = Box::Point(-Box::kEdgeX, Box::kBoxTop) + QChar(' ') +
                        Box::Point(Box::kEdgeX, h + Box::kBoxBelow);
    const QString title = QStringLiteral("Text ") + Box::Point(0, Box::kBoxTop) + QChar(' ') +
                          ImportedCellFile::Group(Text(m_strName)) + QStringLiteral(" UpperCenter");
    lines << QStringLiteral("Symbol Rect ") + box;
    lines << QStringLiteral("Schema Rect ") + box;
    lines << QStringLiteral("Symbol ") + title;
    lines << QStringLiteral("Schema ") + title;
    lines << QStringLiteral("Symbol Text ") + Box::Point(0, Box::kBoxTop) +
                 QStringLiteral(" {$name} LowerCenter");
    lines << QStringLiteral("Symbol Property ") +
                 Box::Point(Box::kPropertyX, h + Box::kPropertyBelow) + QStringLiteral(" name {}");
    lines << QStringLiteral("Schema Icon title ") + Box::Point(-Box::kEdgeX, kTitleY) +
                 QStringLiteral(" R0");

    // The gates in a column under the box, from where the property "name" stands.
    int y = h + Box::kPropertyBelow;
    for (const VerilogInstance& instance : m_aInstances) {
        // Builds "X<instance> $PINS pin=net ... <cell>", with one pin=net per connection piece in
        // the instance's order.
        QString command = QChar('X') + Text(instance.GetInstanceName()) + QStringLiteral(" $PINS ");
        for (int p = 0; p < instance.GetPinCount(); ++p)
            command +=
                Text(instance.GetPin(p)) + QChar('=') + Text(instance.GetNet(p)) + QChar(' ');
        command += Text(instance.GetCellName());
        lines << QStringLiteral("Schema Icon netlist_line_SPICE ") + Box::Point(-Box::kEdgeX, y) +
                     QStringLiteral(" R0 -name {%} -command ") + ImportedCellFile::Group(command);
        // Instances stack one pitch apart below the property line, in the order they were
        // appended.
        y += Box::kPitch;
    }
    return lines;
}

bool VerilogModule::WriteSchematic(const QString& path) const {
    const QStringList records = SchematicLines();
    // Any accepted module yields at least the box and title records, so an empty list comes only
    // from the port-bit limit.
    if (records.isEmpty()) {
        platform::messageBox(QStringLiteral("Too Many Port Bits : ") + Text(m_strName));
        return false;
    }
    // The Info stamp lines are written ahead of the records.
    return ImportedCellFile::WriteLines(path, ImportedCellFile::InfoLines() + records);
}

} // namespace netlist
