#include "netlist/run/TextLines.h"

#include "platform/text/TextLineReader.h"

#include <QFile>

namespace netlist::TextLines {

bool LineFile::Open(const QString& path) {
    return m_source.open(QFile::encodeName(path).toStdString());
}

bool LineFile::ForEachLine(const std::function<bool(QByteArrayView)>& visit) {
    platform::ChunkedLineReader lines(m_source, platform::TextLineReader::ByteOrderMark::Skip,
                                      platform::TextLineReader::FinalCarriageReturn::Drop);
    for (std::string_view line; lines.next(line);) {
        const QByteArrayView bytes(line.data(), qsizetype(line.size()));
        // No line end falls inside a UTF-8 sequence, so a line decodes as it would in its text.
        if (!(bytes.isValidUtf8() ? visit(bytes) : visit(QString::fromUtf8(bytes).toUtf8())))
            return false;
    }
    return !m_source.failed();
}

} // namespace netlist::TextLines
