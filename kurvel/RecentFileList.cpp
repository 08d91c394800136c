/*
 * Mirrors the recent-file list into the INI profile. The constructor reads keys File1 to FileN.
 * Add always rewrites all N keys, and Remove rewrites them only when it found the path.
 */
#include "RecentFileList.h"

namespace {
const std::string kSection = "Recent File List";
std::string keyOf(int i) {
    return "File" + std::to_string(i + 1);
}
} // namespace

RecentFileList::RecentFileList(const std::string& iniPath, int size)
    : m_profile(iniPath), m_nSize(size) {
    for (int i = 0; i < m_nSize; ++i) {
        // Empty keys are skipped, so gaps close up. Example: with only File1 and File3 set, the
        // list holds two paths, which the next Save writes as File1 and File2.
        std::string path = m_profile.readString(kSection, keyOf(i), "");
        if (!path.empty())
            m_files.append(QString::fromStdString(path));
    }
}

void RecentFileList::Add(const QString& path) {
    m_files.removeAll(path);
    m_files.prepend(path);
    // Example: with size 4 and four entries, adding a fifth path puts it first and drops the old
    // fourth.
    while (m_files.size() > m_nSize)
        m_files.removeLast();
    Save();
}

void RecentFileList::Remove(const QString& path) {
    if (m_files.removeAll(path) > 0)
        Save();
}

void RecentFileList::Save() {
    // Keys past the list's length are deleted, so dropped entries do not return on the next start.
    for (int i = 0; i < m_nSize; ++i) {
        if (i < m_files.size())
            m_profile.writeString(kSection, keyOf(i), m_files[i].toStdString());
        else
            m_profile.deleteKey(kSection, keyOf(i));
    }
}
