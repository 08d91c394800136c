// Times the SPICE/CDL post-processor (include and .lib expansion, .param resolution, wrapping)
// on generated netlists and reports its peak memory:
//  - a netlist of N lines full of .param expressions, then one of 2N lines: the time should at
//    most double;
//  - a netlist that pulls R sections from a .lib file of a few sections, then R sections from a
//    file of R sections of the same size: the time per section should not grow with the number
//    of sections in the file.
// Every case runs in a child process so that its peak resident memory is its own.
//
// usage: netlist_postproc_bench [lines] [library-references] [repeats]
// (NETLIST_BENCH_KEEP=1 keeps the temporary folder)

#include "netlist/postproc/SpiceFileParamOperation.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    long long Lines() const { return m_lines; }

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

struct Measure {
    double seconds = 0;
    long peakKb = 0;
    long long lines = 0; // lines the reader produced
    long long errors = 0;
};

// Runs `work` in a child and returns its time and peak memory; `work` fills in the counts.
Measure MeasureInChild(const std::function<void(Measure&)>& work) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Measure m;
        const auto start = std::chrono::steady_clock::now();
        work(m);
        m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        m.peakKb = usage.ru_maxrss;
        const bool sent = write(fds[1], &m, sizeof m) == ssize_t(sizeof m);
        // Freeing the lists is not part of the measure.
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    Measure m;
    if (child < 0 || read(fds[0], &m, sizeof m) != ssize_t(sizeof m))
        m = {};
    close(fds[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return m;
}

// Best time of `repeats` runs; the memory and counts are those of the best run.
Measure Best(int repeats, const std::function<void(Measure&)>& work) {
    Measure best;
    for (int i = 0; i < repeats; ++i) {
        const Measure m = MeasureInChild(work);
        if (i == 0 || m.seconds < best.seconds)
            best = m;
    }
    return best;
}

Measure ProcessFile(const std::string& input, int repeats) {
    return Best(repeats, [&](Measure& m) {
        netlist::CSpiceFileParamOperation operation;
        // The default budget counts the netlist's own lines; the largest case must not hit it.
        operation.SetInclusionLineBudget(qsizetype(1) << 40);
        operation.Process(QString::fromStdString(input), QString::fromStdString(input + ".out"),
                          QString::fromStdString(input + ".err"), kLineWidth, true, false, false,
                          false);
        m.errors = operation.GetErrors().size();
    });
}

Measure ReadFile(const std::string& input, int repeats) {
    return Best(repeats, [&](Measure& m) {
        netlist::CSpiceFileParamOperation operation;
        QStringList lines;
        operation.ReadSpiceFile(lines, QString::fromStdString(input), QString(), 0);
        m.lines = lines.size();
        m.errors = operation.GetErrors().size();
    });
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

void PrintProcessRow(const char* name, long long inputLines, const Measure& m,
                     const std::string& output) {
    std::printf("%-26s %10lld %12lld %7lld %9.3f %9.1f\n", name, inputLines, CountLines(output),
                m.errors, m.seconds, Mb(m.peakKb));
}

const char* Verdict(bool holds) {
    return holds ? "holds" : "MISSED";
}

} // namespace

int main(int argc, char** argv) {
    const long long lines = ArgOr(argc, argv, 1, 1'000'000);
    const long long references = ArgOr(argc, argv, 2, 10'000);
    const int repeats = int(ArgOr(argc, argv, 3, 3));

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
    WriteCellNetlist("cells_n.sp", lines);
    WriteCellNetlist("cells_2n.sp", 2 * lines);
    WriteLibrary("few.lib", kFewSections);
    WriteLibrary("many.lib", references);
    WriteLibraryNetlist("lib_few.sp", "few.lib", kFewSections, references);
    WriteLibraryNetlist("lib_many.sp", "many.lib", references, references);

    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    std::printf("folder %s, best of %d runs, line width %d, parent peak RSS %.1f MB\n\n",
                qPrintable(folder.path()), repeats, kLineWidth, Mb(self.ru_maxrss));

    std::printf("%-26s %10s %12s %7s %9s %9s\n", "post-processing", "lines in", "lines out",
                "errors", "time [s]", "peak [MB]");
    const Measure n = ProcessFile("cells_n.sp", repeats);
    PrintProcessRow("netlist N", lines, n, "cells_n.sp.out");
    const Measure n2 = ProcessFile("cells_2n.sp", repeats);
    PrintProcessRow("netlist 2N", 2 * lines, n2, "cells_2n.sp.out");
    const double lineRatio = n2.seconds / n.seconds;
    std::printf("ratio 2N/N: time %.2f (target <= 2: %s), memory %.2f\n\n", lineRatio,
                Verdict(lineRatio <= 2.0), double(n2.peakKb) / double(n.peakKb));

    const long long libLines = 2 * references;
    const Measure few = ProcessFile("lib_few.sp", repeats);
    char name[64];
    std::snprintf(name, sizeof name, "%d sections, %lld refs", kFewSections, references);
    PrintProcessRow(name, libLines, few, "lib_few.sp.out");
    const Measure many = ProcessFile("lib_many.sp", repeats);
    std::snprintf(name, sizeof name, "%lld sections, %lld refs", references, references);
    PrintProcessRow(name, libLines, many, "lib_many.sp.out");

    std::printf("\n%-26s %12s %7s %9s %13s\n", "reading only", "lines read", "errors", "time [s]",
                "per section");
    const Measure readFew = ReadFile("lib_few.sp", repeats);
    const Measure readMany = ReadFile("lib_many.sp", repeats);
    const auto printRead = [&](const char* label, const Measure& m) {
        std::printf("%-26s %12lld %7lld %9.3f %10.2f us\n", label, m.lines, m.errors, m.seconds,
                    1e6 * m.seconds / double(references));
    };
    printRead("few sections", readFew);
    printRead("many sections", readMany);
    // The many-section file is as long as all the sections pulled from it, so reading it once
    // may cost as much again; a scan of the file per reference would cost `references` times.
    const double processRatio = many.seconds / few.seconds;
    const double readRatio = readMany.seconds / readFew.seconds;
    std::printf("ratio many/few sections (%d lines each): process %.2f, read %.2f "
                "(target <= 2: %s; a file scan per reference would give ~%lld)\n",
                kSectionLines, processRatio, readRatio, Verdict(processRatio <= 2.0),
                references / kFewSections);
    return 0;
}
