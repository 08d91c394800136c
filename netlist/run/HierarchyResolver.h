#pragma once

#include "model/HashOrderMap.h"
#include "netlist/lines/BusNames.h"
#include "netlist/naming/NetLabelClashes.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace model {
class CCircuit;
class CCirvoElement;
struct EditorSettings;
} // namespace model

namespace netlist {

class NetlistLog;

// The global nets met in one run, net name to the empty string, in the order every global-net
// line of the netlist uses.
using GlobalNetMap = model::HashOrderMap<QString>;

// Lines of text in UTF-8, each ended by "\n", held in blocks of a fixed size: a long text
// grows without being copied, which would leave the memory of each earlier copy behind.
class TextBlocks {
public:
    static constexpr qsizetype kBlockSize = 64 * 1024;

    void AppendLine(const QString& line);
    // Gives back the room the last block did not use.
    void Close();
    const std::vector<QByteArray>& Blocks() const { return m_blocks; }

private:
    std::vector<QByteArray> m_blocks;
};

// Verilog text in the case the options ask for: all upper case under bNodeUpperCase.
QString VerilogCase(const model::EditorSettings& options, const QString& text);

// One cell of a resolved hierarchy: its nets and instances named for the run's format, and
// the lines its instances stand for, as final text.
struct ResolvedCell {
    model::CCircuit* cell = nullptr;
    TextBlocks instanceLines;
    // The net at the first connection of each port instance and net label, the only nets
    // the writer names itself: the cell's node map may go once the cell is resolved.
    QHash<const model::CCirvoElement*, QString> labelNets;

    QString FirstNetName(const model::CCirvoElement& e) const { return labelNets.value(&e); }
};

// Everything a netlist run writes, found before a line is written: the top cell first, then,
// depth first, every cell that an instance calls as a child, each once.
struct ResolvedHierarchy {
    std::vector<ResolvedCell> cells;
    GlobalNetMap globalNets;
    // Set when a cell below calls a cell that contains it; the walk stopped there.
    QString selfCall;
};

// What a netlist run shows once over all its cells: the net-label clashes, which it shows when
// the cells are resolved, and the malformed bus ranges it has shown.
struct RunWarnings {
    NetLabelClashes labelClashes;
    ShownBusRanges busRanges;
};

// The first step of a netlist run: loads every cell below the top cell, names each one and
// makes the text of its instances, in the order the netlist takes them. Every question and
// warning of these steps is shown here, in that order; the log shows the cell at work.
class HierarchyResolver {
public:
    // options: the netlist options of the run, for the format given. Without warnings, each
    // cell's label clashes are shown with it and every malformed bus range where it is met.
    HierarchyResolver(const model::EditorSettings& options, int format, NetlistLog& log,
                      RunWarnings* warnings = nullptr);

    // False when a cell below calls a cell that contains it (a file edited by hand): its
    // netlist would call itself without end; selfCall says where. The cells resolved up to
    // there stay in hierarchy.
    bool Resolve(model::CCircuit& top, ResolvedHierarchy& hierarchy);

private:
    // An instance that calls a child cell, named as the netlist names it.
    struct ChildCall {
        const model::CCircuit* cell;
        QString instanceName;
    };

    bool ResolveCell(model::CCircuit& cell);
    void ResolveInstance(model::CCircuit& cell, model::CCirvoElement& instance, bool top,
                         TextBlocks& lines);
    void ResolveEntry(model::CCircuit& cell, model::CCirvoElement& instance, int k,
                      TextBlocks& lines);
    std::optional<ChildCall> ChildCallOf(const model::CCirvoElement& instance) const;
    bool ResolveChildren(model::CCircuit& cell, const std::vector<ChildCall>& children);
    // Whether the child is one of the cells being resolved, from the top down to cell; the
    // self-call text then names the instance that calls it.
    bool CallsOpenCell(const model::CCircuit& cell, const ChildCall& child);
    // The MOSFET line with the format's options applied; a malformed one is shown to the user
    // where it is met and written as it is.
    QString MosLineText(const QString& line);
    // The malformed bus ranges the run has shown; null without a run's warnings.
    ShownBusRanges* ShownRanges() const { return m_warnings ? &m_warnings->busRanges : nullptr; }

    const model::EditorSettings& m_options;
    int m_nFormat;
    NetlistLog& m_log;
    RunWarnings* m_warnings;
    // Whether a transistor written without the diffusion parameters asked for was told of.
    bool m_bMosNoteShown = false;
    ResolvedHierarchy* m_hierarchy = nullptr;
    // The file names of the children met so far.
    QSet<QString> m_childFiles;
    std::vector<const model::CCircuit*> m_open;
};

} // namespace netlist
