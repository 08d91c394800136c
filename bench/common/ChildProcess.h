#pragma once

// Runs a piece of benchmark work in a forked child, so that the peak resident memory it reports
// is that work's own, and hands its figures back to the parent through a pipe.

#include <chrono>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

namespace bench {

inline double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The peak resident memory of this process so far, in kB.
inline long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Figures is a plain record; work fills it in the child, whose peak resident memory in kB goes
// into peakKb. A child that fails to report gives a value-initialised record.
template <class Figures, class Work> Figures InChild(Work&& work, long Figures::*peakKb) {
    static_assert(std::is_trivially_copyable_v<Figures>);
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Figures figures{};
        work(figures);
        figures.*peakKb = PeakKb();
        const bool sent = write(fds[1], &figures, sizeof figures) == ssize_t(sizeof figures);
        // Nothing of the parent (exit handlers, stdio buffers) may run a second time here.
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    Figures figures{};
    if (child < 0 || read(fds[0], &figures, sizeof figures) != ssize_t(sizeof figures))
        figures = {};
    close(fds[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return figures;
}

} // namespace bench
