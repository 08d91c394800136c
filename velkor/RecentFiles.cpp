/*
 * Keeps the recent-file list in memory and mirrors it to the INI section after each change; the
 * constructor reads File1 up to the capacity, skipping empty and repeated paths.
 */
#include "RecentFiles.h"

namespace {
const char* const kSection = "Recent File List";
}

RecentFiles::RecentFiles(const std::string& iniPath, int capacity)
    : m_profile(iniPath), m_nCapacity(capacity) {
    for (int i = 0; i < m_nCapacity; ++i) {
        const QString path = QString::fromStdString(m_profile.readString(kSection, KeyOf(i), ""));
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
}

std::string RecentFiles::KeyOf(int index) {
    return "File" + std::to_string(index + 1);
}

void RecentFiles::Add(const QString& path) {
    // Removing first moves an existing path to the front instead of listing it twice.
    m_files.removeAll(path);
    m_files.prepend(path);
    if (m_files.size() > m_nCapacity)
        m_files.resize(m_nCapacity);
    Store();
}

void RecentFiles::Remove(const QString& path) {
    if (m_files.removeAll(path) > 0)
        Store();
}

void RecentFiles::Store() {
    // Keys past the list's end are deleted, so entries dropped by Remove do not come back on the
    // next start.
    for (int i = 0; i < m_nCapacity; ++i) {
        if (i < m_files.size())
            m_profile.writeString(kSection, KeyOf(i), m_files[i].toStdString());
        else
            m_profile.deleteKey(kSection, KeyOf(i));
    }
}
