#pragma once

#include <QString>
#include <QStringList>

namespace model {

class LibPathSets;

// Folders of the documents opened, saved or closed since start-up that are not folders of
// the current library-path set, in the order met; the icon chooser lists them first.
class CurrentDirList {
public:
    // Appends folder unless it is empty (reported as "CurrentDir = null"), already listed, or
    // one of the current set's folders (exact comparisons); true when appended.
    bool Add(const QString& folder, const LibPathSets& sets);

    const QStringList& Folders() const { return m_listFolders; }
    void RemoveAll() { m_listFolders.clear(); }

private:
    QStringList m_listFolders;
};

} // namespace model
