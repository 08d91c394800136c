// Times the SPICE/CDL post-processor (include and .lib expansion, .param resolution, wrapping)
// on generated netlists and reports its peak memory:
//  - a netlist of N lines full of .param expressions, then one of 2N lines: the time should at
//    most double;
//  - a netlist that pulls R sections from a .lib file of a few sections, then R sections from a
//    file of R sections of the same size: the time per section should not grow with the number
//    of sections in the file;
//  - a model library shaped like an open PDK's (tens of thousands of lines, thousands of
//    parameters, some left to the simulator) beside ngspice's batch run of the same deck, which
//    must also run the processed deck; targets: at most 3 times ngspice's time, peak memory
//    under 100 MB, a report under 2 MB;
//  - long statements: a PWL source of 100k points on "+" lines, then of 200k (the time should at
//    most double), and one statement of 650k words (5 MB): per byte, each at most 1.5 times the
//    netlist of N lines;
//  - the targets: a netlist of N lines with .param expressions, continuation lines and one .lib
//    section of 2,000 lines (under 3 s, peak memory under twice the file), and a file that
//    includes itself twice (stops with its error in under 2 s and 200 MB); each beside the time
//    of copying its input (or its output) file, measured in the same run.
// Every case runs in a child process so that its peak resident memory is its own.
//
// usage: netlist_postproc_bench [lines] [library-references] [repeats]
// (NETLIST_BENCH_KEEP=1 keeps the temporary folder)

#include "bench/common/ChildProcess.h"
#include "netlist/postproc/ParamCollector.h"
#include "netlist/postproc/ParameterResolver.h"
#include "netlist/postproc/SpiceFileParamOperation.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int kSectionLines = 20;
constexpr int kFewSections = 10;
constexpr int kLineWidth = 80;

// Buffered writer of a generated text file, which can stop at a line limit.
class LineWriter {
public:
    LineWriter(const std::string& path, long long limit)
        : m_file(std::fopen(path.c_str(), "wb")), m_limit(limit) {}
    ~LineWriter() { Close(); }
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    bool Full() const { return m_lines >= m_limit; }

    // Pieces are joined into one line; integers are written in the C locale.
    template <class... Pieces> void Line(const Pieces&... pieces) {
        if (Full())
            return;
        (Append(pieces), ...);
        m_text += '\n';
        ++m_lines;
        if (m_text.size() > (1 << 20))
            Flush();
    }

    bool Close() {
        if (!m_file)
            return false;
        Flush();
        const bool ok = std::fclose(m_file) == 0;
        m_file = nullptr;
        return ok;
    }

private:
    void Append(const char* text) { m_text += text; }
    void Append(long long number) {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
        m_text.append(buffer, end);
    }
    void Flush() {
        if (m_file)
            std::fwrite(m_text.data(), 1, m_text.size(), m_file);
        m_text.clear();
    }

    std::FILE* m_file;
    long long m_limit;
    long long m_lines = 0;
    std::string m_text;
};

constexpr long long kNoLimit = 1LL << 62;

void WriteSharedFiles() {
    LineWriter models("models.inc", kNoLimit);
    models.Line("* parameters and models shared by every cell");
    models.Line(".param lmin=0.18u ratio='2.5' cload = 10f");
    models.Line(".param vsupply=1.8");
    models.Line(".model nch nmos level=8 vth0=0.4");
    models.Line(".model pch pmos level=8 vth0=-0.4");

    LineWriter corners("corner.lib", kNoLimit);
    corners.Line("* process corners");
    corners.Line(".lib tt");
    corners.Line(".param skew=0 tox='4.1n*(1+skew)'");
    corners.Line(".endl tt");
    corners.Line(".lib ff");
    corners.Line(".param skew=-0.1 tox='4.1n*(1+skew)'");
    corners.Line(".endl ff");
}

// A flat netlist of exactly `lines` lines: cells of ten lines with .param statements, quoted
// expressions, name=value words, continuation lines and comments.
void WriteCellNetlist(const std::string& path, long long lines) {
    LineWriter out(path, lines);
    out.Line("* generated netlist");
    out.Line(".include 'models.inc'");
    out.Line(".lib 'corner.lib' tt");
    out.Line("Vdd vdd 0 'vsupply'");
    for (long long k = 0; !out.Full(); ++k) {
        const long long digit = k % 9 + 1;
        out.Line("* cell ", k);
        out.Line(".param wn", k, "=0.", digit, "u ln", k, "='lmin*", 1 + k % 3, "'");
        out.Line(".param wp", k, "='wn", k, "*ratio' ad", k, "='wn", k, "*0.25u'");
        out.Line("Xi", k, " in", k, " out", k, " vdd 0 inv wn='wn", k, "' wp=wp", k);
        out.Line("Mn", k, " out", k, " in", k, " 0 0 nch");
        out.Line("+ W='wn", k, "' L = 'ln", k, "'");
        out.Line("+ AD='ad", k, "' AS = ad", k, " PD='2*(wn", k, "+0.5u)'");
        out.Line("Mp", k, " out", k, " in", k, " vdd vdd pch W=wp", k, " L=ln", k, " M=1");
        out.Line("R", k, " out", k, " n", k, "\t10k");
        out.Line("C", k, " n", k, " 0 'cload*(1+", k % 5, "/10)'");
    }
}

