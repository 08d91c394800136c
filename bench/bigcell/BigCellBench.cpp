// Opens a generated cell of N elements (default 10,000) in a document, then makes 300 edits
// and 300 undos on it, and prints the times and the memory against one copy of the cell: the
// time and heap of reading the cell once, the time of one full copy of its elements and of one
// build of its node map (which every edit's wire clean-up and every undo run).

#include "bench/BenchSupport.h"
#include "editor/CCirvoApp.h"
#include "editor/CCirvoDoc.h"
#include "editor/CCirvoView.h"
#include "model/CCircuit.h"
#include "model/CellLoader.h"
#include "model/CellSearch.h"
#include "model/EditorProfile.h"
#include "model/Keywords.h"
#include "platform/core/ScriptedMessages.h"

#include <QApplication>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using bench::Milliseconds;
using bench::WriteFile;

QByteArray Point(int x, int y) {
    return "{" + QByteArray::number(x) + " " + QByteArray::number(y) + "} ";
}

// Rows of an instance of "res" with a wire to the next one and a label: about 40 bytes an
// element, as a drawn schematic has.
QByteArray BigCell(int elements) {
    QByteArray text = "Info $EDITOR bench@host\n";
    for (int i = 0; i < elements; ++i) {
        const int x = (i / 3 % 100) * 100;
        const int y = (i / 300) * 100;
        if (i % 3 == 0)
            text += "Schema Icon res " + Point(x, y) + "R0  -r {" + QByteArray::number(i) + "}\n";
        else if (i % 3 == 1)
            text += "Schema Wire " + Point(x, y + 20) + Point(x + 100, y + 20) + "\n";
        else
            text += "Schema Text " + Point(x + 50, y + 40) + "{n" + QByteArray::number(i) +
                    "} CenterLeft\n";
    }
    return text;
}

double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// A size in bytes from /proc/self/status ("VmRSS:", "VmHWM:").
double StatusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + std::strlen(key)) * 1024.0;
    return 0;
}

// From now on the peak resident size starts again from the current one.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Stats {
    double max = 0;
    double sum = 0;
    int count = 0;
    void Add(double ms) {
        max = std::max(max, ms);
        sum += ms;
        ++count;
    }
    double Mean() const { return count ? sum / count : 0; }
};

model::CCirvoElement* NthOfKind(model::CCircuit& cell, int kind, int n) {
    for (const auto& e : cell.m_listElements)
        if (e->m_nKind == kind && n-- == 0)
            return e.get();
    return nullptr;
}

