#include "netlist/lines/ArrayExpansion.h"

#include "model/CCircuit.h"
#include "model/CWordList.h"
#include "netlist/lines/BusNames.h"
#include "platform/Messages.h"

namespace {

model::CWordList SplitLine(const QString& line) {
    model::CWordList words;
    words.SetText(line);
    words.SplitWords();
    return words;
}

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

// The bus width of the first word, as FirstTokenBusWidth gives it.
int FirstWordBusWidth(const model::CWordList& words) {
    return words.GetCount() == 0 ? 1 : BusWidth(words.GetWord(0));
}

// One bit of an array entry, from lines already split into words.
QString ExpandArrayBit(const model::CCircuit& cell, const QString& arrayLine,
                       const QString& connectionLine, const model::CWordList& terminals,
                       const model::CWordList& nets, int index) {
    const qint64 arrayWidth = FirstWordBusWidth(terminals);

    QString result = BusSlice(terminals.GetWord(0), index, 0);
    for (int i = 1; i < terminals.GetCount(); ++i) {
        const QString terminal = terminals.GetWord(i);
        QString net = nets.GetWord(i);
        QString prefix;
        QString suffix;
        if (net.startsWith(QChar('['))) {
            net.remove(0, 1);
            prefix = QStringLiteral("[ ");
        }
        if (net.size() >= 2 && net.endsWith(QStringLiteral("]]"))) {
            net.chop(1);
            suffix = QStringLiteral(" ]");
        }
        const qint64 terminalWidth = BusWidth(terminal);
        const qint64 netWidth = BusWidth(net);
        if (terminalWidth <= 0 || netWidth <= 0) {
            // A part-built line would drop the rest of the instance's connections.
            ReportConnectionError(terminal, arrayLine, connectionLine);
            return QString();
        }
        if (netWidth == terminalWidth) {
            result += QChar(' ') + prefix + net + suffix;
        } else if (netWidth == terminalWidth * arrayWidth) {
            result += QChar(' ') + prefix +
                      BusSlice(net, int(terminalWidth * index), int(terminalWidth - 1)) + suffix;
        } else {
            ReportWidthMismatch(cell, terminal, net, arrayLine, connectionLine);
            return QString();
        }
    }
    return result;
}

} // namespace

QString ExpandArrayLine(const model::CCircuit& cell, const QString& arrayLine,
                        const QString& connectionLine, int index) {
    return ExpandArrayBit(cell, arrayLine, connectionLine, SplitLine(arrayLine),
                          SplitLine(connectionLine), index);
}

QStringList ExpandArrayEntry(const model::CCircuit& cell, const QString& arrayLine,
                             const QString& connectionLine) {
    const model::CWordList terminals = SplitLine(arrayLine);
    const int width = FirstWordBusWidth(terminals);
    if (width < 1) {
        ReportMalformedBus(terminals.GetWord(0));
        return {connectionLine};
    }
    const model::CWordList nets = SplitLine(connectionLine);
    QStringList lines;
    for (int bit = width - 1; bit >= 0; --bit) {
        const QString text = ExpandArrayBit(cell, arrayLine, connectionLine, terminals, nets, bit);
        if (text.isEmpty()) {
            lines.append(connectionLine);
            break;
        }
        lines.append(text);
    }
    return lines;
}
