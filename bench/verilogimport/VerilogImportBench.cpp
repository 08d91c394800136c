// Times the Verilog import of one generated gate-level module as yosys writes it (attributes,
// named connections on lines of their own, escaped names) from reading the file to the cell's
// records. References measured in the same run: reading the file's lines alone, and yosys
// reading the same file when it is installed.

#include "netlist/import/VerilogNetlistReader.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

double Seconds(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

QByteArray Netlist(int gates) {
    QByteArray text = "(* top = 1 *)\nmodule big(clk, a, y);\n  input clk;\n  input [63:0] a;\n"
                      "  output [63:0] y;\n";
    text += "  wire [" + QByteArray::number(gates) + ":0] n;\n";
    for (int g = 0; g < gates; ++g) {
        const QByteArray i = QByteArray::number(g);
        const QByteArray in = g < 64 ? "a[" + i + "]" : "n[" + QByteArray::number(g - 64) + "]";
        text += "  (* src = \"big.v:" + i + ".3-" + i + ".40\" *)\n";
        if (g % 3 == 0)
            text += "  sky130_fd_sc_hd__nand2_1 _" + i + "_ (\n    .A(" + in +
                    "),\n    .B(\\x.q [" + QByteArray::number(g % 8) + "]),\n    .Y(n[" + i +
                    "])\n  );\n";
        else
            text += "  sky130_fd_sc_hd__dfxtp_1 \\u.r[" + i + "] (\n    .CLK(clk),\n    .D(" + in +
                    "),\n    .Q(n[" + i + "])\n  );\n";
    }
    text += "  assign y = n[63:0];\nendmodule\n";
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const int gates = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.v"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Netlist(gates)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    // The best of three alternating runs, so that neither side pays alone for a busy machine.
    double import = 1e9, lines = 1e9;
    qsizetype records = 0;
    for (int run = 0; run < 3; ++run) {
        lines = std::min(lines, Seconds([&] {
                             QByteArrayList read;
                             QFile file(path);
                             file.open(QIODevice::ReadOnly);
                             while (!file.atEnd())
                                 read.append(file.readLine());
                         }));
        import = std::min(import, Seconds([&] {
                              netlist::VerilogNetlistReader reader;
        reader.SplitStatements(path);
        reader.Parse();
        records = reader.GetModule(0).SchematicLines().size();
    }));
}
std::printf("%d gates (%lld records): import %.3f s, reading the lines %.3f s, ratio %.2f\n", gates,
            qlonglong(records), import, lines, lines > 0 ? import / lines : 0.0);

const QString yosys = QStandardPaths::findExecutable(QStringLiteral("yosys"));
if (yosys.isEmpty())
    return 0;
QProcess process;
const double byYosys = Seconds([&] {
    process.start(yosys, {QStringLiteral("-q"), QStringLiteral("-p"),
                          QStringLiteral("read_verilog ") + path});
    process.waitForFinished(-1);
});
if (process.exitCode() == 0)
    std::printf("yosys read_verilog %.3f s, ratio of the import to it %.2f\n", byYosys,
                import / byYosys);
return 0;
}
