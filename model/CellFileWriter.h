#pragma once

#include <QString>

class QIODevice;

namespace model {

class CCircuit;
class CCirvoElement;

// Writes a cell as its ".trz" records: UTF-8 without byte-order mark, one record per line,
// each line ended by a single line feed.
//
// The format has no escapes. So that no value can corrupt the file or let a later line be
// read as a record, values are written in the one form that reads back unchanged:
// - a bare word (name, format word, Info key or value) that is empty, holds a blank, TAB or
//   line break or NUL, or begins with "{", is written as a brace group;
// - inside a brace group a NUL, TAB, line feed and carriage return are written as the control
//   pictures U+2400, U+2409, U+240A and U+240D, and an unmatched "{" or "}" as U+FE5B or U+FE5C;
//   the reader turns them back;
// - one of those pictures that the value really holds is written behind the marker U+241B
//   (and so is the marker itself where a picture follows it), so that it reads back as
//   itself; a bare word that holds any of them is written as a brace group.
// Values without such characters are written exactly as stored.
class CellFileWriter {
public:
    static bool Write(const CCircuit& cell, QIODevice& file);
    static QString InfoRecord(const QString& key, const QString& value);
    static QString ElementRecord(const CCirvoElement& element);

    static QString BraceGroup(const QString& value);
    static QString BareWord(const QString& value);
};

} // namespace model
