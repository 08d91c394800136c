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
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Each line is decoded on its own: no copy of the whole text is held beside the lines.
    lines.clear();
    lines.reserve(bytes.count('\n') + 1);
    const char* const data = bytes.constData();
    qsizetype begin = start;
    for (;;) {
        const qsizetype feed = bytes.indexOf('\n', begin);
        if (feed < 0)
            break;
        // Only a CR that stands before a line feed belongs to the line end.
        const qsizetype end = feed > begin && data[feed - 1] == '\r' ? feed - 1 : feed;
        lines.append(QString::fromUtf8(data + begin, end - begin));
        begin = feed + 1;
    }
    // A final line feed ends the last line rather than starting an empty one.
    if (begin < bytes.size())
        lines.append(QString::fromUtf8(data + begin, bytes.size() - begin));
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
