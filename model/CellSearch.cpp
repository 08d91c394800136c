#include "model/CellSearch.h"

#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/CellFileReader.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <optional>

namespace model {

namespace {

// The files of one folder by their case-folded names, each list in the listing's order.
using FolderIndex = QHash<QString, QStringList>;

// Folder indexes by absolute folder; shared by every search while a ListingScope is open.
using ListingStore = QHash<QString, FolderIndex>;

ListingStore* g_sharedListings = nullptr;

// Answers which file a folder holds under a name when letter case is ignored. A folder is
// listed at most once per search, or once per ListingScope when one is open.
class CaseInsensitiveLookup {
public:
    std::optional<QString> ExistingName(const QString& folder, const QString& name) {
        // Only a folder that ends with the separator (or the current folder) holds the name
        // as one directory entry; other joins are matched exactly only.
        if (!folder.isEmpty() && !folder.endsWith(QChar('/')))
            return std::nullopt;
        const FolderIndex& index = Index(folder);
        const auto it = index.constFind(name.toCaseFolded());
        if (it == index.constEnd())
            return std::nullopt;
        for (const QString& entry : *it)
            if (QFileInfo(folder + entry).isFile())
                return entry;
        return std::nullopt;
    }

private:
    const FolderIndex& Index(const QString& folder) {
        ListingStore& store = g_sharedListings ? *g_sharedListings : m_ownListings;
        const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
        const QString key = dir.absolutePath();
        auto it = store.find(key);
        if (it == store.end()) {
            FolderIndex index;
            for (const QString& entry :
                 dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
                index[entry.toCaseFolded()].append(entry);
            it = store.insert(key, std::move(index));
        }
        return *it;
    }

    ListingStore m_ownListings;
};

void SetIdentity(CCircuit& cell, const QString& folder, const QString& fileName) {
    CellSearch::SetFileIdentity(cell, folder + fileName, fileName);
}

// Which files under a candidate's name are taken for the cell.
enum class Accept { AnyFile, CellFileOnly };

bool Acceptable(const QString& path, Accept accept) {
    return accept == Accept::AnyFile || CellFileReader::HoldsCellRecord(path);
}

// Finds the first candidate, in order, in folder or a library folder: exact spellings are
// tried everywhere first, as they cost one file status each, and folders are listed for the
// case-insensitive match only when no exact spelling exists. The first candidate is taken
// as firstAccept says; the others whenever they are files.
bool FindFirst(CCircuit& cell, const QString& folder, const QStringList& candidates,
               Accept firstAccept = Accept::AnyFile) {
    QStringList folders{folder};
    folders += app().libPathSets.CurrentFolders();
    const auto accept = [&](qsizetype i) { return i == 0 ? firstAccept : Accept::AnyFile; };
    for (qsizetype i = 0; i < candidates.size(); ++i)
        for (const QString& f : folders)
            if (const QString path = f + candidates[i];
                QFileInfo(path).isFile() && Acceptable(path, accept(i))) {
                SetIdentity(cell, f, candidates[i]);
                return true;
            }
    CaseInsensitiveLookup lookup;
    for (qsizetype i = 0; i < candidates.size(); ++i)
        for (const QString& f : folders)
            if (const auto found = lookup.ExistingName(f, candidates[i]);
                found && Acceptable(f + *found, accept(i))) {
                SetIdentity(cell, f, *found);
                return true;
            }
    return false;
}

bool HasCellExtension(const QString& name) {
    return name.endsWith(QStringLiteral(".trz"), Qt::CaseInsensitive) ||
           name.endsWith(QStringLiteral(".sue"), Qt::CaseInsensitive);
}

} // namespace

CellSearch::ListingScope::ListingScope() {
    if (!g_sharedListings) {
        m_listings = std::make_unique<ListingStore>();
        g_sharedListings = m_listings.get();
    }
}

CellSearch::ListingScope::~ListingScope() {
    if (m_listings)
        g_sharedListings = nullptr;
}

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
    if (IsSafeName(name) && FindFirst(cell, folder, {name}))
        return true;
    SetIdentity(cell, folder, name);
    return false;
}

bool CellSearch::ResolveCellFile(CCircuit& cell, const QString& folder, const QString& name) {
    // A file under the bare name may be notes or a netlist beside the cell's ".trz" file;
    // it is the cell only when it reads as one.
    const Accept bare = HasCellExtension(name) ? Accept::AnyFile : Accept::CellFileOnly;
    if (IsSafeName(name) &&
        FindFirst(cell, folder,
                  {name, name + QStringLiteral(".trz"), name + QStringLiteral(".sue")}, bare))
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

} // namespace model