// One edit as the view makes it on target: select it, then move, duplicate or delete it. The
// commit (the undo snapshot and the stamps) is also timed on its own.
void Edit(editor::CCirvoDoc& doc, model::CCirvoElement* target, int i, Stats& commits) {
    model::CCircuit& cell = *doc.m_pCircuit;
    cell.DeselectAll(model::ViewKind::Schema);
    if (target)
        target->m_nSelect = 1;
    // Deleting cleans up the wires itself; a move or a duplicate is cleaned up when it ends.
    if (i % 3 == 2) {
        cell.DeleteSelected(model::ViewKind::Schema);
    } else {
        if (i % 3 == 0)
            cell.MoveSelected(10, 0);
        else
            cell.DuplicateSelected(model::ViewKind::Schema, 0, 10);
        cell.NormalizeWires(true);
    }
    commits.Add(Milliseconds([&] { doc.CommitEdit(); }));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int elements = argc > 1 ? std::atoi(argv[1]) : 10000;

    QTemporaryDir root;
    const QString dir = root.path() + "/";
    WriteFile(dir + "res.trz", "Symbol Property {20 -20} r {1k}\n"
                               "Symbol Terminal pin {0 -20} R0  -name {A}\n"
                               "Symbol Terminal pin {0 20} R0  -name {B}\n"
                               "Symbol Netlist {40 0} spice {R$name? $A $B $r}\n");
    const QByteArray text = BigCell(elements);
    WriteFile(dir + "big.trz", text);
    model::EditorProfile profile(dir + "cirvo.ini");
    profile.WriteInt("LibPath", "NumLib", 1);
    profile.WriteString("LibPath", "Lib0", dir);
    platform::ScriptedMessages messages;
    platform::setMessageService(&messages);
    editor::CCirvoApp app(profile.Path());

    // The document's open comes first, so that freed memory kept by the allocator does not
    // hide its peak.
    const double heapBefore = HeapBytes();
    const double residentBefore = StatusBytes("VmRSS:");
    ResetPeak();
    editor::CCirvoDoc doc(app);
    const double open = Milliseconds([&] {
        if (!doc.OnOpenDocument(dir + "big.trz"))
            std::exit(1);
    });
    const double openPeak = StatusBytes("VmHWM:") - residentBefore;
    const double heapOpen = HeapBytes() - heapBefore;

    // One copy: the cell read once from its file, and one full copy of its elements.
    double oneCopy = 0;
    double read = 0;
    double fullCopy = 0;
    double nodeMap = 0;
    {
        const double heap = HeapBytes();
        model::CCircuit caller;
        model::CellSearch::SetPathName(caller, dir + "other.trz");
        model::CCircuit* copy = nullptr;
        read = Milliseconds([&] { copy = model::CellLoader::LoadCellTree(caller, "big.trz", 1); });
        oneCopy = HeapBytes() - heap;
        // The references are the best of three, as one figure alone follows the machine's load.
        fullCopy = nodeMap = 1e300;
        for (int round = 0; round < 3; ++round) {
            model::CCircuit deep;
            fullCopy = std::min(fullCopy, Milliseconds([&] { deep.CopyCircuit(*copy); }));
            nodeMap = std::min(nodeMap, Milliseconds([&] { copy->BuildNodes(); }));
        }
        app.RemoveCircuit("big.trz");
    }

    Stats edits;
    Stats commits;
    Stats undos;
    for (int i = 0; i < editor::CCirvoDoc::kUndoSlots; ++i) {
        model::CCirvoElement* target =
            NthOfKind(*doc.m_pCircuit, i % 2 ? model::EditMode::Wire : model::EditMode::Icon,
                      (i * 37) % 1000);
        edits.Add(Milliseconds([&] { Edit(doc, target, i, commits); }));
    }
    for (int i = 0; i < editor::CCirvoDoc::kUndoSlots; ++i)
        undos.Add(Milliseconds([&] { doc.OnEditUndo(); }));
    const double heapAfter = HeapBytes() - heapBefore;

    // A fit measures the texts by drawing the cell unseen until the frame settles; against
    // one drawing of the window, the best of three each.
    double screen = 1e300;
    double fit = 1e300;
    {
        editor::CCirvoView view(app, &doc);
        view.resize(800, 600);
        view.OnInitialUpdate();
        view.RenderScreenImage();
        for (int round = 0; round < 3; ++round) {
            screen = std::min(screen, Milliseconds([&] { view.RenderScreenImage(); }));
            view.OnZoomIn();
            view.RenderScreenImage();
            fit = std::min(fit, Milliseconds([&] { view.OnZoomFit(); }));
        }
    }

    const double mb = 1024.0 * 1024.0;
    std::printf("cell of %d elements, %lld bytes\n", elements, static_cast<long long>(text.size()));
    std::printf("one copy (read once): %.1f ms, %.2f MB; one full element copy: %.2f ms\n", read,
                oneCopy / mb, fullCopy);
    std::printf("one node map build:   %.2f ms\n", nodeMap);
    std::printf("open:                 %.1f ms (%.2f x one read; target < 500 ms)\n", open,
                open / read);
    std::printf("  peak resident:      %.2f MB (%.2f x one copy; target < 3)\n", openPeak / mb,
                openPeak / oneCopy);
    std::printf("  heap after open:    %.2f MB (%.2f x one copy)\n", heapOpen / mb,
                heapOpen / oneCopy);
    std::printf("300 edits:            max %.2f ms, mean %.2f ms (mean %.2f x one full copy; "
                "%.1f x one node map build; target < 20 ms)\n",
                edits.max, edits.Mean(), edits.Mean() / fullCopy, edits.Mean() / nodeMap);
    std::printf("  their commits:      max %.2f ms, mean %.2f ms (mean %.2f x one full copy)\n",
                commits.max, commits.Mean(), commits.Mean() / fullCopy);
    std::printf("300 undos:            max %.2f ms, mean %.2f ms (mean %.2f x one full copy; "
                "%.1f x one node map build; target < 20 ms)\n",
                undos.max, undos.Mean(), undos.Mean() / fullCopy, undos.Mean() / nodeMap);
    std::printf("heap after them:      %.2f MB (%.2f x one copy; target < 5)\n", heapAfter / mb,
                heapAfter / oneCopy);
    std::printf("one window drawing:   %.1f ms\n", screen);
    std::printf("one fit:              %.1f ms (%.2f x one window drawing)\n", fit, fit / screen);
    std::printf("messages shown: %lld\n", static_cast<long long>(messages.shownTexts().size()));
    platform::setMessageService(nullptr);
    return 0;
}
