#include "netlist/run/TextLines.h"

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
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    text =
        QByteArrayView(bytes).isValidUtf8() ? std::move(bytes) : QString::fromUtf8(bytes).toUtf8();
    return true;
}

} // namespace netlist::TextLines
