#pragma once

// Small helpers shared by the benchmarks: writing generated input files and timing steps.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace bench {

// Writes content to path; a benchmark without its input cannot go on, so a failure exits.
inline void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// The processor time step takes, in milliseconds: unlike the time on the clock, it does not
// grow when other programs load the machine.
inline double Milliseconds(const std::function<void()>& step) {
    const std::clock_t start = std::clock();
    step();
    return 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC;
}

} // namespace bench
