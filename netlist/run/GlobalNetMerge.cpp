/*
 * Puts the run's global nets in front of the nodes of a subcircuit header or instance line, and
 * rebuilds the line from its brace-aware words joined by single blanks.
 */
#include "netlist/run/GlobalNetMerge.h"

#include "netlist/postproc/NetlistWords.h"

#include <QStringList>

namespace netlist {

QString MergeGlobalNets(const QString& globalNets, const QString& line, bool instanceLine) {
    QStringList globals = splitBraceWords(globalNets);
    QStringList words = splitBraceWords(line);
    if (!instanceLine && words.size() < 2)
        return line;

    for (QString& global : globals) {
        for (qsizetype k = 1; k < words.size(); ++k) {
            const qsizetype equals = words[k].indexOf(QChar('='));
            if (equals < 0 || words[k].left(equals) != global)
                continue;
            // Only the first matching word counts for each global, and its value loses its first
            // and last characters. Example: with globals " vdd gnd", the instance line "X1 a b
            // vdd={n5}" becomes "X1 n5 gnd a b".
            QString value = words[k].mid(equals + 1);
            if (value.size() > 1)
                value = value.mid(1, value.size() - 2);
            if (instanceLine)
                global = value;
            words[k].clear();
            break;
        }
    }

    const qsizetype firstKept = instanceLine ? 1 : 2;
    QString result = instanceLine ? words.value(0) : words[0] + QChar(' ') + words[1];
    for (const QString& global : globals)
        result += QChar(' ') + global;
    for (qsizetype k = firstKept; k < words.size(); ++k)
        if (!words[k].isEmpty())
            result += QChar(' ') + words[k];
    return result;
}

} // namespace netlist
