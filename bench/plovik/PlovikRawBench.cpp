// Times the RAW reader on a generated ASCII RAW file in ngspice's layout (one million points of
// four variables, about 100 MB) beside a plain std::from_chars pass over the same numbers, and
// reports the peak memory after the read.

#include "plovik/core/PlovikState.h"
#include "plovik/core/RawReader.h"
#include "plovik/core/ReadProgress.h"
#include "plovik/core/TextFile.h"

#include "bench/common/NgspiceLayoutRaw.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    void Close() override {}
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// The floor: stream the file in 1 MB pieces and convert every number of the value rows,
// nothing else. A token cut by the end of a piece is carried to the next one.
double FromCharsPass(const std::string& path, std::size_t& numbers) {
    constexpr std::size_t Chunk = 1 << 20;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::vector<char> buffer(Chunk + 64);
    std::size_t kept = 0; // bytes carried to the front of the buffer
    bool inValues = false;
    double sum = 0;
    numbers = 0;
    for (;;) {
        const std::size_t got = std::fread(buffer.data() + kept, 1, Chunk, f);
        const bool last = got == 0;
        const char* p = buffer.data();
        const char* end = p + kept + got;
        if (!inValues) {
            const std::string_view text(p, kept + got);
            const auto values = text.find("Values:\n");
            if (values == std::string_view::npos) // the header is far shorter than a piece
                break;
            p += values + 8;
            inValues = true;
        }
        for (;;) {
            while (p < end && IsBlank(*p))
                ++p;
            const char* token = p;
            while (p < end && !IsBlank(*p))
                ++p;
            if (p == end && !last) {
                p = token;
                break;
            }
            if (token == p)
                break;
            // Each call sees its own token only: handed the whole rest of the buffer,
            // libstdc++'s from_chars gets many times slower and the floor would flatter the
            // reader.
            double v = 0;
            if (std::from_chars(token, p, v).ec != std::errc())
                break;
            sum += v;
            ++numbers;
        }
        if (last)
            break;
        kept = static_cast<std::size_t>(end - p);
        std::memmove(buffer.data(), p, kept);
    }
    std::fclose(f);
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

    // The best of a few alternating rounds, so a busy machine disturbs both figures alike.
    constexpr int Rounds = 3;
    std::unique_ptr<plovik::PlovikState> state;
    SilentProgress progress;
    long rssAfterRead = 0;
    double readSeconds = 1e30, floorSeconds = 1e30;
    std::size_t numbers = 0;
    double sum = 0;
    for (int round = 0; round < Rounds; ++round) {
        state.reset();
        state = std::make_unique<plovik::PlovikState>();
        state->Data.Allocate();
        state->Data.BeginRead();
        readSeconds = std::min(readSeconds, Seconds([&] {
                                   plovik::TextFile file;
                                   file.Open(path);
                                   plovik::RawReader(*state, file, progress, true).ReadRaw();
                               }));
        if (round == 0)
            rssAfterRead = PeakRssKb();
        floorSeconds = std::min(floorSeconds, Seconds([&] { sum = FromCharsPass(path, numbers); }));
    }

    std::printf("file: %.1f MB, %d points, %d variables, %zu numbers (checksum %g)\n",
                fileBytes / 1e6, points, Variables, numbers, sum);
    std::printf("items read: %d, points of item 1: %d\n", state->ItemCount, state->Items[1].Count);
    std::printf("RAW reader:        %.3f s (best of %d)\n", readSeconds, Rounds);
    std::printf("from_chars floor:  %.3f s (best of %d)\n", floorSeconds, Rounds);
    std::printf("ratio:             %.2f\n", readSeconds / floorSeconds);
    std::printf("stored points:     %.1f MB (DataUsed), DataSize %.1f MB\n",
                state->Data.DataUsed / 1e6, state->Data.DataSize / 1e6);
    std::printf("peak RSS: %.1f MB before the read, %.1f MB after the first\n", rssBefore / 1e3,
                rssAfterRead / 1e3);
    std::filesystem::remove(path);
    return 0;
}
