// Devices that never end (/dev/zero, /dev/urandom) met by the post-processor's .include and by
// the Verilog import, which stop at the bound the readers set for what is not a plain file:
// the processor time, time on the clock and peak memory of each, beside reading as many bytes
// with read(2) in blocks of a megabyte, the least any reader could spend, in the same run.
// Each case runs in a child process so that its peak resident memory is its own.
//
// usage: netlist_endless_include_bench [bound in MB, default 1024]

#include "bench/common/ChildProcess.h"
#include "netlist/import/VerilogNetlistReader.h"
#include "netlist/postproc/SpiceFileParamOperation.h"
#include "platform/text/ChunkedFileSource.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

struct Figures {
    double cpu = 0;
    double wall = 0;
    long peakKb = 0;
};

Figures Measure(const std::function<void()>& work) {
    return bench::InChild<Figures>(
        [&](Figures& figures) {
            const double cpu = bench::CpuSeconds(), wall = bench::WallSeconds();
            work();
            figures.cpu = bench::CpuSeconds() - cpu;
            figures.wall = bench::WallSeconds() - wall;
        },
        &Figures::peakKb);
}

void PlainReads(const char* device, std::uint64_t bytes) {
    const int fd = ::open(device, O_RDONLY | O_CLOEXEC);
    const auto buffer = std::make_unique<char[]>(1 << 20);
    for (std::uint64_t done = 0; fd >= 0 && done < bytes;) {
        const ssize_t n = ::read(fd, buffer.get(), 1 << 20);
        if (n <= 0)
            break;
        done += std::uint64_t(n);
    }
    if (fd >= 0)
        ::close(fd);
}

void PostprocInclude(const QString& folder, const char* device) {
    const QString input = folder + "/include.sp";
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly))
        std::exit(1);
    file.write(QByteArray("* a deck\n.include ") + device + "\nR1 a b 1k\n.END\n");
    file.close();
    netlist::CSpiceFileParamOperation operation;
    operation.Process(input, input + ".out", input + ".err",
                      {.lineWidth = 80, .expandParam = true});
}

void VerilogImport(const char* device) {
    netlist::VerilogNetlistReader reader;
    reader.SplitStatements(QString::fromLatin1(device));
}

void Report(const char* what, const Figures& figures, const Figures& plain) {
    std::printf("  %-26s cpu %6.2f s  wall %6.2f s  peak %5ld MB  (%.1fx the plain reads' "
                "cpu, %.1fx their wall)\n",
                what, figures.cpu, figures.wall, figures.peakKb / 1024, figures.cpu / plain.cpu,
                figures.wall / plain.wall);
}

} // namespace

int main(int argc, char** argv) {
    const std::uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
    platform::ChunkedFileSource::setStreamByteLimit(megabytes << 20);
    QTemporaryDir folder;
    // The import and the post-processor say what they met in message boxes; none is shown here.
    for (const char* device : {"/dev/zero", "/dev/urandom"}) {
        std::printf("%s, bound %llu MB\n", device, static_cast<unsigned long long>(megabytes));
        const Figures plain = Measure([&] { PlainReads(device, megabytes << 20); });
        Report("read(2), 1 MB blocks", plain, plain);
        Report("post-processor .include", Measure([&] { PostprocInclude(folder.path(), device); }),
               plain);
        Report("Verilog import", Measure([&] { VerilogImport(device); }), plain);
    }
    return 0;
}
