#pragma once

#include "platform/IniProfile.h"

#include <QStringList>

// velkor's recent-file list in its own INI file: section "Recent File List", "File1" the
// newest entry. Every change is written at once, so a second velkor sees it on start.
class RecentFiles {
public:
    RecentFiles(const std::string& iniPath, int capacity);

    const QStringList& Files() const { return m_files; }
    // The path becomes the newest entry; the oldest beyond the capacity drops out.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    static std::string KeyOf(int index);
    void Store();

    platform::IniProfile m_profile;
    int m_nCapacity;
    QStringList m_files;
};
