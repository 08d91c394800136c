// Times SPICE and Verilog netlist runs of two generated designs of N resistor instances:
//  - flat: one cell holding all N instances in columns of 50, each joined to the next by a wire;
//  - three levels: a top cell calling 10 middle cells, each calling 10 leaf cells of N/100
//    instances each (every cell distinct, so every instance line is written).
// Each run happens in a child process, which opens the top cell as the editor does (read,
// bind the cells it places, clean up the wires) and then makes the netlist, so that the peak
// resident memory printed is that of one run, taken before the reference reads its files.
// The reference, measured in the same child, is the time to read the design's cell files and
// to copy the netlist once through a file: the cost of the bytes alone.
//
// Every case runs at N and at 2N instances, and the ratio of the two peaks is printed.
// usage: netlist_run_bench [instances] [repeats] [case number 1-4, for profiling one]
// (NETLIST_BENCH_KEEP=1 keeps the folder)

#include "bench/common/ChildProcess.h"
#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/CellLoader.h"
#include "model/CellSearch.h"
#include "model/Keywords.h"
#include "netlist/run/NetlistLog.h"
#include "netlist/run/NetlistRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kChain = 50;
constexpr int kFanOut = 10;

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

QByteArray Number(int n) {
    return QByteArray::number(n);
}

QByteArray PortsAndSymbol() {
    return "Symbol Property {0 -30} name {}\n"
           "Symbol Terminal input {-40 0} R0  -name {A}\n"
           "Symbol Terminal output {40 0} R0  -name {B}\n";
}

QByteArray Wire(int x1, int y1, int x2, int y2) {
    return "Schema Wire {" + Number(x1) + " " + Number(y1) + "} {" + Number(x2) + " " + Number(y2) +
           "} \n";
}

// count resistors in columns of kChain from port A to port B, each joined to the next by a
// short wire; a column's last resistor is routed to the next column's first around the
// column, so that no wire runs across a terminal it does not belong to.
QByteArray ResistorCell(int count) {
    QByteArray text = "Schema Icon input {0 -20} R0  -name {A}\n";
    int x = 0;
    int y = 0;
    for (int i = 0; i < count; ++i) {
        x = (i / kChain) * 100;
        y = (i % kChain) * 60;
        if (i > 0 && i % kChain == 0) {
            const int bottom = (kChain - 1) * 60 + 20;
            text += Wire(x - 100, bottom, x - 50, bottom) + Wire(x - 50, bottom, x - 50, -60) +
                    Wire(x - 50, -60, x, -60) + Wire(x, -60, x, -20);
        } else if (i > 0) {
            text += Wire(x, y - 40, x, y - 20);
        }
        text += "Schema Icon res {" + Number(x) + " " + Number(y) + "} R0 \n";
    }
    text += "Schema Icon output {" + Number(x) + " " + Number(y + 20) + "} R0  -name {B}\n";
    return text + PortsAndSymbol();
}

// A cell calling each of children once, side by side, each B wired to the next one's A, the
// first A and the last B being the cell's ports.
QByteArray CallingCell(const QList<QByteArray>& children) {
    QByteArray text = "Schema Icon input {-40 0} R0  -name {A}\n";
    text +=
        "Schema Icon output {" + Number(int(children.size()) * 200 - 160) + " 0} R0  -name {B}\n";
    for (int i = 0; i < children.size(); ++i) {
        text += "Schema Icon " + children[i] + " {" + Number(i * 200) + " 0} R0 \n";
        if (i > 0)
            text += Wire(i * 200 - 160, 0, i * 200 - 40, 0);
    }
    return text + PortsAndSymbol();
}

// Writes the flat design; its top cell is "flat".
void WriteFlatDesign(const QString& dir, int instances) {
    WriteFile(dir + "flat.trz", ResistorCell(instances));
}

// Writes the three-level design; its top cell is "hier".
void WriteHierarchicalDesign(const QString& dir, int instances) {
    const int perLeaf = instances / (kFanOut * kFanOut);
    QList<QByteArray> mids;
    for (int m = 0; m < kFanOut; ++m) {
        QList<QByteArray> leaves;
        for (int l = 0; l < kFanOut; ++l) {
            leaves.append("leaf" + Number(m) + "_" + Number(l));
            WriteFile(dir + QString::fromLatin1(leaves.last()) + ".trz", ResistorCell(perLeaf));
        }
        mids.append("mid" + Number(m));
        WriteFile(dir + QString::fromLatin1(mids.last()) + ".trz", CallingCell(leaves));
    }
    WriteFile(dir + "hier.trz", CallingCell(mids));
}

// Times of one child; CPU time is the measure, as other processes change the wall time more.
struct Measure {
    double loadCpu = 0;
    double runCpu = 0;
    double runWall = 0;
    double referenceCpu = 0;
    long loadPeakKb = 0; // after opening the top cell, before the run
    long runPeakKb = 0;  // after the run, before the reference reads the files
    long peakKb = 0;
    long long netlistBytes = 0;
    bool ok = false;
};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads every cell file of the folders and copies the netlist once through a file.
void MeasureReference(Measure& m, const QStringList& folders, const QString& netlist) {
    const double start = bench::CpuSeconds();
    qsizetype bytes = 0;
    for (const QString& folder : folders)
        for (const QFileInfo& info : QDir(folder).entryInfoList({"*.trz"}, QDir::Files))
            bytes += ReadAll(info.filePath()).size();
    WriteFile(netlist + ".copy", ReadAll(netlist));
    m.referenceCpu = bench::CpuSeconds() - start;
    QFile::remove(netlist + ".copy");
    if (bytes == 0)
        m.ok = false;
}

