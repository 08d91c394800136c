/*
 * Holds the keyword tables that writers index by enumeration value and readers search by word;
 * each table is built on first use and kept for the program's life, so the references returned
 * stay valid.
 */
#include "model/Keywords.h"

namespace model {

const QStringList& ModeNames() {
    static const QStringList names{"Line",     "Rect",     "Elli",   "Wire", "Text",    "Icon",
                                   "Terminal", "Property", "Select", "Move", "Netlist", "Zoom",
                                   "Modify",   "Info",     "Paste",  "Fixed"};
    return names;
}

const QStringList& ViewNames() {
    static const QStringList names{"Schema", "Symbol", "IconDraw"};
    return names;
}

const QStringList& FormatNames() {
    static const QStringList names{"spice", "cdl", "verilog", "EDIF2"};
    return names;
}

const QStringList& AnchorNames() {
    static const QStringList names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                   "CenterLeft", "CenterCenter", "CenterRight",
                                   "LowerLeft",  "LowerCenter",  "LowerRight"};
    return names;
}

const QStringList& OrientCodes() {
    // The position of each code is its index, mirror * 4 + quarter turns, so R90 is 1 and RX is 4;
    // reordering changes which codes are read and written.
    static const QStringList codes{"R0", "R90", "RXY", "R270", "RX", "R90Y", "RY", "R90X"};
    return codes;
}

int FindKeyword(const QStringList& table, QStringView word) {
    return int(table.indexOf(word));
}

} // namespace model
