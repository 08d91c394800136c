// Netlists the generated block hierarchy the way a user does from the menu: the netlist
// dialog, shown offscreen, writes the SPICE netlist when its button is clicked, and the time
// runs from the click until the dialog has shown the end of the run. Beside it, on the same
// design, the run called as a library (a plain log, no window) is the reference. Each run is
// a child process opening the top cell as the editor does, so that its peak memory is its
// own. Both designs (1x and 2x the blocks) are measured, without and with the
// post-processor's parameter expansion.
//
// Printed: CPU seconds and peak MB of each path, the menu path's ratio to the library run
// (target <= 1.5) and each path's growth from 1x to 2x (target <= 2.2).
//
// usage: netlist_dialog_bench [blocks] [resistors-per-block] [repeats]

#include "bench/common/BlockHierarchy.h"
#include "bench/common/ChildProcess.h"
#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/CellLoader.h"
#include "model/CellSearch.h"
#include "model/EditorProfile.h"
#include "model/Keywords.h"
#include "netlist/run/NetlistLog.h"
#include "netlist/run/NetlistRun.h"
#include "netlist/ui/CDlgNetSim.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

struct Figures {
    double cpu = 0;
    long peakKb = 0;
    int logLines = 0;
    bool ok = false;
};

enum class Path { Library, Menu };

std::function<void(Figures&)> Netlist(const QString& root, Path path, bool postProcess) {
    return [=](Figures& f) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int argc = 1;
        char name[] = "netlist_dialog_bench";
        char* argv[] = {name, nullptr};
        QApplication application(argc, argv);
        model::ScopedAppContext context;
        context.context().libPathSets.Append(model::LibPathSet("lib", {root + "/lib/"}));
        context.context().settings.bExpandParam = postProcess ? 1 : 0;

        // What the open document holds when the user picks the menu item.
        model::CCircuit caller;
        model::CellSearch::SetPathName(caller, root + "/design/top.trz");
        model::CCircuit* top = model::CellLoader::LoadCellTree(caller, "top", 1);
        top->NormalizeWires(false);

        if (path == Path::Library) {
            netlist::NetlistLog log;
            netlist::NetlistRun run(*top, model::app().settings, model::NetlistFormat::Spice,
                                    "top.sp", log);
            const double start = bench::CpuSeconds();
            f.ok = run.MakeNetlist() != 0;
            f.cpu = bench::CpuSeconds() - start;
            f.logLines = int(log.Lines().size());
            return;
        }
        model::EditorProfile profile(root + "/cirvo.ini");
        netlist::CDlgNetSim dialog(*top, context.context(), profile);
        dialog.show();
        QApplication::processEvents();
        auto* make =
            dialog.findChild<QPushButton*>(QString::number(netlist::CDlgNetSim::IDC_MAKE_NETLIST));
        const double start = bench::CpuSeconds();
        make->click();
        QApplication::processEvents();
        f.cpu = bench::CpuSeconds() - start;
        auto* log = dialog.findChild<QListWidget*>(QString::number(netlist::CDlgNetSim::IDC_LOG));
        f.logLines = log->count();
        f.ok = log->count() > 0 && log->item(0)->text().startsWith(QStringLiteral("要した時間"));
    };
}

// The best of repeats runs, by CPU time.
Figures Best(const QString& root, Path path, bool postProcess, int repeats) {
    Figures best;
    for (int r = 0; r < repeats; ++r) {
        const Figures f =
            bench::InChild<Figures>(Netlist(root, path, postProcess), &Figures::peakKb);
        if (!f.ok) {
            std::fprintf(stderr, "%s run failed\n", path == Path::Menu ? "menu" : "library");
            std::exit(1);
        }
        if (r == 0 || f.cpu < best.cpu)
            best = f;
    }
    return best;
}

const char* Verdict(bool holds) {
    return holds ? "holds" : "MISSED";
}

} // namespace

int main(int argc, char** argv) {
    const int blocks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1100;
    const int resistors = argc > 2 ? std::max(1, std::atoi(argv[2])) : 89;
    const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;

    QTemporaryDir once;
    QTemporaryDir twice;
    const long long counts[2] = {bench::WriteBlockHierarchy(once.path(), blocks, resistors),
                                 bench::WriteBlockHierarchy(twice.path(), 2 * blocks, resistors)};
    const QString roots[2] = {once.path(), twice.path()};

    std::printf("SPICE netlist of the block hierarchy, best CPU time of %d runs\n", repeats);
    std::printf("%-16s %-5s %8s %10s %9s %10s %9s %9s %9s\n", "post-processor", "size", "cells",
                "instances", "lib [s]", "lib [MB]", "menu [s]", "menu [MB]", "menu/lib");
    for (const bool post : {false, true}) {
        Figures library[2];
        Figures menu[2];
        for (int size = 0; size < 2; ++size) {
            library[size] = Best(roots[size], Path::Library, post, repeats);
            menu[size] = Best(roots[size], Path::Menu, post, repeats);
            const double ratio = menu[size].cpu / library[size].cpu;
            std::printf("%-16s %-5s %8d %10lld %9.3f %10.1f %9.3f %9.1f %9.2f   <= 1.5: %s\n",
                        post ? "expansion on" : "off", size == 0 ? "1x" : "2x",
                        (size + 1) * blocks + 1, counts[size], library[size].cpu,
                        library[size].peakKb / 1024.0, menu[size].cpu, menu[size].peakKb / 1024.0,
                        ratio, Verdict(ratio <= 1.5));
        }
        const double libraryGrowth = library[1].cpu / library[0].cpu;
        const double menuGrowth = menu[1].cpu / menu[0].cpu;
        std::printf("%-16s per doubling: library %.2f x, menu %.2f x   <= 2.2: %s\n",
                    post ? "expansion on" : "off", libraryGrowth, menuGrowth,
                    Verdict(libraryGrowth <= 2.2 && menuGrowth <= 2.2));
    }
    return 0;
}