constexpr int kTargetSectionLines = 2000;

// A netlist of exactly `lines` lines: the cells, and one library section of
// kTargetSectionLines lines.
void WriteTargetNetlist(const std::string& path, long long lines) {
    {
        LineWriter library("target.lib", kNoLimit);
        library.Line(".lib big");
        library.Line(".param vtb=0.45 toxb='4n*(1+vtb/10)'");
        library.Line(".model nbig nmos level=8");
        for (int i = 3; i < kTargetSectionLines - 1; ++i)
            library.Line("+ k", i, "=", i, " kt", i, "='vtb*", i, "'");
        library.Line(".endl big");
    }
    const std::string cells = path + ".cells";
    WriteCellNetlist(cells, lines - 1);
    LineWriter out(path, lines);
    out.Line(".lib 'target.lib' big");
    std::FILE* in = std::fopen(cells.c_str(), "rb");
    char buffer[4096];
    while (in && std::fgets(buffer, sizeof buffer, in)) {
        buffer[std::strcspn(buffer, "\n")] = '\0';
        out.Line(buffer);
    }
    if (in)
        std::fclose(in);
    std::remove(cells.c_str());
}

// One PWL source of `points` time-value pairs, one pair per "+" line.
void WritePwlNetlist(const std::string& path, long long points) {
    LineWriter out(path, kNoLimit);
    out.Line("* one generated stimulus");
    out.Line("V1 in 0 PWL(");
    for (long long k = 0; k < points; ++k)
        out.Line("+ ", k, "n 0.", k % 9 + 1);
    out.Line("+ )");
    out.Line("R1 in 0 1k");
    out.Line(".end");
}

// One subcircuit call of `words` words, ten nodes per "+" line.
void WriteWideNetlist(const std::string& path, long long words) {
    LineWriter out(path, kNoLimit);
    out.Line("* one wide subcircuit call");
    out.Line("X1");
    for (long long k = 0; k + 10 <= words; k += 10)
        out.Line("+ node", k, " node", k + 1, " node", k + 2, " node", k + 3, " node", k + 4,
                 " node", k + 5, " node", k + 6, " node", k + 7, " node", k + 8, " node", k + 9);
    out.Line("+ wide");
    out.Line(".end");
}

// A netlist that includes itself twice, so that its inclusion would double at every level.
void WriteSelfIncludingNetlist(const std::string& path) {
    LineWriter out(path, kNoLimit);
    out.Line("* includes itself twice");
    out.Line(".include '", path.c_str(), "'");
    out.Line("R1 a b 'r0*2'");
    out.Line(".include '", path.c_str(), "'");
    out.Line(".param r0=1k");
}

// A library of `sections` sections of kSectionLines lines each, named s0, s1, ...
void WriteLibrary(const std::string& path, long long sections) {
    LineWriter out(path, kNoLimit);
    out.Line("* generated library");
    for (long long j = 0; j < sections; ++j) {
        out.Line(".lib s", j);
        out.Line("* section ", j);
        out.Line(".param vt", j, "=0.", j % 9 + 1, " tox", j, "='4n*(1+vt", j, "/10)'");
        out.Line(".model n", j, " nmos level=8");
        out.Line("+ vth0='vt", j, "' tox='tox", j, "' u0=400");
        for (int i = 4; i < kSectionLines; ++i)
            out.Line("+ k", i, "=", i, " kt", i, "='vt", j, "*", i, "'");
        out.Line(".endl s", j);
    }
}

// A netlist that pulls `references` sections from the library, cycling through its sections,
// and uses each section's parameters once.
void WriteLibraryNetlist(const std::string& path, const char* library, long long sections,
                         long long references) {
    LineWriter out(path, kNoLimit);
    out.Line("* generated netlist of library sections");
    for (long long r = 0; r < references; ++r) {
        const long long j = r % sections;
        out.Line(".lib '", library, "' s", j);
        out.Line("M", r, " d", r, " g", r, " 0 0 n", j, " W='vt", j, "*1u' L=0.18u");
    }
}

