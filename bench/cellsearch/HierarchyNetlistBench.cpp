// Netlists a generated hierarchy as a user opens and netlists it: a top cell calling B block
// cells (default 1,100 blocks of 89 resistors and two ports, about 100,000 instances in 1,101
// cells), then the hierarchy twice that size, then the first one again with a 5,000-cell
// library in the library folder. Prints each processor time and its ratio to the first one.

#include "bench/BenchSupport.h"
#include "bench/common/BlockHierarchy.h"
#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/CellLoader.h"
#include "model/CellSearch.h"
#include "model/Keywords.h"
#include "netlist/run/NetlistLog.h"
#include "netlist/run/NetlistRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using bench::Milliseconds;

// Milliseconds to open the top cell and write its SPICE netlist; the instance count in count.
double NetlistHierarchy(int blocks, int resistors, int extraLibraryCells, long long& count) {
    QTemporaryDir root;
    const QString lib = root.filePath("lib/");
    const QString design = root.filePath("design/");
    count = bench::WriteBlockHierarchy(root.path(), blocks, resistors, extraLibraryCells);

    model::ScopedAppContext context;
    context.context().libPathSets.Append(model::LibPathSet("lib", {lib}));
    return Milliseconds([&] {
        model::CCircuit caller;
        model::CellSearch::SetPathName(caller, design + "top.trz");
        model::CCircuit* cell = model::CellLoader::LoadCellTree(caller, "top", 1);
        cell->NormalizeWires(false);
        netlist::NetlistLog log;
        netlist::NetlistRun run(*cell, model::app().settings, model::NetlistFormat::Spice, "top.sp",
                                log);
        if (!run.MakeNetlist()) {
            std::fprintf(stderr, "netlist run failed\n");
            std::exit(1);
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int blocks = argc > 1 ? std::atoi(argv[1]) : 1100;
    const int resistors = argc > 2 ? std::atoi(argv[2]) : 89;

    // Each figure is the best of three runs, taken in turns, so that a passing load on the
    // machine or the allocator's first growth does not land on one of them alone.
    long long count = 0;
    long long twiceCount = 0;
    double base = 1e300;
    double twice = 1e300;
    double library = 1e300;
    for (int round = 0; round < 3; ++round) {
        base = std::min(base, NetlistHierarchy(blocks, resistors, 0, count));
        twice = std::min(twice, NetlistHierarchy(2 * blocks, resistors, 0, twiceCount));
        library = std::min(library, NetlistHierarchy(blocks, resistors, 5000, count));
    }
    std::printf("%d cells, %lld instances:              %8.0f ms\n", blocks + 1, count, base);
    std::printf("%d cells, %lld instances:              %8.0f ms (%.2f x; target <= 2.2)\n",
                2 * blocks + 1, twiceCount, twice, twice / base);
    std::printf("%d cells beside a 5,000-cell library:   %8.0f ms (%.2f x; target < 1.10)\n",
                blocks + 1, library, library / base);
    return 0;
}
