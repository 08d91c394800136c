#include "editor/FolderPathCheck.h"

#include <QDir>
#include <QFileInfo>

namespace editor {

namespace FolderPathCheck {

namespace {
constexpr int kMaxPath = 259;
}

bool CheckFolderName(const QString& name) {
    if (name.isEmpty())
        return false;
    auto edge = [](QChar c) { return c == QChar('\t') || c == QChar(' ') || c == QChar('.'); };
    if (edge(name.front()) || edge(name.back()))
        return false;
    for (QChar c : name)
        if (QStringLiteral("\"*/:<>?\\|").contains(c))
            return false;
    return true;
}

int CheckPath(const QString& typed, bool checkOnly) {
    const QString path = typed.left(kMaxPath);
    if (path.isEmpty() || path.front() != QChar('/'))
        return Invalid;
    if (path.size() == 1)
        return checkOnly || QFileInfo(path).isDir() ? Valid : CannotCreate;
    qsizetype start = 1;
    while (start <= path.size()) {
        qsizetype end = path.indexOf(QChar('/'), start);
        if (end < 0)
            end = path.size();
        if (!CheckFolderName(path.mid(start, end - start)))
            return Invalid;
        if (!checkOnly) {
            const QString level = path.left(end);
            QDir().mkdir(level);
            if (!QFileInfo(level).isDir())
                return CannotCreate;
        }
        if (end == path.size())
            break;
        start = end + 1;
    }
    return Valid;
}

} // namespace FolderPathCheck

} // namespace editor
