#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

namespace model {

class CCircuit;

// Loads referenced cells into the application's cell cache, each name at most once, and
// binds the instances and terminals of a loaded cell to the cells they name.
class CellLoader {
public:
    // The cached cell of name (the name exactly as referenced), else the file found for it
    // next to caller or in the library folders, read into a new cached cell. A cell that
    // cannot be read asks Retry (the same path again) or Cancel (an empty cell of that name
    // is cached). Never null; caller lends its folder and names only.
    static CCircuit* LoadCell(const CCircuit& caller, const QString& name);
    // LoadCell, then with depth > 0 every instance and terminal of the result is bound to
    // its cell (searched from the loaded cell's folder) and its property values filled. One
    // level only: the cells it binds to are not bound in turn.
    static CCircuit* LoadCellTree(const CCircuit& caller, const QString& name, int depth);
    // As LoadCellTree for the cell of the file at path, which a document opens or has just
    // written: the cached cell of its name, else that very file read, never another file
    // that a search for the name would find first.
    static CCircuit* LoadCellFileTree(const QString& path, int depth);

    // A new cell with the identity of found, filled from its file, with the file's stamp as
    // it was before the reading; null when the file cannot be opened or read, so that nothing
    // half-read is ever cached.
    static std::unique_ptr<CCircuit> ReadCellFromFile(const CCircuit& found);

    // The Info entries a cell read from a file starts with: the file's modification date and
    // time ("--/--/--" and "--:--:--" for an invalid time) and "by Trazel Old Version".
    static void SetInfoPresets(CCircuit& cell, const QDateTime& modified);
    // The text of the Retry/Cancel box for a cell that could not be read.
    static QString MissingCellText(const CCircuit& caller, const CCircuit& cell,
                                   const QString& name);
};

} // namespace model
