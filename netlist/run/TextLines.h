#pragma once

#include "platform/text/TextLineReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace netlist {

// Text files of a netlist run: UTF-8, one leading byte-order mark dropped, a CR before a LF
// dropped, the last line read also without a line end. Lines are handed out as views of the
// file's bytes, so that a pass that only copies them decodes nothing.
namespace TextLines {

// The file's text in UTF-8 without its byte-order mark. A file that is not valid UTF-8 comes
// back as its decoded text encoded again, so that every sequence it cannot decode reads as the
// replacement character wherever a line of it ends up. False when the file cannot be opened
// or read; text then holds nothing.
bool ReadUtf8(const QString& path, QByteArray& text);

// Calls visit(QByteArrayView line) for every line of text, in order, until it returns false;
// a CR before a LF or at the very end is not part of its line, and a text ending in a LF has
// no empty last line. False when visit stopped the walk.
template <class Visit> bool ForEachLine(QByteArrayView text, Visit&& visit) {
    platform::TextLineReader lines(std::string_view(text.data(), std::size_t(text.size())),
                                   platform::TextLineReader::ByteOrderMark::Keep,
                                   platform::TextLineReader::FinalCarriageReturn::Drop);
    for (std::string_view line; lines.next(line);) {
        if (!visit(QByteArrayView(line.data(), qsizetype(line.size()))))
            return false;
    }
    return true;
}

} // namespace TextLines

} // namespace netlist
