#include "netlist/postproc/NetlistFileCache.h"

#include "netlist/postproc/NetlistWords.h"

#include <QFile>

namespace netlist {

bool NetlistFileCache::ReadTextLines(const QString& path, QStringList& lines) {
    lines.clear();
    return ForEachTextLine(path, [&lines](const QString& line) { lines.append(line); });
}

bool NetlistFileCache::ForEachTextLine(const QString& path,
                                       const std::function<void(const QString&)>& take) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    constexpr qsizetype kChunk = qsizetype(1) << 20;
    // The bytes read and not yet handed on: the start of a line whose end is still to come.
    QByteArray buffer;
    bool atStart = true;
    for (;;) {
        const qsizetype kept = buffer.size();
        buffer.resize(kept + kChunk);
        const qint64 got = file.read(buffer.data() + kept, kChunk);
        if (got < 0)
            return false;
        buffer.resize(kept + qsizetype(got));
        const bool atEnd = got == 0;
        if (atStart) {
            if (buffer.size() < 3 && !atEnd)
                continue;
            if (buffer.startsWith("\xEF\xBB\xBF"))
                buffer.remove(0, 3);
            atStart = false;
        }
        // Each line is decoded on its own, as it is needed.
        const char* const data = buffer.constData();
        qsizetype begin = 0;
        for (;;) {
            const qsizetype feed = buffer.indexOf('\n', begin);
            if (feed < 0)
                break;
            // Only a CR that stands before a line feed belongs to the line end.
            const qsizetype end = feed > begin && data[feed - 1] == '\r' ? feed - 1 : feed;
            take(QString::fromUtf8(data + begin, end - begin));
            begin = feed + 1;
        }
        if (atEnd) {
            // A final line feed ends the last line rather than starting an empty one.
            if (begin < buffer.size())
                take(QString::fromUtf8(data + begin, buffer.size() - begin));
            return true;
        }
        buffer.remove(0, begin);
    }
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
        if (isControlLine(line, u".endl")) {
            file.endLines.push_back(i);
        } else if (isControlLine(line, u".lib")) {
            const QStringList words = splitBraceWords(line);
            if (words.size() == 2)
                file.headers[words[1]].push_back(i);
        }
    }
    file.indexed = true;
}

} // namespace netlist
