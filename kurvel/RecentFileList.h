#pragma once

#include "platform/IniProfile.h"

#include <QStringList>

// The recent-file list kept in the program's INI file, section "Recent File List", keys
// "File1" (newest) to "FileN".
class RecentFileList {
public:
    RecentFileList(const std::string& iniPath, int size);

    const QStringList& Files() const { return m_files; }
    // Puts the file first, dropping an older entry of it and the oldest beyond the size.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void Save();

    platform::IniProfile m_profile;
    int m_nSize;
    QStringList m_files;
};
