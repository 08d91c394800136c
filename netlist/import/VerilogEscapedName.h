#pragma once

#include <QByteArray>

namespace netlist {

// Escaped identifiers ("\" up to white space, VerilogWhiteSpace) as the Verilog import reads them.
//
// The cell holds a bit of an escaped bus, "\d [0]", as "\d[0]". An escaped identifier that ends
// in "]" itself, such as the scalar ports "\d[0] " that yosys's splitnets writes, is held with
// one more "\" closing it, "\d[0]\", so that it stays one scalar name through the cell and the
// Verilog netlists written from it; so is one that ends in "\", and so is every one within a
// brace group, where the "," or "}" after it would otherwise be taken into it: "{\x,y\,c}".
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
    // The spelling of a name as an item of a brace group: a whole escaped identifier as Verilog
    // writes it, with the blank that ends it ("\d[0] "); any other name, a bit of an escaped
    // bus ("\d[0]") too, unchanged.
    static QByteArray InGroup(const QByteArray& name);
    // The cell's spelling of a net read as Verilog writes it: in a brace group, the blank that
    // ends each escaped identifier becomes the closing "\" ("{\s[1] ,b}" is "{\s[1]\,b}"); any
    // other net unchanged.
    static QByteArray ClosedInGroups(const QByteArray& net);
};

} // namespace netlist
