/*
 * Builds an imported cell's symbol records as text lines. GeneratedSymbol lays out a box from the
 * terminal kinds and puts global nets in as properties. CitedSymbol copies the symbol lines of an
 * existing cell file and reorders its terminal records to follow the imported terminals. It
 * matches them by the name GetTerminalLineName extracts.
 */
#include "netlist/import/ImportedSymbolWriter.h"

#include "netlist/import/ImportedCellFile.h"
#include "platform/core/DeviceBytes.h"
#include "platform/core/Messages.h"

#include <QFile>

#include <algorithm>

namespace netlist {

namespace {

// Global and any unlisted kind fall through to "input"; GeneratedSymbol never passes Global.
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

QString ImportedSymbolWriter::Point(int x, int y) {
    return QStringLiteral("{%1 %2}").arg(x).arg(y);
}

QStringList ImportedSymbolWriter::GeneratedSymbol(const QString& subcktName,
                                                  const QList<ImportedTerminal>& terminals) {
    QStringList lines;
    // Each side keeps its own row counter, both starting at y = 0 and advancing kPitch per
    // terminal.
    int leftY = 0;
    int rightY = 0;
    for (const ImportedTerminal& terminal : terminals) {
        const int kind = terminal.kind;
        if (kind == TerminalKind::Global)
            continue;
        const bool left = kind == TerminalKind::Input;
        // For example, A (input), B (output) and C (input) place A at left y 0, B at right y 0 and
        // C at left y 20. leftY ends at 40 and rightY at 20.
        int& y = left ? leftY : rightY;
        const QString name = ImportedCellFile::Group(terminal.name);
        lines << QStringLiteral("Symbol Terminal ") + KindWord(kind) + QChar(' ') +
                     Point(left ? -kEdgeX : kEdgeX, y) + QStringLiteral(" R0 -name ") + name;
        lines << QStringLiteral("Symbol Text ") + Point(left ? -kLabelX : kLabelX, y) + QChar(' ') +
                     name + (left ? QStringLiteral(" CenterLeft") : QStringLiteral(" CenterRight"));
        y += kPitch;
    }
    // h is the y just past the longer column. In the example h = 40, so the box runs from {-160
    // -30} to {160 50} and "name" sits at {-100 100}.
    const int h = std::max(leftY, rightY);
    lines << QStringLiteral("Symbol Rect ") + Point(-kEdgeX, kBoxTop) + QChar(' ') +
                 Point(kEdgeX, h + kBoxBelow);
    lines << QStringLiteral("Symbol Text ") + Point(0, kBoxTop) + QChar(' ') +
                 ImportedCellFile::Group(subcktName) + QStringLiteral(" UpperCenter");
    lines << QStringLiteral("Symbol Text ") + Point(0, kBoxTop) +
                 QStringLiteral(" {$name} LowerCenter");
    lines << QStringLiteral("Symbol Property ") + Point(kPropertyX, h + kPropertyBelow) +
                 QStringLiteral(" name {}");
    // Global-net properties continue kPitch apart below "name", the first at h + 80.
    int y = h + kPropertyBelow;
    QString netList;
    for (const ImportedTerminal& terminal : terminals) {
        if (terminal.kind != TerminalKind::Global)
            continue;
        y += kPitch;
        const QString& net = terminal.name;
        // A property named like the net, whose default is the net.
        lines << QStringLiteral("Symbol Property ") + Point(kPropertyX, y) + QChar(' ') +
                     ImportedCellFile::Word(net) + QChar(' ') + ImportedCellFile::Group(net);
        if (!netList.isEmpty())
            netList += QChar(',');
        // For example, globals VDD then GND give "$VDD,$GND". With no globals, the last text
        // record is still written with an empty value.
        netList += QChar('$') + net;
    }
    lines << QStringLiteral("Symbol Text ") + Point(0, h + kBoxBelow) + QChar(' ') +
                 ImportedCellFile::Group(netList) + QStringLiteral(" UpperCenter");
    return lines;
}

bool ImportedSymbolWriter::CitedSymbol(const QString& citedPath,
                                       const QList<ImportedTerminal>& terminals,
                                       QStringList& lines) {
    // An empty path is reported before any file is touched.
    if (citedPath.isEmpty()) {
        platform::messageBox(QStringLiteral("シンボルを引用するTRZファイルを指定してください"));
        return false;
    }
    QFile file(citedPath);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::messageBox(QStringLiteral("Unable To Read :") + citedPath);
        return false;
    }
    // The byte-order mark is skipped and a final carriage return dropped, so lines from CRLF files
    // compare the same as LF ones.
    platform::DeviceLines reader(file, platform::TextLineReader::ByteOrderMark::Skip,
                                 platform::TextLineReader::FinalCarriageReturn::Drop);
    QStringList records;
    std::string_view raw;
    while (reader.next(raw)) {
        const QString line = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
        // Non-"Symbol" lines are ignored. Other symbol records go to lines in file order, while
        // terminal records are held back for reordering.
        if (!line.startsWith(QStringLiteral("Symbol")))
            continue;
        if (line.startsWith(QStringLiteral("Symbol Terminal")))
            records.append(line);
        else
            lines.append(line);
    }
    // Terminal records are appended after all other symbol lines, one per imported terminal in its
    // order. A terminal with no matching record gets none, cited terminals that match no imported
    // name are left out, and with duplicate names only the first record is used.
    for (const ImportedTerminal& terminal : terminals) {
        const auto match = std::find_if(records.begin(), records.end(), [&](const QString& t) {
            return GetTerminalLineName(t) == terminal.name;
        });
        if (match != records.end())
            lines.append(*match);
    }
    return true;
}

QString ImportedSymbolWriter::GetTerminalLineName(const QString& line) {
    const QString key = QStringLiteral("-name ");
    const qsizetype at = line.indexOf(key);
    if (at < 0)
        return QString();
    // The name runs from after "-name " to the end of the line, and every brace in it is removed,
    // so "-name {A}" gives "A".
    QString name = line.mid(at + key.size());
    name.remove(QChar('{'));
    name.remove(QChar('}'));
    return name;
}

} // namespace netlist
