// velkor's Replace All on a file of two million matches, as the find dialog runs it: the peak
// memory it takes beside the file's size, and its time (and that of its undo and redo) beside
// QString::replace over the same text. A second round replaces by a line break, splitting every
// line, which must stay linear.

#include "velkor/CVelkorDoc.h"

#include "bench/BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(key) + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    }
    return -1;
}

// Sets the peak resident size back to the present one; false where the system does not allow it.
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

// Lines of a RAW listing's shape, each holding one ',' (the match).
QByteArray Listing(int lines) {
    QByteArray text;
    text.reserve(qsizetype(lines) * 22);
    for (int i = 0; i < lines; ++i) {
        text +=
            QByteArray::number(i) + ",\t" + QByteArray::number(i * 7919 % 1000003 * 1e-9, 'e', 6);
        text += '\n';
    }
    return text;
}

struct Round {
    double ms = 0;
    double undoMs = 0;
    double redoMs = 0;
    double peakMb = -1;
    qsizetype matches = 0;
};

Round ReplaceAll(const QString& path, const QString& what, const QString& with) {
    velkor::CVelkorDoc doc;
    if (!doc.OnOpenDocument(path)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    Round r;
    const long before = StatusKb("VmRSS");
    const bool peak = ResetPeak();
    r.ms = bench::Milliseconds([&] { r.matches = doc.Text().ReplaceAll(what, with); });
    if (peak)
        r.peakMb = double(StatusKb("VmHWM") - before) / 1024;
    r.undoMs = bench::Milliseconds([&] { doc.Text().Undo(); });
    r.redoMs = bench::Milliseconds([&] { doc.Text().Redo(); });
    return r;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 2'000'000;
    QTemporaryDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) + "/velkorXXXXXX"
                               : QDir::tempPath() + "/velkorXXXXXX");
    const QString path = dir.filePath("listing.txt");
    const QByteArray file = Listing(lines);
    bench::WriteFile(path, file);
    const double fileMb = double(file.size()) / (1 << 20);
    std::printf("%d lines, %.1f MB file\n", lines, fileMb);

    const QString text = QString::fromUtf8(file);
    const QString what = QStringLiteral(","), plain = QStringLiteral(";"),
                  lineBreak = QStringLiteral("\n");
    const auto replaceMs = [&](const QString& with) {
        QString copy = text;
        copy.detach();
        return bench::Milliseconds([&] { copy.replace(what, with, Qt::CaseInsensitive); });
    };

    for (const QString& with : {plain, lineBreak}) {
        const double reference = replaceMs(with);
        const Round r = ReplaceAll(path, what, with);
        std::printf("Replace All of %lld matches by %s\n", static_cast<long long>(r.matches),
                    with == lineBreak ? "a line break" : "';'");
        std::printf("  %-30s %9.1f ms\n", "QString::replace (reference)", reference);
        const auto row = [&](const char* name, double ms) {
            std::printf("  %-30s %9.1f ms   ratio to QString::replace %.2f\n", name, ms,
                        ms / reference);
        };
        row("Replace All", r.ms);
        row("its undo", r.undoMs);
        row("its redo", r.redoMs);
        if (r.peakMb >= 0)
            std::printf("  %-30s %9.1f MB   ratio to the file %.2f\n", "peak memory it took",
                        r.peakMb, r.peakMb / fileMb);
        else
            std::printf("  peak memory: not measurable here (/proc/self/clear_refs)\n");
    }
    return 0;
}
