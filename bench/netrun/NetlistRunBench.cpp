// Times SPICE and Verilog netlist runs over a generated hierarchy: a top cell calling every
// block cell once, each block a chain of resistor instances between its two ports.

#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/CellLoader.h"
#include "model/CellSearch.h"
#include "model/Keywords.h"
#include "netlist/run/NetlistLog.h"
#include "netlist/run/NetlistRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

void WriteLibrary(const QString& dir) {
    WriteFile(dir + "pin.trz",
              "Symbol Property {0 10} name {}\nSymbol Property {0 20} priority {}\n");
    for (const char* port : {"input", "output"})
        WriteFile(dir + port + ".trz",
                  QByteArray("Symbol Property {10 -10} name {}\n"
                             "Symbol Terminal pin {0 0} R0  -name {$name} -priority {") +
                      port + "}\nSymbol Netlist {0 20} primitive {*port}\n");
    WriteFile(dir + "res.trz", "Symbol Property {20 -20} name {}\n"
                               "Symbol Property {20 0} r {1k}\n"
                               "Symbol Terminal pin {0 -20} R0  -name {A}\n"
                               "Symbol Terminal pin {0 20} R0  -name {B}\n"
                               "Symbol Netlist {40 0} spice {R$name? $A $B $r}\n"
                               "Symbol Netlist {40 10} verilog {tran R$name? ($A, $B);}\n");
}

// A block of count resistors in chains of 50, the chains joined at their ends by wires.
QByteArray Block(int count) {
    QByteArray text = "Schema Icon input {0 -20} R0  -name {A}\n";
    const int chain = 50;
    int lastX = 0;
    int lastY = 0;
    for (int i = 0; i < count; ++i) {
        const int x = (i / chain) * 100;
        const int y = (i % chain) * 40;
        if (i > 0 && i % chain == 0)
            text += "Schema Wire {" + QByteArray::number(lastX) + " " +
                    QByteArray::number(lastY + 20) + "} {" + QByteArray::number(x) + " -20} \n";
        text +=
            "Schema Icon res {" + QByteArray::number(x) + " " + QByteArray::number(y) + "} R0 \n";
        lastX = x;
        lastY = y;
    }
    text += "Schema Icon output {" + QByteArray::number(lastX) + " " +
            QByteArray::number(lastY + 20) + "} R0  -name {B}\n";
    text += "Symbol Property {0 -30} name {}\n"
            "Symbol Terminal input {-40 0} R0  -name {A}\n"
            "Symbol Terminal output {40 0} R0  -name {B}\n";
    return text;
}

QByteArray Top(int cells) {
    QByteArray text;
    for (int i = 0; i < cells; ++i)
        text += "Schema Icon blk" + QByteArray::number(i) + " {" + QByteArray::number(i * 80) +
                " 0} R0 \n";
    return text;
}

double TimeRun(CCircuit& top, int format, const QString& name) {
    netlist::NetlistLog log;
    netlist::NetlistRun run(top, format, name, log);
    const auto start = std::chrono::steady_clock::now();
    const int result = run.MakeNetlist();
    const auto end = std::chrono::steady_clock::now();
    if (!result) {
        std::fprintf(stderr, "run failed\n");
        std::exit(1);
    }
    return std::chrono::duration<double>(end - start).count();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int cells = argc > 1 ? std::atoi(argv[1]) : 300;
    const int perCell = argc > 2 ? std::atoi(argv[2]) : 333;

    QTemporaryDir root;
    const QString lib = root.filePath("lib/");
    const QString design = root.filePath("design/");
    QDir().mkpath(lib);
    QDir().mkpath(design);
    WriteLibrary(lib);
    const QByteArray block = Block(perCell);
    for (int i = 0; i < cells; ++i)
        WriteFile(design + "blk" + QString::number(i) + ".trz", block);
    WriteFile(design + "top.trz", Top(cells));

    ScopedAppContext context;
    context.context().libPathSets.Append(LibPathSet("lib", {lib}));
    CCircuit caller;
    CellSearch::SetPathName(caller, design + "_caller.trz");
    CCircuit* top = CellLoader::LoadCellTree(caller, "top", 1);
    top->NormalizeWires(false);

    std::printf("%d cells, %d instances\n", cells + 1, cells * (perCell + 2) + cells);
    const double spice = TimeRun(*top, NetlistFormat::Spice, "top.sp");
    std::printf("SPICE run:   %.3f s (%lld bytes)\n", spice,
                static_cast<long long>(QFileInfo(design + "top.sp").size()));
    const double verilog = TimeRun(*top, NetlistFormat::Verilog, "top.v");
    std::printf("Verilog run: %.3f s (%lld bytes)\n", verilog,
                static_cast<long long>(QFileInfo(design + "top.v").size()));
    return 0;
}
