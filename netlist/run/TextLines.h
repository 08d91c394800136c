#pragma once

#include <QString>
#include <QStringList>

namespace netlist {

// Text files of a netlist run: UTF-8, one leading byte-order mark dropped, a CR before a LF
// dropped, the last line read also without a line end.
namespace TextLines {

// False when the file cannot be opened or read; lines then holds nothing.
bool Read(const QString& path, QStringList& lines);

} // namespace TextLines

} // namespace netlist
