// Times the RAW reader on a generated ASCII RAW file in ngspice's layout (one million points of
// four variables, about 100 MB) beside a plain std::from_chars pass over the same numbers, and
// reports the peak memory after the read.

#include "plovik/core/PlovikState.h"
#include "plovik/core/RawReader.h"
#include "plovik/core/ReadProgress.h"
#include "plovik/core/TextFile.h"

#include "../common/NgspiceLayoutRaw.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int Variables = bench::kRawVariables;

class SilentProgress : public plovik::ReadProgress {
public:
    void ShowPercent(int) override {}
    void ShowItemCount(int) override {}
    void ShowAnalysing() override {}
};

// The floor: read the file and convert every number of the value rows, nothing else.
double FromCharsPass(const std::string& path, std::size_t& numbers) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::vector<char> data(std::filesystem::file_size(path));
    const std::size_t got = std::fread(data.data(), 1, data.size(), f);
    std::fclose(f);
    const char* p = data.data();
    const char* end = p + got;
    const std::string_view text(p, got);
    p += text.find("Values:\n") + 8;
    double sum = 0;
    numbers = 0;
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\n'))
            ++p;
        if (p >= end)
            break;
        double v = 0;
        auto r = std::from_chars(p, end, v);
        if (r.ec != std::errc())
            break;
        sum += v;
        ++numbers;
        p = r.ptr;
    }
    return sum;
}

long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

template <class F> double Seconds(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

int main(int argc, char** argv) {
    const int points = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
    const std::filesystem::path folder =
        argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
    const std::string path = (folder / "plovik_bench.raw").string();
    if (!bench::WriteNgspiceLayoutRaw(path, points)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    const auto fileBytes = std::filesystem::file_size(path);
    const long rssBefore = PeakRssKb();

    auto state = std::make_unique<plovik::PlovikState>();
    state->Data.Allocate();
    state->Data.BeginRead();
    SilentProgress progress;
    const double readSeconds = Seconds([&] {
        plovik::TextFile file;
        file.Open(path);
        plovik::RawReader(*state, file, progress, true).ReadRaw();
    });
    const long rssAfterRead = PeakRssKb();

    std::size_t numbers = 0;
    double sum = 0;
    const double floorSeconds = Seconds([&] { sum = FromCharsPass(path, numbers); });

    std::printf("file: %.1f MB, %d points, %d variables, %zu numbers (checksum %g)\n",
                fileBytes / 1e6, points, Variables, numbers, sum);
    std::printf("items read: %d, points of item 1: %d\n", state->ItemCount, state->Items[1].Count);
    std::printf("RAW reader:        %.3f s\n", readSeconds);
    std::printf("from_chars floor:  %.3f s\n", floorSeconds);
    std::printf("ratio:             %.2f\n", readSeconds / floorSeconds);
    std::printf("stored points:     %.1f MB (DataUsed), DataSize %.1f MB\n",
                state->Data.DataUsed / 1e6, state->Data.DataSize / 1e6);
    std::printf("peak RSS: %.1f MB before the read, %.1f MB after it\n", rssBefore / 1e3,
                rssAfterRead / 1e3);
    std::filesystem::remove(path);
    return 0;
}
