// Runs the netlist post-processor on one deck, as a SPICE netlist run with parameter expansion
// on does: binning and its two options off, the default line width. The report is written
// beside the output (output + ".err") and printed; the exit code is non-zero when the run
// reported errors or could not write its output.
//
// usage: netlist-postproc <input deck> <output deck>

#include "netlist/postproc/SpiceFileParamOperation.h"

#include <QFile>
#include <QString>

#include <cstdio>

namespace {

void PrintReport(const QString& reportPath) {
    QFile report(reportPath);
    if (report.open(QIODevice::ReadOnly))
        std::fwrite(report.readAll().constData(), 1, report.size(), stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <input deck> <output deck>\n", argv[0]);
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QString report = output + QStringLiteral(".err");
    if (!QFile::exists(input)) {
        std::fprintf(stderr, "%s: no such file\n", argv[1]);
        return 2;
    }
    // Message boxes go to stderr: no message service is installed.
    netlist::CSpiceFileParamOperation operation;
    const int result = operation.Process(input, output, report, {.expandParam = true});
    PrintReport(report);
    return result == netlist::CSpiceFileParamOperation::kProcessSucceeded ? 0 : 1;
}
