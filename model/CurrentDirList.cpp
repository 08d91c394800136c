/*
 * Records a document folder once: an empty name brings a message box, and a folder already held
 * here or in the current library-path set is skipped.
 */
#include "model/CurrentDirList.h"

#include "model/LibPathSets.h"
#include "platform/core/Messages.h"

namespace model {

bool CurrentDirList::Add(const QString& folder, const LibPathSets& sets) {
    if (folder.isEmpty()) {
        platform::messageBox(QStringLiteral("CurrentDir = null"));
        return false;
    }
    if (m_listFolders.contains(folder) || sets.CurrentFolders().contains(folder))
        return false;
    m_listFolders.append(folder);
    return true;
}

} // namespace model
