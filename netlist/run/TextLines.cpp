#include "netlist/run/TextLines.h"

#include "platform/text/TextLineReader.h"

#include <QFile>
#include <QStringDecoder>

namespace netlist::TextLines {

namespace {

// A line that is not valid UTF-8, decoded and encoded again. A U+FEFF that begins the line is
// a character of the text, as in a valid line: the file's own mark is gone already, and
// QString::fromUtf8 would drop it as a mark.
QByteArray Repaired(QByteArrayView line) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return QString(decoder.decode(line)).toUtf8();
}

} // namespace

bool LineFile::Open(const QString& path) {
    return m_source.open(QFile::encodeName(path).toStdString());
}

bool LineFile::ForEachLine(const std::function<bool(QByteArrayView)>& visit) {
    platform::ChunkedLineReader lines(m_source, platform::TextLineReader::ByteOrderMark::Skip,
                                      platform::TextLineReader::FinalCarriageReturn::Drop);
    for (std::string_view line; lines.next(line);) {
        const QByteArrayView bytes(line.data(), qsizetype(line.size()));
        // No line end falls inside a UTF-8 sequence, so a line decodes as it would in its text.
        if (!(bytes.isValidUtf8() ? visit(bytes) : visit(Repaired(bytes))))
            return false;
    }
    return !m_source.failed();
}

} // namespace netlist::TextLines
