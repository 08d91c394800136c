#pragma once
// The framework's most-recently-used file list, kept in an INI file under section
// "Recent File List" as File1 (newest) to FileN. Every change is written at once, so a program
// started later sees it; a list that cannot be stored stays correct in memory without a word.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QAction;
class QObject;

namespace platform {

class RecentFileList {
public:
    static constexpr const char* Section = "Recent File List";

    // Reads the entries of the file; empty and repeated entries are dropped.
    RecentFileList(std::string iniPath, int size);

    const QStringList& files() const { return m_files; }
    bool contains(const QString& path) const { return m_files.contains(path); }

    // The path becomes the newest entry; an older entry of it and the oldest beyond the size
    // drop out.
    void add(const QString& path);
    void remove(const QString& path);

private:
    static std::string keyOf(int index);
    void store() const;

    std::string m_iniPath;
    int m_size;
    QStringList m_files;
};

// The File menu's entries for the list: "&1 path", "&2 path", ... named firstId, firstId + 1,
// ..., each opening its file through open; a disabled "最近使ったﾌｧｲﾙ" named firstId when the
// list is empty.
QList<QAction*> recentFileActions(const RecentFileList& list, int firstId, QObject* parent,
                                  const std::function<void(const QString&)>& open);

} // namespace platform
