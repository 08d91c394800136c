/*
 * Walks a run's hierarchy depth first from the top cell and leaves each cell's final instance text
 * in a ResolvedHierarchy for the writer. ResolveCell names a cell, turns its instances' net lines
 * into text in order of position and stores the cell, and only then resolves the children its
 * instances call, so each parent precedes its children. m_childFiles limits each child file to one
 * visit per run, and m_open holds the chain of cells being resolved, which every child call is
 * checked against.
 */
#include "netlist/run/HierarchyResolver.h"

#include "model/CCircuit.h"
#include "model/CWordList.h"
#include "model/CellLoader.h"
#include "model/EditorSettings.h"
#include "model/Keywords.h"
#include "model/MosDiffusionParams.h"
#include "netlist/lines/ArrayExpansion.h"
#include "netlist/lines/VerilogPorts.h"
#include "netlist/naming/InstanceText.h"
#include "netlist/run/CellElements.h"
#include "netlist/run/NetlistLog.h"
#include "platform/core/Messages.h"

#include <algorithm>
#include <optional>

namespace netlist {

namespace {

using CellElements::ElementName;
using CellElements::ReferencedCellName;

// Net formats as GetNetFormat reports them: a "Child" entry 0 makes the instance a call of its
// bound cell, and a "primitive" entry writes no line.
const QString kChildFormat = QStringLiteral("Child");
const QString kPrimitiveFormat = QStringLiteral("primitive");

// Marks the end of an escaped net name while the Verilog instance text is expanded bit by bit:
// a blank there would split the word that the expansion pairs with the terminal's word. No
// name holds this character.
constexpr QChar kEscapedNameEnd(0xFDD0);

// An element without a node gets no entry here, and FirstNetName then gives an empty string.
QHash<const model::CCirvoElement*, QString> LabelNets(const model::CCircuit& cell) {
    QHash<const model::CCirvoElement*, QString> nets;
    for (const auto& e : cell.m_listElements)
        if ((CellElements::IsPortInstance(*e) || CellElements::IsNetLabel(*e)) &&
            e->GetNodeCount() > 0)
            nets.insert(e.get(), e->GetNode(0)->m_strNetName);
    return nets;
}

// The instances by origin x, then y; equal origins keep their list order.
std::vector<model::CCirvoElement*> InstanceOrder(const model::CCircuit& cell) {
    // Example: origins (10,5), (0,9) and (10,2) come out as (0,9), (10,2), (10,5), so the netlist
    // follows the drawing rather than the element list.
    std::vector<model::CCirvoElement*> order = CellElements::OfKind(cell, model::EditMode::Icon);
    std::stable_sort(order.begin(), order.end(),
                     [](const model::CCirvoElement* a, const model::CCirvoElement* b) {
                         if (a->m_ptOrigin.x() != b->m_ptOrigin.x())
                             return a->m_ptOrigin.x() < b->m_ptOrigin.x();
                         return a->m_ptOrigin.y() < b->m_ptOrigin.y();
                     });
    return order;
}

// The module word and the instance's text as one line of single blanks, indented by two, with
// the brackets of the instance name made "_" and a blank after each escaped net name.
QString VerilogInstanceLine(QStringView moduleWord, const QString& text) {
    QString joined;
    joined.reserve(moduleWord.size() + 1 + text.size());
    joined.append(moduleWord).append(QChar(' ')).append(text);
    joined.replace(kEscapedNameEnd, QChar(' '));
    QString normal;
    model::CWordList::WordViews words;
    model::CWordList::SplitViews(joined, normal, words, model::CWordList::Braces::Keep);
    QString line;
    line.reserve(joined.size() + 2);
    line += u"  ";
    for (qsizetype i = 0; i < std::max<qsizetype>(words.size(), 2); ++i) {
        if (i > 0)
            line += QChar(' ');
        if (i >= words.size())
            continue;
        const qsizetype start = line.size();
        line += words[i];
        // Word 1 is the instance name and is edited in place, so "inv[3]" becomes "inv_3_"; net
        // words keep their brackets.
        if (i == 1) {
            QChar* name = line.data() + start;
            std::replace_if(
                name, name + words[i].size(),
                [](QChar c) { return c == QChar('[') || c == QChar(']'); }, QChar('_'));
        }
    }
    return line;
}

} // namespace

// A new block starts when the last one cannot take the line and its "\n" within kBlockSize.
// Example: 65,530 bytes held plus a 10-byte line needs 65,541, above 65,536. A longer line gets a
// block reserved to its own size.
void TextBlocks::AppendLine(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    if (m_blocks.empty() || m_blocks.back().size() + bytes.size() + 1 > kBlockSize) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(std::max(kBlockSize, bytes.size() + 1));
    }
    m_blocks.back().append(bytes).append('\n');
}

