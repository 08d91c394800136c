#pragma once
// Text a test expects in a netlist, folded as the netlister folds every long line, so that a
// line naming a file of the temporary folder holds whatever that folder's length.

#include "model/Keywords.h"
#include "netlist/lines/NetlistLineWriter.h"

#include <QString>
#include <QStringList>

inline QString FoldedAsWritten(const QString& text, int format) {
    QStringList lines;
    for (const QString& line : text.split(QChar('\n'))) {
        QStringList pieces = format == model::NetlistFormat::Verilog
                                 ? netlist::FoldVerilogLine(line)
                                 : netlist::FoldSpiceLine(line);
        // An empty rest after the last fold is not written.
        if (pieces.size() > 1 && pieces.last().isEmpty())
            pieces.removeLast();
        lines += pieces;
    }
    return lines.join(QChar('\n'));
}
