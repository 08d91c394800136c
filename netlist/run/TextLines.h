#pragma once

#include "platform/text/ChunkedFileSource.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace netlist {

// Text files of a netlist run: UTF-8, one leading byte-order mark dropped, a CR before a LF
// dropped, the last line read also without a line end.
namespace TextLines {

// A file whose lines are read a chunk at a time and handed out as views of its bytes, so that
// a pass that only copies them decodes nothing, and a run holding big cells reads its
// temporary files without a second copy of them.
class LineFile {
public:
    // False when the file cannot be opened.
    bool Open(const QString& path);
    // Calls visit(QByteArrayView line) for every line, in order, until it returns false; a CR
    // before a LF or at the very end is not part of its line, and a text ending in a LF has no
    // empty last line. A line that is not valid UTF-8 comes as its decoded text encoded again,
    // so that every sequence it cannot decode reads as the replacement character. False when
    // visit stopped the walk or a read failed (ReadFailed tells which); the lines before a
    // failed read have been visited.
    bool ForEachLine(const std::function<bool(QByteArrayView)>& visit);
    bool ReadFailed() const { return m_source.failed(); }

private:
    platform::ChunkedFileSource m_source;
};

} // namespace TextLines

} // namespace netlist