// BSIM4 parameters of the generated model cards, with values near the model's defaults.
struct CardParameter {
    const char* name;
    const char* value;
};
constexpr CardParameter kCardParameters[] = {
    {"k1", "0.53"},      {"k2", "-0.01"},    {"k3", "80"},         {"dvt0", "2.2"},
    {"dvt1", "0.53"},    {"dvt2", "-0.032"}, {"ua", "1e-9"},       {"ub", "1e-19"},
    {"uc", "-4.6e-11"},  {"vsat", "8e4"},    {"a0", "1.0"},        {"ags", "0.1"},
    {"a1", "0"},         {"a2", "1.0"},      {"b0", "0"},          {"b1", "0"},
    {"keta", "-0.047"},  {"rdsw", "200"},    {"prwg", "0"},        {"prwb", "0"},
    {"wr", "1.0"},       {"nfactor", "1.0"}, {"cit", "0"},         {"cdsc", "2.4e-4"},
    {"cdscb", "0"},      {"cdscd", "0"},     {"eta0", "0.08"},     {"etab", "-0.07"},
    {"dsub", "0.56"},    {"pclm", "1.3"},    {"pdiblc1", "0.39"},  {"pdiblc2", "0.0086"},
    {"pdiblcb", "-0.1"}, {"drout", "0.56"},  {"pscbe1", "4.24e8"}, {"pscbe2", "1e-5"},
    {"pvag", "0"},       {"delta", "0.01"},
};
constexpr int kPdkDevices = 100;
constexpr int kPdkBins = 8;

// A model library shaped like an open PDK's: a corner section in a library file named in double
// quotes, per device a few thousand global parameters in .param statements (some with
// comparisons, choices and statistical functions this tool leaves to the simulator, some
// written with blanks inside their values), and a subcircuit around binned cards whose values
// are brace expressions over them, continued on lines that end in comments, and whose .param
// statements use the subcircuit's own l and w. Besides, the simulator's own statements: a .func
// used by the cards, a .if block that chooses a parameter, and a TABLE source per device.
void WritePdkLibrary(const std::string& path, const std::string& corners, int devices) {
    {
        LineWriter section(corners, kNoLimit);
        section.Line("* corners");
        section.Line(".lib tt ; typical");
        section.Line(".param");
        section.Line("  + sw_corner = 1 ; the corner's switch");
        section.Line("  + sw_stat_global = 0 $ no statistics");
        section.Line(".endl tt");
    }
    LineWriter out(path, kNoLimit);
    out.Line("* generated model library in the style of an open PDK");
    out.Line(".lib \"", corners.c_str(), "\" tt");
    out.Line(".func pdk_scaled(value, diff) {value * (1 + diff)}");
    out.Line(".if (sw_corner == 1)");
    out.Line(".param pdk_if_shift = 0");
    out.Line(".elseif (sw_corner == 2)");
    out.Line(".param pdk_if_shift = 0.01");
    out.Line(".else");
    out.Line(".param pdk_if_shift = -0.01");
    out.Line(".endif");
    for (int d = 0; d < devices; ++d) {
        out.Line("* device ", d);
        out.Line(".param dev", d, "__toxe_mult = 1.0 dev", d, "__vth0_slope = 1.0");
        out.Line(".param dev", d, "__mc_vth0 = agauss(0, 0, 3)");
        out.Line(".param dev", d, "__mc_toxe = 0.0 + sw_stat_global * agauss(0, 0.01, 1)");
        out.Line(".param dev", d, "__corner_shift = {sw_corner == 1 ? 0 : 0.01}");
        for (const CardParameter& p : kCardParameters)
            out.Line(".param dev", d, "__", p.name, "_diff = 0.0 * sw_corner + 0.0 ; nominal");
    }
    for (int d = 0; d < devices; ++d) {
        out.Line(".subckt dev", d, " d g s b l=1 w=1 mult=1");
        out.Line("gleak d s TABLE {V(d,s)} = (-1,-1e-12) (0,0) (1,1e-12)");
        out.Line(".param lm = {l * 1e-6} wm = {w * 1e-6}");
        out.Line(".param ad = {wm * 0.29e-6} pd = {2 * (wm + 0.29e-6)}");
        out.Line("msub d g s b dev", d, "__model l = {lm} w = {wm}");
        out.Line("+ ad = {ad} as = {ad} pd = {pd} ps = {pd} m = {mult}");
        for (int b = 0; b < kPdkBins; ++b) {
            // Bins of length 0.15, 0.3, 0.6, ... um over one range of widths.
            const long long lmin = 15LL << b;
            out.Line(".model dev", d, "__model.", b, " nmos level = 54 version = 4.5");
            out.Line("+ lmin = ", lmin, "e-8 lmax = ", 2 * lmin,
                     "e-8 wmin = 1e-7 wmax = 1e-4 $ bin range");
            out.Line("  + toxe = {4.1e-9 * dev", d, "__toxe_mult * (1 + dev", d,
                     "__mc_toxe)} ; Units: m");
            out.Line("+ u0 = 0.03 ; Units: m^2/Vs");
            out.Line("+ vth0 = {0.45 + pdk_if_shift + dev", d, "__corner_shift + dev", d,
                     "__mc_vth0 * dev", d, "__vth0_slope}");
            bool first = true;
            for (const CardParameter& p : kCardParameters) {
                if (std::exchange(first, false))
                    out.Line("+ ", p.name, " = {pdk_scaled(", p.value, ", dev", d, "__", p.name,
                             "_diff)}");
                else
                    out.Line("+ ", p.name, " = {", p.value, " * (1 + dev", d, "__", p.name,
                             "_diff)}");
            }
        }
        out.Line(".ends dev", d);
    }
}

