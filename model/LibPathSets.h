#pragma once

#include "model/LibPathSet.h"

#include <QString>

#include <vector>

namespace model {

class EditorProfile;

// The application's library-path sets in order; set 0 is the current set, the only one the
// cell search walks.
class LibPathSets {
public:
    // Bounds on the counts read from the profile, so that an edited file with a huge count
    // cannot stall start-up.
    static constexpr int kMaxSets = 64;
    static constexpr int kMaxFoldersPerSet = 256;

    // Profile keys of section "LibPath". Set 0's folder keys carry no set index (NumLib,
    // Lib0, ...) while its name key does (NameLib0); set 1 uses NumLib1, Lib1-0, ...
    static QString NameKey(int set);
    static QString CountKey(int set);
    static QString FolderKey(int set, int folder);

    int size() const { return int(m_sets.size()); }
    bool isEmpty() const { return m_sets.empty(); }
    LibPathSet& operator[](int i) { return m_sets.at(size_t(i)); }
    const LibPathSet& operator[](int i) const { return m_sets.at(size_t(i)); }
    void Append(LibPathSet set) { m_sets.push_back(std::move(set)); }
    void Clear() { m_sets.clear(); }

    // The current set, null when there is none.
    const LibPathSet* Current() const { return m_sets.empty() ? nullptr : &m_sets.front(); }
    // The current set's folders in search order; none without a set.
    QStringList CurrentFolders() const;

    // Reads section "LibPath": at least one set (a count below 1 reads as 1), counts bounded.
    static LibPathSets Read(const EditorProfile& profile);
    // Writes the set count, then every set's name, folder count and folders. Values of an
    // earlier, larger configuration stay in the file; the counts keep them from being read.
    bool Write(EditorProfile& profile) const;

    friend bool operator==(const LibPathSets&, const LibPathSets&) = default;

private:
    std::vector<LibPathSet> m_sets;
};

} // namespace model