void TextBlocks::Close() {
    if (!m_blocks.empty())
        m_blocks.back().squeeze();
}

HierarchyResolver::HierarchyResolver(const model::EditorSettings& options, int format,
                                     NetlistLog& log, RunWarnings* warnings)
    : m_options(options), m_nFormat(format), m_log(log), m_warnings(warnings) {}

// The top cell is recognised by hierarchy.cells being empty when its turn comes, so hierarchy is
// expected to start empty.
bool HierarchyResolver::Resolve(model::CCircuit& top, ResolvedHierarchy& hierarchy) {
    m_hierarchy = &hierarchy;
    m_childFiles.clear();
    m_open.clear();
    const bool resolved = ResolveCell(top);
    m_hierarchy = nullptr;
    return resolved;
}

bool HierarchyResolver::ResolveCell(model::CCircuit& cell) {
    // Only the top cell keeps instances named with "#" and keeps its node map.
    const bool top = m_hierarchy->cells.empty();

    m_log.AddLine(cell.m_strPathName + QStringLiteral(" を処理中...."));
    m_log.Refresh();

    cell.NameNets(m_options, m_warnings ? &m_warnings->labelClashes : nullptr);
    cell.BuildInstanceLines(m_nFormat, m_options);
    cell.AssignInstanceNames(m_nFormat);
    const std::vector<model::CCirvoElement*> order = InstanceOrder(cell);

    if (CellElements::HasTerminals(cell))
        cell.CheckSymbolPorts(ShownRanges());
    TextBlocks lines;
    std::vector<ChildCall> children;
    // Children are gathered in the same position order but resolved only after the cell is stored,
    // which gives the depth-first order.
    for (model::CCirvoElement* instance : order) {
        ResolveInstance(cell, *instance, top, lines);
        if (std::optional<ChildCall> child = ChildCallOf(*instance))
            children.push_back(std::move(*child));
        // Its text holds all the writer needs; whoever reads its lines next makes them anew.
        instance->ClearNetLines();
    }
    lines.Close();
    m_hierarchy->cells.push_back({&cell, std::move(lines), LabelNets(cell)});
    // A child no window shows gives its node map back now: held for every cell of a large
    // hierarchy until the writing, the maps were a third of a run's memory. Whoever reads
    // the cell's nets next builds them again.
    if (!top)
        cell.ReleaseNetlistWork();

    m_log.RemoveTopLine();
    m_log.AddLine(cell.m_strPathName);

    m_open.push_back(&cell);
    const bool resolved = ResolveChildren(cell, children);
    m_open.pop_back();
    return resolved;
}

// A complaint is shown for every malformed line, and the line's text is returned either way.
QString HierarchyResolver::MosLineText(const QString& line) {
    model::MosLine mos = model::AddMosDiffusionParams(line, m_options, m_nFormat);
    if (!mos.complaint.isEmpty())
        platform::messageBox(mos.complaint);
    // Said once a run: every transistor of a parameterised cell would say it again.
    if (!mos.note.isEmpty() && !m_bMosNoteShown) {
        m_bMosNoteShown = true;
        platform::messageBox(mos.note);
    }
    return std::move(mos.text);
}

QString VerilogCase(const model::EditorSettings& options, const QString& text) {
    return options.bNodeUpperCase == 1 ? text.toUpper() : text;
}

void HierarchyResolver::ResolveInstance(model::CCircuit& cell, model::CCirvoElement& instance,
                                        bool top, TextBlocks& lines) {
    if (ReferencedCellName(instance).startsWith(QLatin1String("ripper")))
        return;
    if (!top && ElementName(instance).startsWith(QChar('#')))
        return;
    for (int k = 0; k < instance.GetNetLineCount(); ++k)
        ResolveEntry(cell, instance, k, lines);
}