std::function<void(Measure&)> NetlistRun(const QString& lib, const QString& design,
                                         const QString& top, int format) {
    return [=](Measure& m) {
        int argc = 1;
        char name[] = "netlist_run_bench";
        char* argv[] = {name, nullptr};
        QCoreApplication application(argc, argv);
        model::ScopedAppContext context;
        context.context().libPathSets.Append(model::LibPathSet("lib", {lib}));

        double start = bench::CpuSeconds();
        model::CCircuit caller;
        model::CellSearch::SetPathName(caller, design + "_caller.trz");
        model::CCircuit* cell = model::CellLoader::LoadCellTree(caller, top, 1);
        cell->NormalizeWires(false);
        m.loadCpu = bench::CpuSeconds() - start;
        m.loadPeakKb = bench::PeakKb();

        const QString netlistName = top + (format == model::NetlistFormat::Verilog ? ".v" : ".sp");
        netlist::NetlistLog log;
        netlist::NetlistRun run(*cell, model::app().settings, format, netlistName, log);
        start = bench::CpuSeconds();
        const double wall = bench::WallSeconds();
        m.ok = run.MakeNetlist() != 0;
        m.runCpu = bench::CpuSeconds() - start;
        m.runWall = bench::WallSeconds() - wall;
        m.runPeakKb = bench::PeakKb();
        m.netlistBytes = QFileInfo(design + netlistName).size();
        MeasureReference(m, {lib, design}, design + netlistName);
    };
}

const char* Verdict(bool holds) {
    return holds ? "holds" : "MISSED";
}

// Runs the four cases on designs of instances resistors in folders under root; returns the run
// peak of each case in kB (0 for a case left out), or an empty list when a run failed.
std::vector<long> RunCases(const QTemporaryDir& root, int instances, int repeats, int only) {
    const QString size = QString::number(instances) + QChar('/');
    const QString lib = root.filePath(size + "lib/");
    const QString flat = root.filePath(size + "flat/");
    const QString hier = root.filePath(size + "hier/");
    for (const QString& dir : {lib, flat, hier})
        QDir().mkpath(dir);
    WriteLibrary(lib);
    WriteFlatDesign(flat, instances);
    WriteHierarchicalDesign(hier, instances);

    struct Case {
        const char* name;
        QString design;
        QString top;
        int format;
    };
    const std::vector<Case> cases = {
        {"flat, SPICE", flat, "flat", model::NetlistFormat::Spice},
        {"flat, Verilog", flat, "flat", model::NetlistFormat::Verilog},
        {"3 levels, SPICE", hier, "hier", model::NetlistFormat::Spice},
        {"3 levels, Verilog", hier, "hier", model::NetlistFormat::Verilog},
    };

    std::printf("%d resistor instances per design, best CPU time of %d runs\n", instances, repeats);
    std::printf("%-18s %9s %9s %9s %9s %9s %9s %7s %10s\n", "netlist", "load [s]", "run [s]",
                "wall [s]", "ref [s]", "load [MB]", "peak [MB]", "run/ref", "bytes");
    std::vector<long> peaks(cases.size(), 0);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        if (only > 0 && size_t(only) != i + 1)
            continue;
        // The cases take turns with themselves only: each child starts from the same state.
        Measure best;
        for (int r = 0; r < repeats; ++r) {
            const Measure m = bench::InChild<Measure>(NetlistRun(lib, c.design, c.top, c.format),
                                                      &Measure::peakKb);
            if (!m.ok) {
                std::fprintf(stderr, "%s: run failed\n", c.name);
                return {};
            }
            if (r == 0 || m.runCpu < best.runCpu)
                best = m;
        }
        peaks[i] = best.runPeakKb;
        const double peakMb = best.runPeakKb / 1024.0;
        std::printf(
            "%-18s %9.3f %9.3f %9.3f %9.4f %9.1f %9.1f %7.1f %10lld   run < 1 s: %s, peak < "
            "150 MB: %s\n",
            c.name, best.loadCpu, best.runCpu, best.runWall, best.referenceCpu,
            best.loadPeakKb / 1024.0, peakMb, best.runCpu / best.referenceCpu, best.netlistBytes,
            Verdict(best.runCpu < 1.0), Verdict(peakMb < 150.0));
    }
    return peaks;
}

} // namespace

int main(int argc, char** argv) {
    const int instances = argc > 1 ? std::max(100, std::atoi(argv[1])) : 100000;
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int only = argc > 3 ? std::atoi(argv[3]) : 0;

    QTemporaryDir root;
    if (qEnvironmentVariableIntValue("NETLIST_BENCH_KEEP") != 0) {
        root.setAutoRemove(false);
        std::printf("folder kept: %s\n", qPrintable(root.path()));
    }
    // The same designs at twice the size: memory should grow with the design, no faster.
    const std::vector<long> single = RunCases(root, instances, repeats, only);
    const std::vector<long> twice = RunCases(root, 2 * instances, repeats, only);
    if (single.empty() || twice.empty())
        return 1;
    std::printf("peak memory at 2x to 1x:");
    for (size_t i = 0; i < single.size(); ++i)
        if (single[i] > 0)
            std::printf("  case %zu %.2f", i + 1, double(twice[i]) / double(single[i]));
    std::printf("\n");
    return 0;
}
