#include "netlist/import/VerilogModule.h"

#include "netlist/import/ImportedCellFile.h"
#include "platform/core/Messages.h"

#include <algorithm>
#include <cstdlib>

namespace netlist {

namespace {

bool IsPortDirection(const QByteArray& word) {
    return word == "input" || word == "output" || word == "inout";
}

QString PointText(int x, int y) {
    return QStringLiteral("{%1 %2}").arg(x).arg(y);
}

} // namespace

void VerilogModule::AppendSkipped(const QByteArray& statement) {
    if (m_nSkipped++ == 0)
        m_strFirstSkipped = statement;
}

void VerilogModule::Clear() {
    m_aSignals.clear();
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
    for (size_t i = 0; i < m_aSignals.size(); ++i) {
        const VerilogSignal& s = m_aSignals[i];
        if (IsPortDirection(m_aDirections.value(qsizetype(i))))
            bits += std::abs(qint64(s.GetLeftBound()) - s.GetRightBound()) + 1;
    }
    return bits;
}

QStringList VerilogModule::SchematicLines() const {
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
        // Bit for bit from the left bound to the right one, [0:3] as well as [3:0].
        const int left = signal.GetLeftBound();
        const int step = left <= signal.GetRightBound() ? 1 : -1;
        for (qint64 j = left; j != qint64(signal.GetRightBound()) + step; j += step) {
            int& y = input ? inputY : outputY;
            const QString bit = ImportedCellFile::Group(Text(signal.GetBitName(int(j))));
            const QString at =
                PointText(input ? -160 : 160, y) + QStringLiteral(" R0 -name ") + bit;
            const QString label =
                PointText(input ? -150 : 150, y) + QChar(' ') + bit +
                (input ? QStringLiteral(" CenterLeft") : QStringLiteral(" CenterRight"));
            lines << QStringLiteral("Symbol Terminal ") + kind + QChar(' ') + at;
            lines << QStringLiteral("Schema Icon ") + kind + QChar(' ') + at;
            lines << QStringLiteral("Symbol Text ") + label;
            lines << QStringLiteral("Schema Text ") + label;
            y += 20;
        }
    }
    const int h = std::max(inputY, outputY);
    const QString box = PointText(-160, -30) + QChar(' ') + PointText(160, h + 10);
    const QString title = QStringLiteral("Text {0 -30} ") +
                          ImportedCellFile::Group(Text(m_strName)) + QStringLiteral(" UpperCenter");
    lines << QStringLiteral("Symbol Rect ") + box;
    lines << QStringLiteral("Schema Rect ") + box;
    lines << QStringLiteral("Symbol ") + title;
    lines << QStringLiteral("Schema ") + title;
    lines << QStringLiteral("Symbol Text {0 -30} {$name} LowerCenter");
    lines << QStringLiteral("Symbol Property ") + PointText(-100, h + 60) +
                 QStringLiteral(" name {}");
    lines << QStringLiteral("Schema Icon title {-160 -100} R0");

    int y = h + 60;
    for (const VerilogInstance& instance : m_aInstances) {
        QString command = QChar('X') + Text(instance.GetInstanceName()) + QStringLiteral(" $PINS ");
        for (int p = 0; p < instance.GetPinCount(); ++p)
            command +=
                Text(instance.GetPin(p)) + QChar('=') + Text(instance.GetNet(p)) + QChar(' ');
        command += Text(instance.GetCellName());
        lines << QStringLiteral("Schema Icon netlist_line_SPICE ") + PointText(-160, y) +
                     QStringLiteral(" R0 -name {%} -command ") + ImportedCellFile::Group(command);
        y += 20;
    }
    return lines;
}

bool VerilogModule::WriteSchematic(const QString& path) const {
    const QStringList records = SchematicLines();
    if (records.isEmpty()) {
        platform::messageBox(QStringLiteral("Too Many Port Bits : ") + Text(m_strName));
        return false;
    }
    return ImportedCellFile::WriteLines(path, ImportedCellFile::InfoLines() + records);
}

} // namespace netlist
