// Time and peak memory from opening a big ASCII RAW file to the first drawing of its graph, in
// kurvel (1,000,001 points of four variables, about 100 MB) and in velkor (started on a 15 MB
// text: until the text window is shown, and until a graph window has drawn too; and started on
// the 100 MB file until its text window is shown),
// each beside ngspice's "load" of the same file in the same run. Every case runs in a process of
// its own, so each peak is its own.

#include "graph/core/XgGraph.h"
#include "kurvel/CKurvelDoc.h"
#include "kurvel/CKurvelView.h"
#include "platform/core/QPainterCanvas.h"

#include "bench/common/NgspiceLayoutRaw.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Run {
    bool ok = false;
    double wall = 0; // seconds, whole process
    double cpu = 0;  // user + system seconds
    double peakMb = 0;
};

double seconds(const timeval& t) {
    return t.tv_sec + t.tv_usec / 1e6;
}

// Runs body (or the program argv) in a child process and measures it from outside.
template <class Body> Run measureChild(Body&& body) {
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body() ? 0 : 1);
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return {};
    Run run;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakMb = usage.ru_maxrss / 1024.0;
    return run;
}

// ngspice in batch mode on a deck whose only work is loading the file.
Run ngspiceLoad(const std::filesystem::path& folder, const std::string& raw) {
    const std::string deck = (folder / "load.cir").string();
    std::ofstream(deck) << "load bench\n.control\nload " << raw << "\n.endc\n.end\n";
    return measureChild([&] {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execlp("ngspice", "ngspice", "-b", deck.c_str(), static_cast<char*>(nullptr));
        return false;
    });
}

void drawFirstPicture(graph::XgGraph& graph) {
    QImage image(1200, 800, QImage::Format_RGB32);
    QPainter painter(&image);
    platform::QPainterCanvas canvas(painter);
    graph.Draw(canvas, {false, {image.width(), image.height()}});
}

// Runs body inside an application object, as the programs do.
template <class Body> bool inApplication(Body&& body) {
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    return body();
}

bool kurvelFirstDrawing(const std::string& raw) {
    kurvel::CKurvelDoc doc;
    if (!doc.OnOpenDocument(QString::fromStdString(raw)))
        return false;
    graph::XgGraph graph(kurvel::KurvelGraphOptions());
    graph.SetCurves(&doc.m_listCurves);
    graph.InitialUpdate();
    drawFirstPicture(graph);
    return doc.m_listCurves.size() == 3;
}

// velkor's steps run in a program of their own (velkor_open_step, beside this one): its main
// frame and kurvel's cannot live in one program.
Run velkorOpen(const std::string& raw, const std::string& ini, const char* step) {
    const std::string program =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "velkor_open_step")
            .string();
    return measureChild([&] {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        execl(program.c_str(), program.c_str(), raw.c_str(), ini.c_str(), step,
              static_cast<char*>(nullptr));
        return false;
    });
}

void report(const char* what, const Run& ours, const Run& ngspice) {
    std::printf("%s\n", what);
    std::printf("  ours:          %6.2f s wall, %6.2f s cpu, peak %6.1f MB%s\n", ours.wall,
                ours.cpu, ours.peakMb, ours.ok ? "" : "  (FAILED)");
    // ngspice in batch mode ends with status 1 when the deck runs no analysis; only the load is
    // measured here.
    std::printf("  ngspice load:  %6.2f s wall, %6.2f s cpu, peak %6.1f MB\n", ngspice.wall,
                ngspice.cpu, ngspice.peakMb);
    std::printf("  ratio to ngspice: %.2f wall, %.2f cpu, %.2f memory\n", ours.wall / ngspice.wall,
                ours.cpu / ngspice.cpu, ours.peakMb / ngspice.peakMb);
}

} // namespace

int main(int argc, char** argv) {
    const int points = argc > 1 ? std::atoi(argv[1]) : 1'000'001;
    const std::filesystem::path folder =
        argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string big = (folder / "viewer_bench_big.raw").string();
    const std::string text = (folder / "viewer_bench_text.raw").string();
    // velkor's file: the size the text editor was measured with, 15 MB.
    if (!bench::WriteNgspiceLayoutRaw(big, points) ||
        !bench::WriteNgspiceLayoutRaw(text, points / 100 * 15)) {
        std::fprintf(stderr, "cannot write the RAW files in %s\n", folder.c_str());
        return 1;
    }
    std::printf("kurvel file %.1f MB, velkor file %.1f MB\n", std::filesystem::file_size(big) / 1e6,
                std::filesystem::file_size(text) / 1e6);
    const Run kurvel =
        measureChild([&] { return inApplication([&] { return kurvelFirstDrawing(big); }); });
    report("kurvel: open and first drawing", kurvel, ngspiceLoad(folder, big));
    const std::string ini = (folder / "viewer_bench_velkor.ini").string();
    report("velkor: open, text window shown", velkorOpen(text, ini, "text"),
           ngspiceLoad(folder, text));
    report("velkor: open, text window shown, then maximised", velkorOpen(text, ini, "maximise"),
           ngspiceLoad(folder, text));
    report("velkor: open, text window and first graph drawing", velkorOpen(text, ini, "graph"),
           ngspiceLoad(folder, text));
    const Run velkorBig = velkorOpen(big, ini, "text");
    report("velkor: open the 100 MB file, text window shown", velkorBig, ngspiceLoad(folder, big));
    std::printf("  peak memory to the file's size: %.2f\n",
                velkorBig.peakMb * (1 << 20) / double(std::filesystem::file_size(big)));
    std::filesystem::remove(big);
    std::filesystem::remove(text);
    std::filesystem::remove(folder / "load.cir");
    std::filesystem::remove(ini);
    return 0;
}
