// Times the Verilog import, from reading the file to the cell's records, of three generated
// files: a gate-level module as yosys writes it (attributes, named connections on lines of their
// own, escaped names), a module whose statements stand between many indented comment and blank
// lines, and one whose gate stands inside deeply nested `ifdef's. Each is compared with reading
// its lines alone, and with itself at half the size (the growth per doubling, 2 for linear
// work); the gate netlist also with yosys reading the same file, when it is installed. All
// figures are processor time measured in this run.

#include "bench/BenchSupport.h"
#include "netlist/import/VerilogNetlistReader.h"
#include "platform/core/Messages.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>

namespace {

// The import's messages (the gate netlist's "assign" is left out) would only be noise here.
class QuietMessages : public platform::MessageService {
public:
    platform::MsgAnswer show(const platform::MsgRequest& request) override {
        return platform::unattendedAnswer(request);
    }
};

QByteArray GateNetlist(int gates) {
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

// Two gates with the lines between them indented comments, every fourth one blank.
QByteArray CommentedNetlist(int lines) {
    QByteArray text = "module c(a, y);\n  input a;\n  output y;\n  inv g0 (.A(a), .Y(y));\n";
    for (int k = 0; k < lines; ++k)
        text += k % 4 == 3 ? QByteArray("    \n")
                           : "    // the gate below drives y, line " + QByteArray::number(k) + "\n";
    return text + "  inv g1 (.A(a), .Y(y));\nendmodule\n";
}

// A gate inside depth nested conditionals, each taken.
QByteArray NestedNetlist(int depth) {
    QByteArray text = "`define D\nmodule n(a, y);\n  input a;\n  output y;\n";
    for (int k = 0; k < depth; ++k)
        text += k % 2 ? "`ifndef U\n" : "`ifdef D\n";
    text += "  inv g (.A(a), .Y(y));\n";
    for (int k = 0; k < depth; ++k)
        text += "`endif\n";
    return text + "endmodule\n";
}

struct Timing {
    double import = 1e9; // ms
    double lines = 1e9;  // ms
    qsizetype records = 0;
};

// Reading the lines and importing the file, each timed once.
Timing MeasureOnce(const QString& path) {
    Timing t;
    t.lines = bench::Milliseconds([&] {
        QByteArrayList read;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        while (!file.atEnd())
            read.append(file.readLine());
    });
    t.import = bench::Milliseconds([&] {
        netlist::VerilogNetlistReader reader;
        reader.SplitStatements(path);
        reader.Parse();
        t.records = reader.GetModuleCount() > 0 ? reader.GetModule(0).SchematicLines().size() : 0;
    });
    return t;
}

// The best of runs of each file, the two files taking turns after one run of the larger
// that is not counted (it grows the heap to its size), so that neither side pays alone for a
// busy machine or a heap still growing.
std::pair<Timing, Timing> Measure(const QString& half, const QString& full, int runs) {
    MeasureOnce(full);
    Timing h, f;
    for (int run = 0; run < runs; ++run) {
        for (auto [path, best] : {std::pair{&half, &h}, std::pair{&full, &f}}) {
            const Timing t = MeasureOnce(*path);
            best->lines = std::min(best->lines, t.lines);
            best->import = std::min(best->import, t.import);
            best->records = t.records;
        }
    }
    return {h, f};
}

// The processor time, in ms, of yosys reading the file; negative when it cannot be run.
double YosysMilliseconds(const QString& path) {
    const QString yosys = QStandardPaths::findExecutable(QStringLiteral("yosys"));
    if (yosys.isEmpty())
        return -1;
    const QByteArray program = yosys.toLocal8Bit();
    const QByteArray script = "read_verilog " + path.toLocal8Bit();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(program.constData(), program.constData(), "-q", "-p", script.constData(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    auto ms = [](const timeval& t) { return 1000.0 * double(t.tv_sec) + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Times the file of size n and of size n / 2; prints the figures and returns the full timing.
// limited tells whether the import is held to twice the reading and to a growth of 2.2.
Timing Report(const char* what, QByteArray (*make)(int), int n, int runs, bool limited,
              const QTemporaryDir& dir) {
    const QString half = dir.filePath(QStringLiteral("half.v"));
    const QString full = dir.filePath(QStringLiteral("full.v"));
    bench::WriteFile(half, make(n / 2));
    bench::WriteFile(full, make(n));
    const auto [h, f] = Measure(half, full, runs);
    std::printf("%-22s n=%-7d import %8.1f ms (%lld records), reading the lines %7.1f ms, "
                "ratio %5.2f%s; n/2: %7.1f ms, growth per doubling %4.2f%s\n",
                what, n, f.import, qlonglong(f.records), f.lines,
                f.lines > 0 ? f.import / f.lines : 0.0, limited ? " (limit 2)" : "", h.import,
                h.import > 0 ? f.import / h.import : 0.0, limited ? " (limit 2.2)" : "");
    return f;
}

} // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::max(2, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    QuietMessages quiet;
    platform::ScopedMessageService scoped(quiet);
    Report("comment lines", CommentedNetlist, n, 11, true, dir);
    Report("nested `ifdef", NestedNetlist, n, 11, true, dir);
    const Timing gates = Report("gates", GateNetlist, n, 3, false, dir);
    const double byYosys = YosysMilliseconds(dir.filePath(QStringLiteral("full.v")));
    if (byYosys > 0)
        std::printf("yosys read_verilog of the %d gates %.1f ms, ratio of the import to it %.3f "
                    "(limit 0.125)\n",
                    n, byYosys, gates.import / byYosys);
    return 0;
}
