#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace model {

class CCircuit;

// The file identity of a cell (file name, cell name, full path, folder) and the search for
// the file of a referenced cell: next to the calling cell first, then in the folders of the
// current library-path set, earlier folders winning.
class CellSearch {
public:
    // The file name is the text after the last "/" (empty when there is none).
    static void SetPathName(CCircuit& cell, const QString& path);
    // The cell name is the file name up to its last "."; without a "." it stays as it was.
    static void SetFileIdentity(CCircuit& cell, const QString& path, const QString& fileName);

    // While one is open, the folder listings read for case-insensitive matches are kept and
    // reused by every search, so that a netlist run or a document open lists each folder
    // once. Scopes nest; the outermost one owns the listings.
    class ListingScope {
    public:
        ListingScope();
        ~ListingScope();
        ListingScope(const ListingScope&) = delete;
        ListingScope& operator=(const ListingScope&) = delete;

    private:
        std::unique_ptr<QHash<QString, QHash<QString, QStringList>>> m_listings;
    };

    // Looks for a regular file named name in folder, then in each library folder, and sets
    // the identity to the file found, else to name in folder. A name that is only found when
    // letter case is ignored counts when no folder holds the exact name, and the identity
    // then takes the name on disk. A name that could leave its folder is never found.
    static bool FindFile(CCircuit& cell, const QString& folder, const QString& name);
    // Tries name, name + ".trz" and name + ".sue" in that order, each in every folder before
    // the next one, exact spellings of all three before any match that ignores letter case;
    // when none exists the identity describes name + ".trz" in folder. A file under the bare
    // name (one without a cell extension) counts only when it holds a cell record.
    static bool ResolveCellFile(CCircuit& cell, const QString& folder, const QString& name);

    // The file name's part behind the cell name, in lower case (".trz" for "NCH.TRZ").
    static QString GetExtension(const CCircuit& cell);

    // False for a name holding "/", "\" or "..", which joined with a folder could name a
    // file outside it.
    static bool IsSafeName(const QString& name);
};

} // namespace model