// A deck that includes the library and uses a few of its devices, and measures a current in a
// .control block.
void WritePdkDeck(const std::string& path, const std::string& library, int devices) {
    LineWriter out(path, kNoLimit);
    out.Line("* transistors of a generated PDK library");
    out.Line(".include \"", library.c_str(), "\"");
    out.Line(".param vdd = 1.8");
    out.Line("Vdd vdd 0 {vdd}");
    out.Line("Vg g 0 1.0");
    const int step = devices / 10;
    for (int d = 0; d < devices; d += step) {
        out.Line("R", d, " vdd n", d, " 10k");
        // Lengths of 0.15 to 1.5 um, in the subcircuit's unit.
        out.Line("X", d, " n", d, " g 0 0 dev", d, " l=", 15 * (1 + d / step), "e-2 w=1");
    }
    out.Line(".dc Vg 0.8 1.0 0.1");
    out.Line(".meas dc vn0 find v(n0) at=0.9");
    out.Line(".control");
    out.Line("run");
    out.Line("meas dc idd find i(Vdd) at=0.9");
    out.Line("echo measured $&idd");
    out.Line(".endc");
    out.Line(".end");
}

using bench::CpuSeconds;
using bench::WallSeconds;

constexpr int kStages = 6;

struct Measure {
    // CPU time is the measure: other processes on the machine change the wall time far more.
    double cpu = 0;
    double wall = 0;
    double system = 0; // part of cpu spent in the kernel (page faults, file i/o)
    long peakKb = 0;
    long long lines = 0; // lines the reader produced
    long long errors = 0;
    double stageCpu[kStages] = {};
};

// Runs `work` in a child and returns its times and peak memory; `work` fills in the rest.
Measure MeasureInChild(const std::function<void(Measure&)>& work) {
    return bench::InChild(
        [&](Measure& m) {
            const double cpu = CpuSeconds();
            const double wall = WallSeconds();
            work(m);
            m.cpu = CpuSeconds() - cpu;
            m.wall = WallSeconds() - wall;
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            m.system = double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) * 1e-6;
        },
        &Measure::peakKb);
}

using Work = std::function<void(Measure&)>;

// Best CPU time of `repeats` runs of each work; the other values are those of the best run. The
// works take turns, so that a change in the machine's load falls on all of them alike.
std::vector<Measure> BestOf(int repeats, const std::vector<Work>& works) {
    std::vector<Measure> best(works.size());
    for (int round = 0; round < repeats; ++round) {
        for (size_t i = 0; i < works.size(); ++i) {
            const Measure m = MeasureInChild(works[i]);
            if (round == 0 || m.cpu < best[i].cpu)
                best[i] = m;
        }
    }
    return best;
}

void PrepareOperation(netlist::CSpiceFileParamOperation& operation) {
    operation.SetLineWidth(kLineWidth);
}

Work ProcessFile(const std::string& input) {
    return [input](Measure& m) {
        netlist::CSpiceFileParamOperation operation;
        PrepareOperation(operation);
        operation.Process(QString::fromStdString(input), QString::fromStdString(input + ".out"),
                          QString::fromStdString(input + ".err"),
                          {.lineWidth = kLineWidth, .expandParam = true});
        m.errors = operation.GetErrors().size();
    };
}

