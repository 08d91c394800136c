#include "model/CellSearch.h"

#include "model/AppContext.h"
#include "model/CCircuit.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <optional>

namespace {

// Answers which file a folder holds under a name. Listings for the case-insensitive
// fallback are kept for the lifetime of one search.
class FolderLookup {
public:
    // The name as it stands on disk of a regular file at folder + name.
    std::optional<QString> ExistingName(const QString& folder, const QString& name) {
        if (QFileInfo(folder + name).isFile())
            return name;
        // Only a folder that ends with the separator (or the current folder) holds the name
        // as one directory entry; other joins are matched exactly only.
        if (!folder.isEmpty() && !folder.endsWith(QChar('/')))
            return std::nullopt;
        for (const QString& entry : Listing(folder))
            if (entry.compare(name, Qt::CaseInsensitive) == 0 && QFileInfo(folder + entry).isFile())
                return entry;
        return std::nullopt;
    }

private:
    const QStringList& Listing(const QString& folder) {
        auto it = m_listings.find(folder);
        if (it == m_listings.end()) {
            const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
            it = m_listings.insert(
                folder, dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name));
        }
        return *it;
    }

    QHash<QString, QStringList> m_listings;
};

void SetIdentity(CCircuit& cell, const QString& folder, const QString& fileName) {
    CellSearch::SetFileIdentity(cell, folder + fileName, fileName);
}

bool FindFileWith(FolderLookup& lookup, CCircuit& cell, const QString& folder,
                  const QString& name) {
    if (CellSearch::IsSafeName(name)) {
        QStringList folders{folder};
        folders += app().libPathSets.CurrentFolders();
        for (const QString& f : folders)
            if (const auto found = lookup.ExistingName(f, name)) {
                SetIdentity(cell, f, *found);
                return true;
            }
    }
    SetIdentity(cell, folder, name);
    return false;
}

} // namespace

void CellSearch::SetPathName(CCircuit& cell, const QString& path) {
    const qsizetype slash = path.lastIndexOf(QChar('/'));
    SetFileIdentity(cell, path, slash < 0 ? QString() : path.mid(slash + 1));
}

void CellSearch::SetFileIdentity(CCircuit& cell, const QString& path, const QString& fileName) {
    cell.m_strFileName = fileName;
    const qsizetype dot = fileName.lastIndexOf(QChar('.'));
    if (dot >= 0)
        cell.m_strCellName = fileName.left(dot);
    cell.m_strPathName = path;
    cell.m_strFolder = path.chopped(std::min(fileName.size(), path.size()));
}

bool CellSearch::FindFile(CCircuit& cell, const QString& folder, const QString& name) {
    FolderLookup lookup;
    return FindFileWith(lookup, cell, folder, name);
}

bool CellSearch::ResolveCellFile(CCircuit& cell, const QString& folder, const QString& name) {
    FolderLookup lookup;
    for (const QString& candidate :
         {name, name + QStringLiteral(".trz"), name + QStringLiteral(".sue")})
        if (FindFileWith(lookup, cell, folder, candidate))
            return true;
    SetIdentity(cell, folder, name + QStringLiteral(".trz"));
    return false;
}

QString CellSearch::GetExtension(const CCircuit& cell) {
    return cell.m_strFileName.mid(cell.m_strCellName.size()).toLower();
}

bool CellSearch::IsSafeName(const QString& name) {
    return !name.contains(QChar('/')) && !name.contains(QChar('\\')) &&
           !name.contains(QStringLiteral(".."));
}
