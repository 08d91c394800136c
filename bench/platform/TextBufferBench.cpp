// Loads a text of many short lines (a RAW listing's shape) into the text buffer and edits it,
// each step timed against copying the whole text once, the least any load of it could cost.
// Memory is the growth of the resident size while the buffer holds the text. Replace All (one
// match in five lines) and its undo are timed against QString::replace over the same text.

#include "platform/core/TextBuffer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace {

double Milliseconds(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

QString RawListing(int lines) {
    QString text;
    text.reserve(qsizetype(lines) * 24);
    for (int i = 0; i < lines; ++i) {
        if (i % 5 == 0)
            text += QStringLiteral(" %1\t%2e-12\n").arg(i / 5).arg(i);
        else
            text += QStringLiteral("\t1.%1e-01\n").arg(i * 7919 % 1000000000, 15, 10, QChar(u'0'));
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const int lines = argc > 1 ? std::atoi(argv[1]) : 500'000;
    const QString text = RawListing(lines);
    std::printf("%d lines, %.1f MB as UTF-16\n", lines, double(text.size()) * 2 / 1e6);

    const std::string bytes = text.toStdString();
    const QString what = QStringLiteral("e-12"), with = QStringLiteral("E-12");

    // The best of three, copy and load alternating, so that neither pays alone for a busy machine.
    double copy = 1e9, load = 1e9, copyBytes = 1e9, loadUtf8 = 1e9, join = 1e9, split = 1e9,
           find = 1e9, undo = 1e9;
    double replace = 1e9, replaceAll = 1e9, undoAll = 1e9;
    qsizetype matches = 0;
    long grown = 0;
    for (int run = 0; run < 3; ++run) {
        copy = std::min(copy, Milliseconds([&] {
                            const QString copied(text.constData(), text.size());
                            std::printf("%s", copied.isEmpty() ? "empty" : "");
                        }));
        platform::TextBuffer buffer;
        const long before = ResidentKb();
        load = std::min(load, Milliseconds([&] { buffer.SetText(text); }));
        if (run == 0) // later runs reuse the memory the first one gave back
            grown = ResidentKb() - before;
        join = std::min(
            join, Milliseconds([&] { std::printf("%s", buffer.Text().isEmpty() ? "empty" : ""); }));
        split = std::min(split, Milliseconds([&] { buffer.Replace({3, 2}, {3, 2}, "x\ny"); }));
        find = std::min(find, Milliseconds([&] { buffer.Find(QStringLiteral("none"), {}); }));
        undo = std::min(undo, Milliseconds([&] { buffer.Undo(); }));

        std::string owned;
        copyBytes = std::min(copyBytes, Milliseconds([&] { owned = bytes; }));
        loadUtf8 = std::min(loadUtf8, Milliseconds([&] { buffer.LoadUtf8(std::move(owned)); }));
        replace = std::min(replace, Milliseconds([&] {
                               QString replaced = text;
                               replaced.replace(what, with, Qt::CaseInsensitive);
                           }));
        replaceAll =
            std::min(replaceAll, Milliseconds([&] { matches = buffer.ReplaceAll(what, with); }));
        undoAll = std::min(undoAll, Milliseconds([&] { buffer.Undo(); }));
    }
    const auto row = [copy](const char* what, double ms) {
        std::printf("  %-28s %8.1f ms   ratio to one copy %.2f\n", what, ms, ms / copy);
    };
    row("copy of the text (reference)", copy);
    row("load (SetText)", load);
    row("whole text back (Text)", join);
    row("split a line near the top", split);
    row("find, no match", find);
    row("undo the split", undo);
    std::printf("  %-28s %8.1f ms\n", "copy of its UTF-8 bytes", copyBytes);
    std::printf("  %-28s %8.1f ms   ratio to one copy of the bytes %.2f\n",
                "load of them (LoadUtf8)", loadUtf8, loadUtf8 / copyBytes);
    std::printf("  Replace All of %lld matches\n", static_cast<long long>(matches));
    const auto againstReplace = [replace](const char* what, double ms) {
        std::printf("  %-28s %8.1f ms   ratio to QString::replace %.2f\n", what, ms, ms / replace);
    };
    againstReplace("QString::replace (reference)", replace);
    againstReplace("ReplaceAll", replaceAll);
    againstReplace("undo of the Replace All", undoAll);
    std::printf("  memory while loaded: +%.1f MB (%.2f of the text's own size)\n", grown / 1024.0,
                grown * 1024.0 / (double(text.size()) * 2));
    return 0;
}
