/*
 * Copies a netlist to the output with each .expand line replaced by the named file's lines.
 * ExpandFile reads a file and CopyLine copies or expands each of its lines, and the two call each
 * other once per nesting level. A single count of lines for the whole expansion is held against
 * the budget. A failure shows its message and returns false through every level, which stops the
 * copy.
 */
#include "netlist/run/NetlistExpander.h"

#include "netlist/run/NetlistLog.h"
#include "netlist/run/TextLines.h"
#include "platform/core/Messages.h"

#include <QFileInfo>

namespace netlist {

namespace {

// Case-insensitive in ASCII letters only, which is all the directives hold.
bool StartsWithNoCase(QByteArrayView line, QByteArrayView prefix) {
    // The size check comes first because qstrnicmp reads prefix.size() bytes of line.
    return line.size() >= prefix.size() &&
           qstrnicmp(line.data(), prefix.data(), prefix.size()) == 0;
}

const QByteArrayView kExpand = ".expand ";

bool IsQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

// The file an .expand line names: quotes around the name are dropped, as are quotes inside it,
// unless a file is named with them (a folder such as "it's here"), whose path they are part of.
QString NameOf(QByteArrayView line, const QDir& folder) {
    // Example: .expand "a b.sp" names a b.sp. A name whose two ends hold unlike quotes is not
    // taken as quoted.
    const QString written = QString::fromUtf8(line.sliced(kExpand.size()));
    if (written.size() >= 2 && IsQuote(written.front()) && written.back() == written.front())
        return written.sliced(1, written.size() - 2);
    if (QFileInfo::exists(folder.filePath(written)))
        return written;
    QString name = written;
    name.removeIf(IsQuote);
    return name;
}

} // namespace

NetlistExpander::NetlistExpander(QIODevice& output, const QString& outputPath,
                                 const QDir& simFolder, NetlistLog& log, bool dropDotEnd)
    : m_output(output), m_strOutputPath(outputPath), m_simFolder(simFolder), m_log(log),
      m_bDropDotEnd(dropDotEnd) {}

// Matches ".end" alone or followed by a blank, so ".ends" lines are kept.
bool NetlistExpander::IsDotEnd(QByteArrayView line) {
    return (line.size() == 4 && StartsWithNoCase(line, ".end")) || StartsWithNoCase(line, ".end ");
}

bool NetlistExpander::IsSameFile(const QString& a, const QString& b) const {
    if (a == b)
        return true;
    const QFileInfo fa(m_simFolder.filePath(a));
    const QFileInfo fb(m_simFolder.filePath(b));
    if (fa.absoluteFilePath() == fb.absoluteFilePath())
        return true;
    // canonicalFilePath is empty for a missing file, so two missing files never match here.
    const QString ca = fa.canonicalFilePath();
    return !ca.isEmpty() && ca == fb.canonicalFilePath();
}

int NetlistExpander::ExpandFile(const QString& path, int depth) {
    // The top file, passed with depth 0, is read at level 1, and CopyLine checks its .expand lines
    // against kMaxExpandingLevel at that level.
    const int level = depth + 1;
    TextLines::LineFile file;
    if (!file.Open(m_simFolder.filePath(path))) {
        platform::messageBox(QStringLiteral("Unable To Read :") + path);
        return 0;
    }
    // ForEachLine stops with false on a CopyLine failure, whose message was already shown, or on a
    // read error; ReadFailed tells the two apart.
    if (file.ForEachLine([&](QByteArrayView line) { return CopyLine(path, line, level); }))
        return 1;
    if (file.ReadFailed())
        platform::messageBox(QStringLiteral("Unable To Read :") + path);
    return 0;
}

bool NetlistExpander::CopyLine(const QString& path, QByteArrayView line, int level) {
    if (m_bDropDotEnd && IsDotEnd(line))
        return true;
    if (StartsWithNoCase(line, kExpand)) {
        const QString name = NameOf(line, m_simFolder);
        // Only a file expanding itself directly is caught here. A longer cycle, such as a to b to
        // a, ends at the level limit or the line budget.
        if (IsSameFile(name, path) || IsSameFile(name, m_strOutputPath)) {
            platform::messageBox(QStringLiteral("Error: .expand is nested by itself in:") + name);
            return false;
        }
        if (level > kMaxExpandingLevel) {
            platform::messageBox(QStringLiteral("Error: .expand nesting is too deep in:") + name);
            return false;
        }
        m_log.AddLine(name + QStringLiteral("をネットリストに取り込んでいます。(.expand処理)"));
        return ExpandFile(name, level) != 0;
    }
    if (++m_nLines > m_nLineBudget) {
        platform::messageBox(QStringLiteral("Error: .expand makes the netlist too long in:") +
                             path);
        return false;
    }
    m_output.write(line.data(), line.size());
    m_output.write("\n", 1);
    return true;
}

} // namespace netlist
