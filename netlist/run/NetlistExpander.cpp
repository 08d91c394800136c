#include "netlist/run/NetlistExpander.h"

#include "netlist/lines/NetlistLineWriter.h"
#include "netlist/run/NetlistLog.h"
#include "netlist/run/TextLines.h"
#include "platform/Messages.h"

#include <QFileInfo>

namespace netlist {

namespace {

const QString kExpand = QStringLiteral(".expand ");

QString NameOf(const QString& line) {
    QString name = line.mid(kExpand.size());
    name.remove(QChar('"'));
    name.remove(QChar('\''));
    return name;
}

} // namespace

NetlistExpander::NetlistExpander(QIODevice& output, const QString& outputPath,
                                 const QDir& simFolder, NetlistLog& log, bool dropDotEnd)
    : m_output(output), m_strOutputPath(outputPath), m_simFolder(simFolder), m_log(log),
      m_bDropDotEnd(dropDotEnd) {}

bool NetlistExpander::IsDotEnd(const QString& line) {
    return line.compare(QLatin1String(".end"), Qt::CaseInsensitive) == 0 ||
           line.startsWith(QLatin1String(".end "), Qt::CaseInsensitive);
}

bool NetlistExpander::IsSameFile(const QString& a, const QString& b) const {
    if (a == b)
        return true;
    const QFileInfo fa(m_simFolder.filePath(a));
    const QFileInfo fb(m_simFolder.filePath(b));
    if (fa.absoluteFilePath() == fb.absoluteFilePath())
        return true;
    const QString ca = fa.canonicalFilePath();
    return !ca.isEmpty() && ca == fb.canonicalFilePath();
}

int NetlistExpander::ExpandFile(const QString& path, int depth) {
    const int level = depth + 1;
    QStringList lines;
    if (!TextLines::Read(m_simFolder.filePath(path), lines)) {
        platform::messageBox(QStringLiteral("Unable To Read :") + path);
        return 0;
    }
    for (const QString& line : std::as_const(lines)) {
        if (m_bDropDotEnd && IsDotEnd(line))
            continue;
        if (line.startsWith(kExpand, Qt::CaseInsensitive)) {
            const QString name = NameOf(line);
            if (IsSameFile(name, path) || IsSameFile(name, m_strOutputPath)) {
                platform::messageBox(QStringLiteral("Error: .expand is nested by itself in:") +
                                     name);
                return 0;
            }
            if (level > kMaxExpandingLevel) {
                platform::messageBox(QStringLiteral("Error: .expand nesting is too deep in:") +
                                     name);
                return 0;
            }
            m_log.AddLine(name + QStringLiteral("をネットリストに取り込んでいます。(.expand処理)"));
            if (!ExpandFile(name, level))
                return 0;
            continue;
        }
        if (++m_nLines > m_nLineBudget) {
            platform::messageBox(QStringLiteral("Error: .expand makes the netlist too long in:") +
                                 path);
            return 0;
        }
        WriteNetlistLine(m_output, line, 1);
    }
    return 1;
}

} // namespace netlist
