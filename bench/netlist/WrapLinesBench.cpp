// Writes a netlist whose one comment and one statement are each several megabytes long, and,
// as the reference, the same number of bytes already cut into short lines. Wrapping costs
// time in proportion to the text, so the ratio stays near 1 whatever the size.

#include "netlist/postproc/SpiceFileParamOperation.h"

#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

double secondsToWrite(const QStringList& lines, const QString& path) {
    netlist::CSpiceFileParamOperation operation;
    const auto start = std::chrono::steady_clock::now();
    operation.WriteNetlist(lines, path);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Words of nine letters and a blank, to the given number of characters.
QString words(qsizetype size) {
    QString text;
    text.reserve(size);
    while (text.size() < size)
        text += QStringLiteral("abcdefghi ");
    text.truncate(size);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 4.0;
    const qsizetype size = qsizetype(megabytes * 1024 * 1024);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.sp"));

    const QString body = words(size);
    const QStringList longLines = {QStringLiteral("*") + body, QStringLiteral("R1 a b ") + body};
    QStringList shortLines;
    for (const QString& line : longLines)
        for (qsizetype at = 0; at < line.size(); at += 70)
            shortLines.append(line.mid(at, 70));

    // The best of three alternating runs, so that neither side pays alone for a busy disk.
    double wrapped = 1e9, reference = 1e9;
    for (int run = 0; run < 3; ++run) {
        reference = std::min(reference, secondsToWrite(shortLines, path));
        wrapped = std::min(wrapped, secondsToWrite(longLines, path));
    }
    std::printf("two lines of %.1f MB each: wrapped %.3f s, same bytes in short lines %.3f s, "
                "ratio %.2f\n",
                megabytes, wrapped, reference, reference > 0 ? wrapped / reference : 0.0);
    return 0;
}
