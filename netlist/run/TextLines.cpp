#include "netlist/run/TextLines.h"

#include "platform/core/DeviceBytes.h"

#include <QFile>

namespace netlist::TextLines {

bool ReadUtf8(const QString& path, QByteArray& text) {
    text.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    platform::DeviceLines lines(file);
    bool valid = true;
    for (std::string_view line; lines.next(line);) {
        const QByteArrayView bytes(line.data(), qsizetype(line.size()));
        valid = valid && bytes.isValidUtf8();
        text += bytes;
        if (lines.lineEnded())
            text += '\n';
    }
    if (lines.failed()) {
        text.clear();
        return false;
    }
    if (!valid)
        text = QString::fromUtf8(text).toUtf8();
    return true;
}

} // namespace netlist::TextLines
