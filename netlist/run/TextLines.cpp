#include "netlist/run/TextLines.h"

#include "platform/text/TextLineReader.h"

#include <QFile>

namespace netlist::TextLines {

bool ReadUtf8(const QString& path, QByteArray& text) {
    text.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    const std::string_view all(bytes.constData(), std::size_t(bytes.size()));
    bytes.remove(0, qsizetype(all.size() - platform::withoutByteOrderMark(all).size()));
    text =
        QByteArrayView(bytes).isValidUtf8() ? std::move(bytes) : QString::fromUtf8(bytes).toUtf8();
    return true;
}

} // namespace netlist::TextLines
