/*
 * Reads the ".subckt" and ".global" statements of a SPICE or CDL file and keeps an editable
 * terminal table for the selected subcircuit. The table is three parallel lists: names, kinds, and
 * m_aTermOrder, the position each row had when SelectSubckt built it. Rows can be moved, swapped,
 * sorted or given another kind, and RowsInBuildOrder undoes the reordering through m_aTermOrder.
 * ReadSpiceSubckts must run before SelectSubckt, which also proposes the output path from
 * m_strSpicePath.
 */
#include "netlist/import/SpiceSubcktImport.h"

#include "model/CWordList.h"
#include "netlist/import/ImportedCellFile.h"
#include "netlist/postproc/NetlistFileCache.h"

#include <algorithm>
#include <numeric>

namespace netlist {

namespace {

bool StartsWithKeyword(const QString& statement, QLatin1StringView keyword) {
    // The prefix is compared without regard to case, so ".SUBCKT" matches too.
    return statement.left(keyword.size()).compare(keyword, Qt::CaseInsensitive) == 0;
}

} // namespace

int SpiceSubcktImport::ReadSpiceSubckts(const QString& path) {
    m_aSubcktLines.clear();
    QStringList lines;
    if (!NetlistFileCache::ReadTextLines(path, lines))
        return 0;
    int found = 0;
    QString pending;
    auto collect = [&] {
        // pending is empty before the first statement, so nothing is collected then. found only
        // ever becomes 1, so the result is a flag, not a count.
        if (!pending.isEmpty() && CollectSpiceLine(pending) == 1)
            found = 1;
    };
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QChar('*')))
            continue;
        // A "+" line is joined to the pending statement with one blank. ".subckt inv a" followed
        // by "+ y vdd" becomes ".subckt inv a y vdd", and "*" comments between them do not end the
        // statement.
        if (line.startsWith(QChar('+'))) {
            pending += QChar(' ') + line.mid(1).trimmed();
            continue;
        }
        collect();
        pending = line;
    }
    // The last statement has no following line to trigger it, so it is collected here.
    collect();
    return found;
}

int SpiceSubcktImport::CollectSpiceLine(const QString& statement) {
    if (StartsWithKeyword(statement, QLatin1StringView(".subckt"))) {
        m_aSubcktLines.append(statement);
        return 1;
    }
    if (StartsWithKeyword(statement, QLatin1StringView(".global"))) {
        model::CWordList words;
        words.SetText(statement);
        words.SplitWords();
        // Word 0 is ".global" itself; the remaining words are appended to the global nets.
        for (int i = 1; i < words.GetCount(); ++i)
            m_aGlobalNets.append(words.GetWord(i));
    }
    return 0;
}

QString SpiceSubcktImport::GetSubcktName(int index) const {
    if (index < 0 || index >= m_aSubcktLines.size())
        return QString();
    // mid(8) drops ".subckt" and the character after it, and any further leading whitespace is
    // skipped below. So ".subckt  inv a y" yields "inv".
    QString name = m_aSubcktLines[index].mid(8);
    qsizetype start = 0;
    while (start < name.size() && name[start].isSpace())
        ++start;
    name = name.mid(start);
    const qsizetype blank = name.indexOf(QChar(' '));
    if (blank >= 0)
        name.truncate(blank);
    while (!name.isEmpty() && name.back().isSpace())
        name.chop(1);
    return name;
}

int SpiceSubcktImport::GuessKind(const QString& pin) {
    const QString lower = pin.toLower();
    // The first letter is checked without regard to case: "OUT" and "q1" are Output, while "vdd",
    // "vin" and "GND" are Global. Everything else is Input.
    if (lower.startsWith(QChar('o')) || lower.startsWith(QChar('q')))
        return TerminalKind::Output;
    if (lower.startsWith(QChar('v')) || lower.startsWith(QStringLiteral("gnd")))
        return TerminalKind::Global;
    return TerminalKind::Input;
}

void SpiceSubcktImport::AddRow(const QString& name, int kind) {
    // m_aTermOrder records each row's index at creation, so right after SelectSubckt the order
    // list is 0, 1, 2, and so on.
    m_aTermOrder.append(int(m_aTermNames.size()));
    m_aTermNames.append(name);
    m_aTermKinds.append(kind);
}

