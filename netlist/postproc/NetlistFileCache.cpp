/*
 * Reads netlist text files line by line and keeps them by path for one run. ForEachTextLine
 * streams the lines through platform::DeviceLines and decodes each as UTF-8; ReadTextLines and
 * Load both use it. Load keeps each file it reads in m_files and records why a read failed in
 * m_faults. IndexSections scans a loaded file once for .lib headers and .endl lines, which a
 * caller then looks up by section name.
 */
#include "netlist/postproc/NetlistFileCache.h"

#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/SimulatorStatements.h"
#include "platform/core/DeviceBytes.h"

#include <QFile>

namespace netlist {

bool NetlistFileCache::ReadTextLines(const QString& path, QStringList& lines) {
    lines.clear();
    return ForEachTextLine(path, [&lines](const QString& line) { lines.append(line); });
}

bool NetlistFileCache::ForEachTextLine(const QString& path,
                                       const std::function<void(const QString&)>& take,
                                       platform::ReadFault* fault) {
    // Reset first, so the fault reads None when the file does not even open.
    if (fault)
        *fault = platform::ReadFault::None;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    platform::DeviceLines lines(file);
    // Each line is decoded on its own, as it is needed.
    for (std::string_view line; lines.next(line);)
        take(QString::fromUtf8(line.data(), qsizetype(line.size())));
    if (fault)
        *fault = lines.fault();
    // A read that stops partway returns false, even though take has already had the lines before
    // the stop.
    return !lines.failed();
}

NetlistFileCache::File* NetlistFileCache::Load(const QString& path) {
    // Keyed by the path string as given, so two spellings of one path are read from disk twice.
    const auto found = m_files.constFind(path);
    if (found != m_files.constEnd())
        return found.value().get();
    auto file = std::make_shared<File>();
    platform::ReadFault fault = platform::ReadFault::None;
    if (!ForEachTextLine(
            path, [&lines = file->lines](const QString& line) { lines.append(line); }, &fault)) {
        // Replaces any earlier fault for the path; the partly read File is dropped, so the next
        // Load tries again.
        m_faults.insert(path, fault);
        return nullptr;
    }
    m_files.insert(path, file);
    return file.get();
}

void NetlistFileCache::IndexSections(File& file) {
    if (file.indexed)
        return;
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        const QString& line = file.lines[i];
        const StatementKind kind = statementKind(line);
        if (kind == StatementKind::EndLibrary) {
            file.endLines.push_back(i);
        } else if (kind == StatementKind::Library) {
            const QStringList words = braceWords(withoutInlineComment(line));
            // ngspice finds a section whatever the case of its name or of the call.
            if (words.size() == 2)
                file.headers[words[1].toLower()].push_back(i);
        }
    }
    // Set only after the scan, so every later call returns at once without scanning again.
    file.indexed = true;
}

} // namespace netlist
