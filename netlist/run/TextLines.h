#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace netlist {

// Text files of a netlist run: UTF-8, one leading byte-order mark dropped, a CR before a LF
// dropped, the last line read also without a line end. Lines are handed out as views of the
// file's bytes, so that a pass that only copies them decodes nothing.
namespace TextLines {

// The file's lines in UTF-8, read a chunk at a time, each but perhaps the last ended by a LF:
// without the byte-order mark or the CR of a CR LF. A file that is not valid UTF-8 comes back
// as its decoded text encoded again, so that every sequence it cannot decode reads as the
// replacement character wherever a line of it ends up. False when the file cannot be opened
// or read; text then holds nothing.
bool ReadUtf8(const QString& path, QByteArray& text);

// Calls visit(QByteArrayView line) for every line of a text from ReadUtf8, in order, until it
// returns false; a CR at the very end is not part of the last line, and a text ending in a LF
// has no empty last line. False when visit stopped the walk.
template <class Visit> bool ForEachLine(QByteArrayView text, Visit&& visit) {
    while (!text.isEmpty()) {
        const qsizetype end = text.indexOf('\n');
        if (end < 0)
            return visit(text.endsWith('\r') ? text.chopped(1) : text);
        if (!visit(text.first(end)))
            return false;
        text = text.sliced(end + 1);
    }
    return true;
}

} // namespace TextLines

} // namespace netlist
