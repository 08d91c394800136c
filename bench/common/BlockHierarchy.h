#pragma once

// The generated hierarchy the netlist benchmarks open as a user would: a top cell calling B
// block cells, each a column of resistors between two ports (by default 1,100 blocks of 89
// resistors, about 100,000 instances in 1,101 cells).

#include "bench/BenchSupport.h"

#include <QByteArray>
#include <QDir>
#include <QString>

namespace bench {

// The primitives the blocks use, and extra unrelated cells that only fill the folder.
inline void WriteBlockLibrary(const QString& lib, int extraCells) {
    WriteFile(lib + "r.trz", "Symbol Property {20 -20} name {}\n"
                             "Symbol Property {20 0} v {1k}\n"
                             "Symbol Terminal pin {0 -20} R0  -name {P}\n"
                             "Symbol Terminal pin {0 20} R0  -name {N}\n"
                             "Symbol Netlist {40 0} spice {R$name? $P $N $v}\n");
    for (const char* port : {"input", "output"})
        WriteFile(lib + port + ".trz", QByteArray("Symbol Property {10 -10} name {}\n"
                                                  "Symbol Terminal pin {0 0} R0  -name {$name} "
                                                  "-priority {") +
                                           port + "}\nSymbol Netlist {0 20} primitive {*port}\n");
    for (int i = 0; i < extraCells; ++i)
        WriteFile(lib + "unused" + QString::number(i) + ".trz", "Symbol Line {0 0} {10 0} \n");
}

// A column of resistors touching end to end between the ports A (top) and B (bottom).
inline QByteArray Block(int resistors) {
    QByteArray text = "Schema Icon input {0 -20} R0  -name {A}\n";
    for (int i = 0; i < resistors; ++i)
        text += "Schema Icon r {0 " + QByteArray::number(i * 40) + "} R0 \n";
    text += "Schema Icon output {0 " + QByteArray::number(resistors * 40 - 20) +
            "} R0  -name {B}\nSymbol Terminal input {-40 0} R0  -name {A}\n"
            "Symbol Terminal output {40 0} R0  -name {B}\n";
    return text;
}

// Writes lib/ and design/ under root, the top cell being design/top.trz; returns the number
// of instances.
inline long long WriteBlockHierarchy(const QString& root, int blocks, int resistors,
                                     int extraLibraryCells = 0) {
    const QString lib = root + "/lib/";
    const QString design = root + "/design/";
    QDir().mkpath(lib);
    QDir().mkpath(design);
    WriteBlockLibrary(lib, extraLibraryCells);
    const QByteArray block = Block(resistors);
    QByteArray top;
    for (int i = 0; i < blocks; ++i) {
        WriteFile(design + "blk" + QString::number(i) + ".trz", block);
        top += "Schema Icon blk" + QByteArray::number(i) + " {" + QByteArray::number(i * 80) +
               " 0} R0 \n";
    }
    WriteFile(design + "top.trz", top);
    return blocks * (resistors + 2LL + 1);
}

} // namespace bench