void HierarchyResolver::ResolveEntry(model::CCircuit& cell, model::CCirvoElement& instance, int k,
                                     TextBlocks& lines) {
    // With the terminal priority "global", the net of the node that has the entry's own index, if
    // there is one, is added to globalNets the first time it is met. That first meeting fixes the
    // order of the global-net lines.
    if (instance.GetNetFormat(k) == kPrimitiveFormat) {
        if (instance.GetTerminalPriority(k) == QLatin1String("global") &&
            k < instance.GetNodeCount()) {
            const QString net = instance.GetNode(k)->m_strNetName;
            if (!m_hierarchy->globalNets.contains(net))
                m_hierarchy->globalNets.SetAt(net, QString());
        }
        return;
    }

    QString arrayLine = instance.ExpandPropertyRefs(instance.GetNetLine(k), true);
    if (instance.m_pCell) {
        arrayLine.replace(QStringLiteral("$FILE"), instance.m_pCell->m_strCellName);
        arrayLine.replace(QStringLiteral("$PATH"), instance.m_pCell->m_strPathName);
    }
    // In Verilog the first word names the module and takes no part in the expansion.
    const bool verilog = m_nFormat == model::NetlistFormat::Verilog;
    // Both texts go to the expansion: arrayLine keeps the names as written, and connectionLine has
    // the parameters substituted.
    QString connectionLine =
        verilog ? instance.SubstituteParams(
                      arrayLine,
                      [](const QString& net) { return MarkEscapedNameEnd(net, kEscapedNameEnd); })
                : instance.SubstituteParams(arrayLine);
    QStringView moduleWord;
    QStringView arrayText = arrayLine;
    QStringView connectionText = connectionLine;
    // Each text is cut at its own first blank. Example: "nand2 X1 (a,b)" gives the module word
    // "nand2" and "X1 (a,b)". A line without a blank is all module word and leaves nothing to
    // expand.
    if (verilog) {
        const qsizetype blank = arrayText.indexOf(QChar(' '));
        moduleWord = blank < 0 ? arrayText : arrayText.first(blank);
        arrayText = blank < 0 ? QStringView() : arrayText.sliced(blank + 1);
        const qsizetype connectionBlank = connectionText.indexOf(QChar(' '));
        connectionText =
            connectionBlank < 0 ? QStringView() : connectionText.sliced(connectionBlank + 1);
    }

    for (QString text : ExpandArrayEntry(cell, arrayText, connectionText, ShownRanges())) {
        if (!verilog) {
            // A non-Verilog line of at least three characters that starts with M or m is taken as
            // a MOSFET and gets the diffusion parameters.
            if (text.size() >= 3 && (text[0] == QChar('M') || text[0] == QChar('m')))
                text = MosLineText(text);
            lines.AppendLine(text);
        } else {
            lines.AppendLine(VerilogCase(m_options, VerilogInstanceLine(moduleWord, text)));
        }
    }
}

std::optional<HierarchyResolver::ChildCall>
HierarchyResolver::ChildCallOf(const model::CCirvoElement& instance) const {
    if (instance.GetNetLineCount() == 0 || instance.GetNetFormat(0) != kChildFormat ||
        !instance.m_pCell)
        return std::nullopt;
    return ChildCall{instance.m_pCell, InstanceText::InstanceName(instance, 0, m_nFormat)};
}

bool HierarchyResolver::ResolveChildren(model::CCircuit& cell,
                                        const std::vector<ChildCall>& children) {
    for (const ChildCall& child : children) {
        // Before the cells met: a cell being resolved is among them.
        if (CallsOpenCell(cell, child))
            return false;
        // Because the key is the file name and is kept for the whole run, a cell called from many
        // places is loaded once, at its first call.
        const QString key = child.cell->m_strFileName;
        if (m_childFiles.contains(key))
            continue;
        m_childFiles.insert(key);
        model::CCircuit* loaded =
            model::CellLoader::LoadCellTree(cell, child.cell->m_strCellName, 1);
        loaded->NormalizeWires(false);
        // A failure returns at once, so the remaining children are left unresolved and false
        // passes up to Resolve.
        if (!ResolveCell(*loaded))
            return false;
    }
    return true;
}

bool HierarchyResolver::CallsOpenCell(const model::CCircuit& cell, const ChildCall& child) {
    const model::CCircuit& called = *child.cell;
    const auto open = std::find_if(m_open.begin(), m_open.end(), [&](const model::CCircuit* c) {
        return c == &called || c->m_strCellName == called.m_strCellName;
    });
    if (open == m_open.end())
        return false;
    // The chain runs from the matched open cell down to cell and ends with the called name. With
    // open cells top, A and B, and B calling A, it reads "A -> B -> A".
    QStringList chain;
    for (auto it = open; it != m_open.end(); ++it)
        chain.append((*it)->m_strCellName);
    chain.append(called.m_strCellName);
    m_hierarchy->selfCall =
        QStringLiteral(
            "Error : 回路図 %1 のインスタンス %2 が、それを含むセル %3 を呼んでいます。\n"
            "呼び出し : %4\nファイル : %5")
            .arg(cell.m_strCellName, child.instanceName, called.m_strCellName,
                 chain.join(QStringLiteral(" -> ")), cell.m_strPathName);
    return true;
}

} // namespace netlist
