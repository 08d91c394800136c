/*
 * Expands the instance line of an arrayed instance into one netlist line per element. The first
 * word of arrayLine gives the array width. For each element, ExpandArrayBit pairs every later word
 * of arrayLine with the word at the same place in connectionLine, then either passes the net whole
 * or cuts out that element's slice of it, and reports width errors in message boxes.
 * ExpandArrayEntry runs the elements from the highest down and falls back to the unexpanded
 * connection line when anything fails.
 */
#include "netlist/lines/ArrayExpansion.h"

#include "model/CCircuit.h"
#include "model/CWordList.h"
#include "netlist/lines/BusNames.h"
#include "platform/core/Messages.h"

namespace netlist {

namespace {

void ReportConnectionError(const QString& terminal, const QString& arrayLine,
                           const QString& connectionLine) {
    platform::messageBox(
        QStringLiteral("素子のアレイ展開、バスとの接続でエラーが発生しました。\n") + terminal +
        QStringLiteral("in : \n") + arrayLine + QChar('\n') + connectionLine);
}

void ReportWidthMismatch(const model::CCircuit& cell, const QString& terminal, const QString& net,
                         const QString& arrayLine, const QString& connectionLine) {
    platform::messageBox(QStringLiteral("回路図： ") + cell.m_strCellName +
                         QStringLiteral("\n\n下記の素子の、アレイ展開またはバスの接続部で、\n"
                                        "ビット数不適合エラーが発生しました。\n\nノード名：  ") +
                         terminal + QStringLiteral("  ->  ") + net +
                         QStringLiteral("\n\nネットリスト行：\n") + arrayLine +
                         QStringLiteral("\n-> ") + connectionLine);
}

// The bus width of the first word; 1 for a line without words, whose first word is empty.
int FirstWordBusWidth(const model::LineWords& words) {
    return BusWidth(words.Word(0));
}

// One bit of an array entry arrayWidth bits wide, from lines already split into words.
QString ExpandArrayBit(const model::CCircuit& cell, QStringView arrayLine,
                       QStringView connectionLine, const model::LineWords& terminals,
                       const model::LineWords& nets, qint64 arrayWidth, int index) {
    // The instance word becomes the one element that index names, counted up from its right bound:
    // "X[3:0]" at index 2 gives "X[2]", and a scalar word is kept as it is.
    QString result = BusSlice(terminals.Word(0), index, 0);
    result.reserve(connectionLine.size() + 16);
    for (qsizetype i = 1; i < terminals.Count(); ++i) {
        const QStringView terminal = terminals.Word(i);
        QStringView net = nets.Word(i);
        QStringView prefix;
        QStringView suffix;
        // A bracket that opens a concatenation is set aside with its blank, so the net inside it
        // is read as a bus name; a net ending in "]]" likewise has its last bracket moved into the
        // suffix.
        if (net.startsWith(QChar('['))) {
            net = net.sliced(1);
            prefix = u"[ ";
        }
        if (net.size() >= 2 && net.endsWith(u"]]")) {
            net.chop(1);
            suffix = u" ]";
        }
        const qint64 terminalWidth = BusWidth(terminal);
        const qint64 netWidth = BusWidth(net);
        // BusWidth gives -1 for a malformed range and never 0, so this test catches exactly the
        // malformed words.
        if (terminalWidth <= 0 || netWidth <= 0) {
            // A part-built line would drop the rest of the instance's connections.
            ReportConnectionError(terminal.toString(), arrayLine.toString(),
                                  connectionLine.toString());
            return QString();
        }
        result += QChar(' ');
        result += prefix;
        if (netWidth == terminalWidth) {
            result += net;
        } else if (netWidth == terminalWidth * arrayWidth) {
            result += BusSlice(net, int(terminalWidth * index), int(terminalWidth - 1));
        } else {
            ReportWidthMismatch(cell, terminal.toString(), net.toString(), arrayLine.toString(),
                                connectionLine.toString());
            return QString();
        }
        result += suffix;
    }
    return result;
}

} // namespace

QString ExpandArrayLine(const model::CCircuit& cell, QStringView arrayLine,
                        QStringView connectionLine, int index) {
    const model::LineWords terminals(arrayLine, model::CWordList::Braces::Keep);
    return ExpandArrayBit(cell, arrayLine, connectionLine, terminals,
                          model::LineWords(connectionLine, model::CWordList::Braces::Keep),
                          FirstWordBusWidth(terminals), index);
}

QStringList ExpandArrayEntry(const model::CCircuit& cell, QStringView arrayLine,
                             QStringView connectionLine, ShownBusRanges* shown) {
    const model::LineWords terminals(arrayLine, model::CWordList::Braces::Keep);
    const int width = FirstWordBusWidth(terminals);
    if (width < 1) {
        ReportMalformedBus(terminals.Word(0).toString(), shown);
        return {connectionLine.toString()};
    }
    const model::LineWords nets(connectionLine, model::CWordList::Braces::Keep);
    QStringList lines;
    for (int bit = width - 1; bit >= 0; --bit) {
        const QString text =
            ExpandArrayBit(cell, arrayLine, connectionLine, terminals, nets, width, bit);
        // No check in ExpandArrayBit depends on the index, so a failure comes at the first element
        // tried, and the list then holds just the connection line, after a single message.
        if (text.isEmpty()) {
            lines.append(connectionLine.toString());
            break;
        }
        lines.append(text);
    }
    return lines;
}

} // namespace netlist