void SpiceSubcktImport::SelectSubckt(int index) {
    m_nSubckt = index;
    m_aTermNames.clear();
    m_aTermKinds.clear();
    m_aTermOrder.clear();
    // Nets from ".global" statements become the first rows, ahead of the subcircuit's pins.
    for (const QString& net : m_aGlobalNets)
        AddRow(net, TerminalKind::Global);

    QString text = m_aSubcktLines.value(index);
    // Blanks around "=" are removed so that "w = 1u" becomes the single word "w=1u". The pin loop
    // then stops there instead of taking "w" as a pin.
    while (text.contains(QStringLiteral(" =")))
        text.replace(QStringLiteral(" ="), QStringLiteral("="));
    while (text.contains(QStringLiteral("= ")))
        text.replace(QStringLiteral("= "), QStringLiteral("="));
    model::CWordList words;
    words.SetText(text);
    words.SplitWords();
    // Pins run up to the first parameter ("name=value").
    for (int i = 2; i < words.GetCount(); ++i) {
        const QString word = words.GetWord(i);
        if (word.contains(QChar('=')))
            break;
        AddRow(word, GuessKind(word));
    }
    m_strOutPath = ImportedCellFile::ProposedPath(m_strSpicePath, GetSubcktName(index));
}

void SpiceSubcktImport::SetKind(int row, int kind) {
    if (row >= 0 && row < GetRowCount())
        m_aTermKinds[row] = kind;
}

void SpiceSubcktImport::SwapRows(int a, int b) {
    // Rows are not checked here. MoveRow checks both rows before calling, and all three lists are
    // swapped together to stay aligned.
    m_aTermNames.swapItemsAt(a, b);
    m_aTermKinds.swapItemsAt(a, b);
    m_aTermOrder.swapItemsAt(a, b);
}

int SpiceSubcktImport::MoveRow(int row, int step) {
    const int other = row + step;
    // A move off either end returns row unchanged; for example, MoveRow(0, -1) gives 0.
    if (row < 0 || row >= GetRowCount() || other < 0 || other >= GetRowCount())
        return row;
    SwapRows(row, other);
    return other;
}

void SpiceSubcktImport::SortRows(bool ascending) {
    QList<int> rows(GetRowCount());
    std::iota(rows.begin(), rows.end(), 0);
    // The sort is by kind value (Input 0 through Global 3), then case-sensitively by name.
    // Descending reverses both keys, and the stable sort keeps equal rows in their current order.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        if (m_aTermKinds[a] != m_aTermKinds[b])
            return ascending ? m_aTermKinds[a] < m_aTermKinds[b]
                             : m_aTermKinds[a] > m_aTermKinds[b];
        const int byName = QString::compare(m_aTermNames[a], m_aTermNames[b], Qt::CaseSensitive);
        return ascending ? byName < 0 : byName > 0;
    });
    // The lists are rebuilt from the sorted permutation so that the names, kinds and build
    // positions stay aligned.
    QStringList names;
    QList<int> kinds;
    QList<int> order;
    for (int r : rows) {
        names.append(m_aTermNames[r]);
        kinds.append(m_aTermKinds[r]);
        order.append(m_aTermOrder[r]);
    }
    m_aTermNames = names;
    m_aTermKinds = kinds;
    m_aTermOrder = order;
}

QList<int> SpiceSubcktImport::RowsInBuildOrder() const {
    QList<int> rows;
    for (int k = 0; k < GetRowCount(); ++k) {
        // For each build position k, finds the row that now holds it. For example, the order list
        // [2, 0, 1] gives rows [1, 2, 0].
        const qsizetype row = m_aTermOrder.indexOf(k);
        if (row >= 0)
            rows.append(int(row));
    }
    return rows;
}

QList<ImportedTerminal> SpiceSubcktImport::TerminalsInBuildOrder() const {
    QList<ImportedTerminal> terminals;
    for (int row : RowsInBuildOrder())
        terminals.append({m_aTermNames[row], m_aTermKinds[row]});
    return terminals;
}

bool SpiceSubcktImport::WriteSymbolFile() const {
    QStringList lines = ImportedCellFile::InfoLines();
    // Mode 0 generates the box; any other value cites another cell's symbol. A failed citation
    // returns before anything is written.
    if (m_nSymbolMode == 0)
        lines += ImportedSymbolWriter::GeneratedSymbol(GetSubcktName(m_nSubckt),
                                                       TerminalsInBuildOrder());
    else if (!ImportedSymbolWriter::CitedSymbol(m_strCitedPath, TerminalsInBuildOrder(), lines))
        return false;
    return ImportedCellFile::WriteLines(m_strOutPath, lines);
}

} // namespace netlist