// The stages of a run with parameter expansion and without binning, in the post-processor's
// order, each timed on its own.
Work ProcessFileInStages(const std::string& input) {
    return [input](Measure& m) {
        int stage = 0;
        double last = CpuSeconds();
        const auto lap = [&] {
            const double now = CpuSeconds();
            m.stageCpu[stage++] = now - last;
            last = now;
        };
        netlist::CSpiceFileParamOperation operation;
        PrepareOperation(operation);
        QStringList a;
        QStringList b;
        operation.ReadSpiceFile(a, QString::fromStdString(input), QString(), 0);
        lap();
        operation.NormaliseStatements(a, b);
        lap();
        netlist::ParamCollector collector;
        for (const QString& statement : std::as_const(b))
            collector.Take(statement);
        lap();
        a.clear();
        QStringList errors;
        netlist::LeftToSimulator left;
        netlist::ParameterResolver resolver(collector.Result(), errors, left);
        const netlist::LineSink append = [&a](const QString& line) { a.append(line); };
        for (const QString& line : std::as_const(b))
            resolver.ResolveLine(line, append);
        resolver.FinishResolving(append);
        lap();
        operation.WriteNetlist(a, QString::fromStdString(input + ".out"));
        lap();
        a.clear();
        b.clear();
        lap();
        m.errors = operation.GetErrors().size() + errors.size();
    };
}

Work ReadFile(const std::string& input) {
    return [input](Measure& m) {
        netlist::CSpiceFileParamOperation operation;
        PrepareOperation(operation);
        QStringList lines;
        operation.ReadSpiceFile(lines, QString::fromStdString(input), QString(), 0);
        m.lines = lines.size();
        m.errors = operation.GetErrors().size();
    };
}

