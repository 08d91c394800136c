/*
 * Reads and writes the library-path sets in the profile's LibPath section: a set count, then for
 * each set a name, a folder count and that many folders. Read always yields at least one set and
 * bounds each count; Write keeps going after a failed write and reports whether every write
 * succeeded.
 */
#include "model/LibPathSets.h"

#include "model/EditorProfile.h"

#include <algorithm>

namespace model {

namespace {
const QString kSection = QStringLiteral("LibPath");
const QString kSetCountKey = QStringLiteral("NumLibGroup");
} // namespace

QString LibPathSets::NameKey(int set) {
    return QStringLiteral("NameLib") + QString::number(set);
}

QString LibPathSets::CountKey(int set) {
    // Set 0 keeps the plain key, so set 0 reads NumLib and set 2 reads NumLib2.
    return set == 0 ? QStringLiteral("NumLib") : QStringLiteral("NumLib") + QString::number(set);
}

QString LibPathSets::FolderKey(int set, int folder) {
    if (set == 0)
        return QStringLiteral("Lib") + QString::number(folder);
    return QStringLiteral("Lib") + QString::number(set) + QChar('-') + QString::number(folder);
}

QStringList LibPathSets::CurrentFolders() const {
    const LibPathSet* current = Current();
    return current ? current->m_listFolders : QStringList();
}

LibPathSets LibPathSets::Read(const EditorProfile& profile) {
    LibPathSets sets;
    // A missing key or a count of 0 or less gives one set, and a count above kMaxSets gives 64
    // sets.
    const int count = std::clamp(profile.ReadInt(kSection, kSetCountKey, 1), 1, kMaxSets);
    for (int i = 0; i < count; ++i) {
        LibPathSet set;
        set.m_strName = profile.ReadString(kSection, NameKey(i), QStringLiteral("基本設定"));
        const int folders =
            std::clamp(profile.ReadInt(kSection, CountKey(i), 0), 0, kMaxFoldersPerSet);
        for (int t = 0; t < folders; ++t)
            set.m_listFolders.append(profile.ReadString(kSection, FolderKey(i, t), QString()));
        sets.Append(std::move(set));
    }
    return sets;
}

bool LibPathSets::Write(EditorProfile& profile) const {
    bool ok = profile.WriteInt(kSection, kSetCountKey, size());
    for (int i = 0; i < size(); ++i) {
        const LibPathSet& set = m_sets[size_t(i)];
        // The earlier ok is put last, so each write still runs after a failure.
        ok = profile.WriteString(kSection, NameKey(i), set.m_strName) && ok;
        ok = profile.WriteInt(kSection, CountKey(i), int(set.m_listFolders.size())) && ok;
        for (int t = 0; t < set.m_listFolders.size(); ++t)
            ok = profile.WriteString(kSection, FolderKey(i, t), set.m_listFolders[t]) && ok;
    }
    return ok;
}

} // namespace model
