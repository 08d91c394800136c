#include "editor/FolderPathCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>

namespace editor {

namespace FolderPathCheck {

namespace {
// The longest path the system takes, in bytes without the terminator. A longer one is
// refused whole: a cut one would name, and create, another folder.
constexpr qsizetype kMaxPathBytes = PATH_MAX - 1;
} // namespace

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

int CheckPath(const QString& path, bool checkOnly) {
    if (path.isEmpty() || path.front() != QChar('/') ||
        QFile::encodeName(path).size() > kMaxPathBytes)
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
