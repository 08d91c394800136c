#pragma once
// The framework's most-recently-used file list, kept in an INI file under section
// "Recent File List" as File1 (newest) to FileN. Every change is written at once, so a program
// started later sees it; a list that cannot be stored stays correct in memory, and the change
// says so for its caller to report.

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

    const std::string& iniPath() const { return m_iniPath; }

    // The path becomes the newest entry; an older entry of it and the oldest beyond the size
    // drop out. False when the changed list could not be stored in the INI file (an unreadable
    // file is left alone); the list in memory changes all the same.
    bool add(const QString& path);
    // Likewise; removing a path that is not listed stores nothing.
    bool remove(const QString& path);

private:
    static std::string keyOf(int index);
    bool store() const;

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
