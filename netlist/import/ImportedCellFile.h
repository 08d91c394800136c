#pragma once

#include <QString>
#include <QStringList>

namespace netlist {

// What the two netlist imports share for the cell file they generate: the stamps that open
// it, where it is proposed, the overwrite question and the write itself.
class ImportedCellFile {
public:
    // "Info $EDITOR Trazel", then "$MDATE" and "$MTIME" from the clock.
    static QStringList InfoLines();
    // The input's folder (the path up to its last "/", nothing when it has none), the name
    // and ".trz". A "/" in the name becomes "_": a name taken from a netlist never leads out
    // of that folder.
    static QString ProposedPath(const QString& inputPath, const QString& name);
    // True when nothing exists at path, or the user agrees to replace it.
    static bool ConfirmOverwrite(const QString& path);
    // Writes every line as UTF-8 followed by "\n". The old file is replaced only by a
    // complete new one; a failure shows "Unable To Write :" + path and returns false.
    static bool WriteLines(const QString& path, const QStringList& lines);
    // A value as a brace group of a record; characters that would break the record are
    // carried as the cell file's stand-ins, so a plain name is written unchanged.
    static QString Group(const QString& value);
    // A value as a bare word of a record, braced only when it would not read back as itself.
    static QString Word(const QString& value);
};

} // namespace netlist
