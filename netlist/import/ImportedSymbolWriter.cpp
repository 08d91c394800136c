#include "netlist/import/ImportedSymbolWriter.h"

#include "netlist/import/ImportedCellFile.h"
#include "netlist/import/SpiceSubcktImport.h"
#include "platform/core/DeviceBytes.h"
#include "platform/core/Messages.h"

#include <QFile>

#include <algorithm>

namespace netlist {

namespace {

QString Point(int x, int y) {
    return QStringLiteral("{%1 %2}").arg(x).arg(y);
}

QString KindWord(int kind) {
    switch (kind) {
    case TerminalKind::Output:
        return QStringLiteral("output");
    case TerminalKind::Inout:
        return QStringLiteral("inout");
    default:
        return QStringLiteral("input");
    }
}

} // namespace

QStringList ImportedSymbolWriter::GeneratedSymbol(const SpiceSubcktImport& table) {
    QStringList lines;
    int leftY = 0;
    int rightY = 0;
    const QList<int> rows = table.RowsInBuildOrder();
    for (int r : rows) {
        const int kind = table.m_aTermKinds[r];
        if (kind == TerminalKind::Global)
            continue;
        const bool left = kind == TerminalKind::Input;
        int& y = left ? leftY : rightY;
        const QString name = ImportedCellFile::Group(table.m_aTermNames[r]);
        lines << QStringLiteral("Symbol Terminal ") + KindWord(kind) + QChar(' ') +
                     Point(left ? -kEdgeX : kEdgeX, y) + QStringLiteral(" R0 -name ") + name;
        lines << QStringLiteral("Symbol Text ") + Point(left ? -kLabelX : kLabelX, y) + QChar(' ') +
                     name + (left ? QStringLiteral(" CenterLeft") : QStringLiteral(" CenterRight"));
        y += kPitch;
    }
    const int h = std::max(leftY, rightY);
    lines << QStringLiteral("Symbol Rect ") + Point(-kEdgeX, -30) + QChar(' ') +
                 Point(kEdgeX, h + 10);
    lines << QStringLiteral("Symbol Text {0 -30} ") +
                 ImportedCellFile::Group(table.GetSubcktName(table.m_nSubckt)) +
                 QStringLiteral(" UpperCenter");
    lines << QStringLiteral("Symbol Text {0 -30} {$name} LowerCenter");
    lines << QStringLiteral("Symbol Property ") + Point(-100, h + 60) + QStringLiteral(" name {}");
    int y = h + 60;
    QString netList;
    for (int r : rows) {
        if (table.m_aTermKinds[r] != TerminalKind::Global)
            continue;
        y += kPitch;
        const QString& net = table.m_aTermNames[r];
        // A property named like the net, whose default is the net.
        lines << QStringLiteral("Symbol Property ") + Point(-100, y) + QChar(' ') +
                     ImportedCellFile::Word(net) + QChar(' ') + ImportedCellFile::Group(net);
        if (!netList.isEmpty())
            netList += QChar(',');
        netList += QChar('$') + net;
    }
    lines << QStringLiteral("Symbol Text {0 %1} ").arg(h + 10) + ImportedCellFile::Group(netList) +
                 QStringLiteral(" UpperCenter");
    return lines;
}

bool ImportedSymbolWriter::CitedSymbol(const SpiceSubcktImport& table, QStringList& lines) {
    if (table.m_strCitedPath.isEmpty()) {
        platform::messageBox(QStringLiteral("シンボルを引用するTRZファイルを指定してください"));
        return false;
    }
    QFile file(table.m_strCitedPath);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::messageBox(QStringLiteral("Unable To Read :") + table.m_strCitedPath);
        return false;
    }
    platform::DeviceLines reader(file, platform::TextLineReader::ByteOrderMark::Skip,
                                 platform::TextLineReader::FinalCarriageReturn::Drop);
    QStringList terminals;
    std::string_view raw;
    while (reader.next(raw)) {
        const QString line = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
        if (!line.startsWith(QStringLiteral("Symbol")))
            continue;
        if (line.startsWith(QStringLiteral("Symbol Terminal")))
            terminals.append(line);
        else
            lines.append(line);
    }
    for (int r : table.RowsInBuildOrder()) {
        const auto match = std::find_if(terminals.begin(), terminals.end(), [&](const QString& t) {
            return GetTerminalLineName(t) == table.m_aTermNames[r];
        });
        if (match != terminals.end())
            lines.append(*match);
    }
    return true;
}

QString ImportedSymbolWriter::GetTerminalLineName(const QString& line) {
    const QString key = QStringLiteral("-name ");
    const qsizetype at = line.indexOf(key);
    if (at < 0)
        return QString();
    QString name = line.mid(at + key.size());
    name.remove(QChar('{'));
    name.remove(QChar('}'));
    return name;
}

} // namespace netlist