// The reference: reading a file and writing it back, as a copy does.
Work CopyFile(const std::string& input) {
    return [input](Measure&) {
        std::FILE* in = std::fopen(input.c_str(), "rb");
        std::FILE* out = std::fopen((input + ".copy").c_str(), "wb");
        char buffer[1 << 16];
        size_t got;
        while (in && out && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            std::fwrite(buffer, 1, got, out);
        if (in)
            std::fclose(in);
        if (out)
            std::fclose(out);
        std::remove((input + ".copy").c_str());
    };
}

long long FileBytes(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return -1;
    std::fseek(file, 0, SEEK_END);
    const long long size = std::ftell(file);
    std::fclose(file);
    return size;
}

long long CountLines(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return -1;
    long long count = 0;
    char buffer[1 << 16];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        for (size_t i = 0; i < got; ++i)
            count += buffer[i] == '\n';
    std::fclose(file);
    return count;
}

long long ArgOr(int argc, char** argv, int index, long long fallback) {
    if (argc <= index)
        return fallback;
    long long value = 0;
    const char* text = argv[index];
    const auto [end, ec] =
        std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return ec == std::errc() && *end == '\0' && value > 0 ? value : fallback;
}

double Mb(long kb) {
    return kb / 1024.0;
}

const char* Verdict(bool holds) {
    return holds ? "holds" : "MISSED";
}

void PrintProcessHeader(const char* title) {
    std::printf("%-28s %9s %10s %6s %8s %8s %8s %9s\n", title, "lines in", "lines out", "errors",
                "cpu [s]", "sys [s]", "wall [s]", "peak [MB]");
}

void PrintProcessRow(const char* name, long long inputLines, const Measure& m,
                     const std::string& output) {
    std::printf("%-28s %9lld %10lld %6lld %8.3f %8.3f %8.3f %9.1f\n", name, inputLines,
                CountLines(output), m.errors, m.cpu, m.system, m.wall, Mb(m.peakKb));
}

void PrintStages(const char* name, const Measure& m) {
    std::printf("  %-10s stages, cpu [s]: read %.3f, normalise %.3f, collect %.3f, resolve %.3f, "
                "write %.3f, free %.3f\n",
                name, m.stageCpu[0], m.stageCpu[1], m.stageCpu[2], m.stageCpu[3], m.stageCpu[4],
                m.stageCpu[5]);
}

// Line scaling: the same kind of netlist with N and 2N lines. Returns the cpu time per byte of
// the netlist of N lines.
double RunLineScaling(long long lines, int repeats) {
    WriteCellNetlist("cells_n.sp", lines);
    WriteCellNetlist("cells_2n.sp", 2 * lines);
    PrintProcessHeader("post-processing");
    const std::vector<Measure> runs =
        BestOf(repeats, {ProcessFile("cells_n.sp"), ProcessFile("cells_2n.sp")});
    const Measure& n = runs[0];
    const Measure& n2 = runs[1];
    PrintProcessRow("netlist N", lines, n, "cells_n.sp.out");
    PrintProcessRow("netlist 2N", 2 * lines, n2, "cells_2n.sp.out");
    const std::vector<Measure> stages =
        BestOf(repeats, {ProcessFileInStages("cells_n.sp"), ProcessFileInStages("cells_2n.sp")});
    PrintStages("N", stages[0]);
    PrintStages("2N", stages[1]);
    // Linear work: twice the input costs twice the time, give or take the caches and tables a
    // doubled input outgrows.
    const double ratio = n2.cpu / n.cpu;
    std::printf("ratio 2N/N: cpu %.2f (target <= 2.2: %s), wall %.2f, peak memory %.2f\n\n", ratio,
                Verdict(ratio <= 2.2), n2.wall / n.wall, double(n2.peakKb) / double(n.peakKb));
    return n.cpu / double(FileBytes("cells_n.sp"));
}

// Long statements: each fold of a statement must cost the same whatever its length, so the
// cost per byte is that of ordinary lines, given the cost per byte of the netlist of N lines.
void RunLongStatements(double lineCostPerByte, int repeats) {
    constexpr long long kPoints = 100'000;
    constexpr long long kWords = 650'000;
    WritePwlNetlist("pwl_n.sp", kPoints);
    WritePwlNetlist("pwl_2n.sp", 2 * kPoints);
    WriteWideNetlist("wide.sp", kWords);
    PrintProcessHeader("long statements");
    const std::vector<Measure> runs = BestOf(
        repeats, {ProcessFile("pwl_n.sp"), ProcessFile("pwl_2n.sp"), ProcessFile("wide.sp")});
    PrintProcessRow("PWL of 100k points", CountLines("pwl_n.sp"), runs[0], "pwl_n.sp.out");
    PrintProcessRow("PWL of 200k points", CountLines("pwl_2n.sp"), runs[1], "pwl_2n.sp.out");
    PrintProcessRow("650k words", CountLines("wide.sp"), runs[2], "wide.sp.out");
    const double growth = runs[1].cpu / runs[0].cpu;
    std::printf("PWL ratio 2N/N: cpu %.2f (target <= 2.2: %s)\n", growth, Verdict(growth <= 2.2));
    const auto perByte = [&](const char* name, const Measure& m, const char* path) {
        const double bytes = double(FileBytes(path));
        const double ratio = m.cpu / bytes / lineCostPerByte;
        std::printf("%s: %.2f MB, %.1f ns per byte, ratio to the netlist of N lines %.2f "
                    "(target <= 1.5: %s)\n",
                    name, bytes / (1024.0 * 1024.0), 1e9 * m.cpu / bytes, ratio,
                    Verdict(ratio <= 1.5));
    };
    std::printf("netlist of N lines: %.1f ns per byte\n", 1e9 * lineCostPerByte);
    perByte("PWL of 200k points", runs[1], "pwl_2n.sp");
    perByte("650k words", runs[2], "wide.sp");
    std::printf("\n");
}

// Library sections: `references` sections pulled from a file of a few sections and from a file
// of `references` sections of the same size. A run with a single reference gives the one-time
// cost of loading the file, so that the cost of one more section can be told apart from it.
void RunLibrarySections(long long references, int repeats) {
    WriteLibrary("few.lib", kFewSections);
    WriteLibrary("many.lib", references);
    WriteLibraryNetlist("lib_few.sp", "few.lib", kFewSections, references);
    WriteLibraryNetlist("lib_many.sp", "many.lib", references, references);
    WriteLibraryNetlist("lib_few_1.sp", "few.lib", kFewSections, 1);
    WriteLibraryNetlist("lib_many_1.sp", "many.lib", references, 1);

    PrintProcessHeader("post-processing");
    char name[64];
    std::snprintf(name, sizeof name, "%d sections, %lld refs", kFewSections, references);
    const std::vector<Measure> runs =
        BestOf(repeats, {ProcessFile("lib_few.sp"), ProcessFile("lib_many.sp")});
    const Measure& few = runs[0];
    const Measure& many = runs[1];
    PrintProcessRow(name, 2 * references, few, "lib_few.sp.out");
    std::snprintf(name, sizeof name, "%lld sections, %lld refs", references, references);
    PrintProcessRow(name, 2 * references, many, "lib_many.sp.out");
    std::printf("ratio many/few sections: cpu %.2f, wall %.2f, peak memory %.2f\n\n",
                many.cpu / few.cpu, many.wall / few.wall, double(many.peakKb) / double(few.peakKb));

    std::printf("%-28s %10s %10s %6s %8s %8s %15s\n", "reading only", "sections", "lines read",
                "errors", "cpu [s]", "1 ref [s]", "per section");
    const std::vector<Measure> reads =
        BestOf(repeats, {ReadFile("lib_few.sp"), ReadFile("lib_few_1.sp"), ReadFile("lib_many.sp"),
                         ReadFile("lib_many_1.sp")});
    // The file is loaded once per run: the cost of one more section is what the second and
    // later references add to the first.
    const auto printRead = [&](const char* label, long long sections, const Measure& all,
                               const Measure& one) {
        const double perSection = (all.cpu - one.cpu) / double(references - 1);
        std::printf("%-28s %10lld %10lld %6lld %8.3f %8.4f %12.2f us\n", label, sections, all.lines,
                    all.errors + one.errors, all.cpu, one.cpu, 1e6 * perSection);
        return perSection;
    };
    const double fewPerSection = printRead("few sections", kFewSections, reads[0], reads[1]);
    const double manyPerSection = printRead("many sections", references, reads[2], reads[3]);
    const double ratio = manyPerSection / fewPerSection;
    std::printf("ratio many/few of the cost per further section (%d lines each): %.2f "
                "(target <= 2: %s; a scan of the file per section would give ~%lld)\n",
                kSectionLines, ratio, Verdict(ratio <= 2.0), references / kFewSections);
}

// The targets: a large netlist and a file that includes itself twice, each beside the time of
// copying a file of its size.
void RunTargets(long long lines, int repeats) {
    WriteTargetNetlist("target.sp", lines);
    WriteSelfIncludingNetlist("self.sp");
    PrintProcessHeader("targets");
    const std::vector<Measure> runs =
        BestOf(repeats, {ProcessFile("target.sp"), ProcessFile("self.sp")});
    const std::vector<Measure> copies =
        BestOf(repeats, {CopyFile("target.sp"), CopyFile("self.sp.out")});
    PrintProcessRow("params, continuations, .lib", lines, runs[0], "target.sp.out");
    PrintProcessRow("includes itself twice", 5, runs[1], "self.sp.out");
    const double fileMb = double(FileBytes("target.sp")) / (1024.0 * 1024.0);
    std::printf("params, continuations, .lib: cpu %.3f s (target < 3 s: %s), peak %.1f MB for a "
                "file of %.1f MB (target < 2x: %.2fx, %s); ratio to copying the file: %.1f "
                "(copy %.3f s)\n",
                runs[0].cpu, Verdict(runs[0].cpu < 3.0), Mb(runs[0].peakKb), fileMb,
                Mb(runs[0].peakKb) / fileMb, Verdict(Mb(runs[0].peakKb) < 2 * fileMb),
                runs[0].cpu / std::max(copies[0].cpu, 1e-6), copies[0].cpu);
    std::printf("includes itself twice: %lld errors, cpu %.3f s (target < 2 s: %s), peak %.1f MB "
                "(target < 200 MB: %s); ratio to copying its output: %.1f (copy %.3f s)\n\n",
                runs[1].errors, runs[1].cpu, Verdict(runs[1].cpu < 2.0), Mb(runs[1].peakKb),
                Verdict(Mb(runs[1].peakKb) < 200), runs[1].cpu / std::max(copies[1].cpu, 1e-6),
                copies[1].cpu);
}

// ngspice in batch mode on a deck, measured from outside, its output in deck + ".log"; false
// when it did not end with 0.
bool NgspiceBatch(const std::string& deck, Measure& m) {
    const double wall = WallSeconds();
    const pid_t pid = fork();
    if (pid == 0) {
        const int log = open((deck + ".log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(log, 1);
        dup2(log, 2);
        execlp("ngspice", "ngspice", "-b", deck.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return false;
    m.wall = WallSeconds() - wall;
    m.system = double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) * 1e-6;
    m.cpu = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) * 1e-6 + m.system;
    m.peakKb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The measurements of the PDK deck, vn0 and idd, as ngspice printed them: "name = value".
std::string Measurements(const std::string& deck) {
    std::string found;
    FILE* log = std::fopen((deck + ".log").c_str(), "r");
    if (!log)
        return found;
    char line[512];
    while (std::fgets(line, sizeof line, log)) {
        char name[64];
        char value[64];
        if (std::sscanf(line, "%63s = %63s", name, value) == 2 &&
            (std::strcmp(name, "vn0") == 0 || std::strcmp(name, "idd") == 0))
            found += std::string(found.empty() ? "" : ", ") + name + " = " + value;
    }
    std::fclose(log);
    return found;
}

// A PDK-shaped model library: the post-processor beside ngspice's batch run of the same deck,
// and beside itself on a library of twice the devices.
void RunPdkLibrary(int repeats) {
    WritePdkLibrary("pdk_models.spice", "pdk_corners.lib", kPdkDevices);
    WritePdkDeck("pdk.sp", "pdk_models.spice", kPdkDevices);
    WritePdkLibrary("pdk2_models.spice", "pdk_corners.lib", 2 * kPdkDevices);
    WritePdkDeck("pdk2.sp", "pdk2_models.spice", 2 * kPdkDevices);
    PrintProcessHeader("PDK-shaped library");
    const std::vector<Measure> runs =
        BestOf(repeats, {ProcessFile("pdk.sp"), ProcessFile("pdk2.sp")});
    const Measure& ours = runs[0];
    PrintProcessRow("post-processor", CountLines("pdk_models.spice"), ours, "pdk.sp.out");
    PrintProcessRow("twice the devices", CountLines("pdk2_models.spice"), runs[1], "pdk2.sp.out");
    const double growth = runs[1].cpu / ours.cpu;
    std::printf("ratio 2N/N: cpu %.2f (target <= 2.2: %s)\n", growth, Verdict(growth <= 2.2));
    Measure original;
    Measure processed;
    bool originalRuns = true;
    bool processedRuns = true;
    for (int round = 0; round < repeats; ++round) {
        Measure m;
        originalRuns = NgspiceBatch("pdk.sp", m) && originalRuns;
        if (round == 0 || m.cpu < original.cpu)
            original = m;
        processedRuns = NgspiceBatch("pdk.sp.out", m) && processedRuns;
        if (round == 0 || m.cpu < processed.cpu)
            processed = m;
    }
    std::printf("ngspice -b, original deck:  cpu %.3f s, wall %.3f s, peak %.1f MB (%s)\n",
                original.cpu, original.wall, Mb(original.peakKb),
                originalRuns ? "runs" : "FAILED or not installed");
    std::printf("ngspice -b, processed deck: cpu %.3f s, wall %.3f s, peak %.1f MB (%s)\n",
                processed.cpu, processed.wall, Mb(processed.peakKb),
                processedRuns ? "runs" : "FAILED or not installed");
    const std::string originalMeasured = Measurements("pdk.sp");
    const std::string processedMeasured = Measurements("pdk.sp.out");
    std::printf("measured: original %s; processed %s (%s)\n", originalMeasured.c_str(),
                processedMeasured.c_str(),
                !originalMeasured.empty() && originalMeasured == processedMeasured ? "the same"
                                                                                   : "DIFFER");
    const double ratio = ours.cpu / std::max(original.cpu, 1e-6);
    const double reportMb = double(FileBytes("pdk.sp.err")) / (1024.0 * 1024.0);
    std::printf("library of %.2f MB; ratio post-processor/ngspice cpu: %.2f (target <= 3: %s); "
                "peak %.1f MB (target < 100 MB: %s); report %.3f MB with %lld error texts "
                "(target < 2 MB: %s)\n\n",
                double(FileBytes("pdk_models.spice")) / (1024.0 * 1024.0), ratio,
                Verdict(originalRuns && ratio <= 3.0), Mb(ours.peakKb),
                Verdict(Mb(ours.peakKb) < 100), reportMb, ours.errors, Verdict(reportMb < 2));
}

} // namespace

int main(int argc, char** argv) {
    const long long lines = ArgOr(argc, argv, 1, 1'000'000);
    const long long references = std::max(2LL, ArgOr(argc, argv, 2, 10'000));
    const int repeats = int(ArgOr(argc, argv, 3, 3));
    // Each result shows as soon as it is known, also through a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/netlist_postproc_bench-XXXXXX"));
    // For a look at the generated inputs and the outputs.
    folder.setAutoRemove(!qEnvironmentVariableIsSet("NETLIST_BENCH_KEEP"));
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        std::fprintf(stderr, "cannot create a temporary folder under %s\n",
                     qPrintable(QDir::tempPath()));
        return 1;
    }
    // Included names are relative, as in a netlist run from the simulation folder.
    WriteSharedFiles();
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    std::printf("folder %s, best cpu time of %d runs, line width %d, bench's own peak RSS "
                "%.1f MB\n\n",
                qPrintable(folder.path()), repeats, kLineWidth, Mb(self.ru_maxrss));
    RunPdkLibrary(repeats);
    RunTargets(lines, repeats);
    const double lineCostPerByte = RunLineScaling(lines, repeats);
    RunLongStatements(lineCostPerByte, repeats);
    RunLibrarySections(references, repeats);
    return 0;
}
