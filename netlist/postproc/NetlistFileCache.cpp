#include "netlist/postproc/NetlistFileCache.h"

#include "netlist/postproc/NetlistWords.h"

#include <QFile>

namespace netlist {

bool NetlistFileCache::ReadTextLines(const QString& path, QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    lines = text.split(u'\n');
    // A final line feed ends the last line rather than starting an empty one; only a CR that
    // stands before a line feed belongs to the line end.
    const bool endsWithLineFeed = lines.size() > 1 && lines.last().isEmpty();
    if (lines.last().isEmpty())
        lines.removeLast();
    const qsizetype terminated = endsWithLineFeed ? lines.size() : lines.size() - 1;
    for (qsizetype i = 0; i < terminated; ++i) {
        if (lines[i].endsWith(u'\r'))
            lines[i].chop(1);
    }
    return true;
}

NetlistFileCache::File* NetlistFileCache::Load(const QString& path) {
    const auto found = m_files.constFind(path);
    if (found != m_files.constEnd())
        return found.value().get();
    auto file = std::make_shared<File>();
    if (!ReadTextLines(path, file->lines))
        return nullptr;
    m_files.insert(path, file);
    return file.get();
}

void NetlistFileCache::IndexSections(File& file) {
    if (file.indexed)
        return;
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        const QString& line = file.lines[i];
        if (line.startsWith(QStringLiteral(".endl"), Qt::CaseInsensitive)) {
            file.endLines.push_back(i);
        } else if (line.startsWith(QStringLiteral(".lib"), Qt::CaseInsensitive)) {
            const QStringList words = splitBraceWords(line);
            if (words.size() == 2)
                file.headers[words[1]].push_back(i);
        }
    }
    file.indexed = true;
}

} // namespace netlist
