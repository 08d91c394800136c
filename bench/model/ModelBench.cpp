// Times the cell file reader, the wire clean-up, the node map build and the writer on a
// generated cell of N wires and N instances (default 100,000; several counts may be given, so
// that the times of N and 2N show whether a step grows faster than linearly). Then times the
// encoding of one long text of a cell against turning the same text into UTF-8.

#include "model/CCircuit.h"
#include "model/CellFileText.h"
#include "model/Keywords.h"

#include <QBuffer>
#include <QByteArray>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Blocks of three instances and three wires: two wires that meet end to end (merged), a wire
// ending on the merged one (split there), and instance terminals on the wire ends.
QByteArray GenerateCell(int count) {
    const int blocks = (count + 2) / 3;
    const int side = int(std::ceil(std::sqrt(double(blocks))));
    QByteArray text;
    text.reserve(qsizetype(blocks) * 200);
    text += "Info $EDITOR bench@host\nInfo $MDATE 2024/01/01\nInfo $MTIME 00:00:00\n";
    for (int b = 0; b < blocks; ++b) {
        const int x = (b % side) * 300;
        const int y = (b / side) * 200;
        auto point = [](int px, int py) {
            return "{" + QByteArray::number(px) + " " + QByteArray::number(py) + "} ";
        };
        text += "Schema Icon inv " + point(x, y) + "R0  -w {2u}\n";
        text += "Schema Icon inv " + point(x + 160, y) + "R0 \n";
        text += "Schema Icon inv " + point(x, y + 100) + "RX \n";
        text += "Schema Wire " + point(x + 40, y) + point(x + 100, y) + "\n";
        text += "Schema Wire " + point(x + 100, y) + point(x + 160, y) + "\n";
        text += "Schema Wire " + point(x + 130, y - 50) + point(x + 130, y) + "\n";
    }
    return text;
}

double Time(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void Run(int count) {
    model::CCircuit inv;
    inv.m_strCellName = "inv";
    for (int i = 0; i < 2; ++i) {
        auto t = std::make_unique<model::CCirvoElement>();
        t->m_nView = model::ViewKind::Symbol;
        t->m_nKind = model::EditMode::Terminal;
        t->m_ptOrigin = QPoint(i * 40, 0);
        inv.m_listElements.push_back(std::move(t));
    }
    auto w = std::make_unique<model::CCirvoElement>();
    w->m_nView = model::ViewKind::Symbol;
    w->m_nKind = model::EditMode::Property;
    w->m_strName = "w";
    w->SetValue("1u");
    inv.m_listElements.push_back(std::move(w));

    const QByteArray input = GenerateCell(count);
    model::CCircuit cell;
    const double read = Time([&] {
        QBuffer buffer;
        buffer.setData(input);
        buffer.open(QIODevice::ReadOnly);
        cell.ReadCellFile(buffer);
        for (auto& e : cell.m_listElements)
            if (e->m_nKind == model::EditMode::Icon) {
                e->m_pCell = &inv;
                e->BindProperties();
            }
    });
    const double cleanup = Time([&] { cell.NormalizeWires(false); });
    if (std::getenv("MODEL_BENCH_STEPS")) {
        // The clean-up's steps one by one on a fresh copy of the input.
        model::CCircuit again;
        QBuffer buffer;
        buffer.setData(input);
        buffer.open(QIODevice::ReadOnly);
        again.ReadCellFile(buffer);
        for (auto& e : again.m_listElements)
            if (e->m_nKind == model::EditMode::Icon)
                e->m_pCell = &inv;
        const double diagonal = Time([&] { again.SplitDiagonalWires(); });
        const double zero = Time([&] { again.RemoveZeroWires(); });
        const double firstNodes = Time([&] { again.BuildNodes(); });
        const double merge = Time([&] { again.MergeCollinearWires(); });
        const double covered = Time([&] { again.RemoveCoveredWires(false); });
        const double split = Time([&] { again.SplitWiresAtNodes(false); });
        const double rebuild = Time([&] { again.BuildNodes(); });
        std::printf("  split diagonal %.1f, zero %.1f, nodes %.1f, merge %.1f, covered %.1f, "
                    "split at nodes %.1f, nodes again %.1f ms\n",
                    diagonal, zero, firstNodes, merge, covered, split, rebuild);
    }
    const double nodes = Time([&] { cell.BuildNodes(); });
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    const double write = Time([&] { cell.Serialize(output); });

    int wires = 0;
    for (const auto& e : cell.m_listElements)
        wires += e->m_nKind == model::EditMode::Wire;
    std::printf("%7d wires and instances: read %7.1f ms, clean-up %7.1f ms, node map %6.1f ms, "
                "write %6.1f ms (%d wires, %lld nodes, %lld bytes after)\n",
                count, read, cleanup, nodes, write, wires, (long long)cell.m_mapNodes.size(),
                (long long)output.data().size());
}

// A text of 8 Mi characters with braces, tabs, line breaks and markers, as a long note holds.
void RunLongText() {
    const QString piece =
        QString("{note}\tline } with {x} ") + QChar(model::CellFileText::kEscape) + QChar('\n');
    const qsizetype length = qsizetype(8) << 20;
    QString text;
    text.reserve(length);
    while (text.size() + piece.size() <= length)
        text += piece;
    QString encoded;
    QByteArray utf8;
    const double encode = Time([&] { encoded = model::CellFileText::EncodeGroup(text); });
    const double reference = Time([&] { utf8 = text.toUtf8(); });
    std::printf("text of %lld characters: encoded in %.1f ms, UTF-8 of it (reference) %.1f ms, "
                "ratio %.2f\n",
                (long long)text.size(), encode, reference, encode / reference);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        Run(50000);
        Run(100000);
        RunLongText();
        return 0;
    }
    for (int i = 1; i < argc; ++i)
        Run(std::atoi(argv[i]));
    RunLongText();
    return 0;
}
