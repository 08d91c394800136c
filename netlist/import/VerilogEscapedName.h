#pragma once

#include <QByteArray>

namespace netlist {

// Escaped identifiers ("\" up to white space, VerilogWhiteSpace) as the Verilog import reads them.
//
// The cell holds a bit of an escaped bus, "\d [0]", as "\d[0]". An escaped identifier that ends
// in "]" itself, such as the scalar ports "\d[0] " that yosys's splitnets writes, is held with
// one more "\" closing it, "\d[0]\", so that it stays one scalar name through the cell and the
// Verilog netlists written from it; so is one that ends in "\".
struct VerilogEscapedName {
    // The position after the escaped identifier that starts with "\" at pos.
    static qsizetype EndOf(const QByteArray& text, qsizetype pos);
    // The plain identifier that an escaped one spells, as Verilog reads it ("\n1" is n1); any
    // other name, a keyword too ("\input"), unchanged.
    static QByteArrayView Plain(QByteArrayView name);
    // The cell's spelling of a whole escaped identifier; any other name unchanged.
    static QByteArray Closed(const QByteArray& name);
    // The identifier itself, without the closing "\" of Closed.
    static QByteArray Opened(const QByteArray& name);
};

} // namespace netlist
