#include "netlist/postproc/WrappedNetlistFile.h"

#include "netlist/postproc/NetlistWords.h"
#include "platform/core/CheckedFile.h"

namespace netlist {

namespace {

// Large netlists and long lines are written in pieces to keep the buffer small.
constexpr qsizetype kFlushSize = qsizetype(1) << 20;

} // namespace

WrappedNetlistFile::WrappedNetlistFile(const QString& path, qsizetype width)
    : m_width(width), m_file(std::make_unique<platform::CheckedFile>(path)), m_buffer("* \n") {
    m_ok = m_file->open();
}

WrappedNetlistFile::~WrappedNetlistFile() = default;

bool WrappedNetlistFile::Flush() {
    m_ok = m_ok && m_file->write(m_buffer) == m_buffer.size();
    m_buffer.clear();
    return m_ok;
}

bool WrappedNetlistFile::WritePiece(QStringView prefix, QStringView text) {
    m_buffer += prefix.toUtf8();
    m_buffer += text.toUtf8();
    m_buffer += '\n';
    return m_buffer.size() <= kFlushSize || Flush();
}

bool WrappedNetlistFile::Write(QStringView line) {
    if (!m_ok)
        return false;
    const bool comment = line.startsWith(u'*');
    // A wrapped piece is its continuation mark followed by the rest of the line. The rest
    // stays a view into the line, so a long line is not copied again at every cut.
    const QStringView mark = comment ? QStringView(u"*+") : QStringView(u"+");
    QStringView prefix;
    QStringView rest = withoutTrailingSpace(line);
    while (prefix.size() + rest.size() > m_width) {
        // The mark holds no blank, so the cut lies in the rest (the width exceeds the mark).
        const qsizetype blank = rest.lastIndexOf(u' ', m_width - 1 - prefix.size());
        if (blank < 0 && !comment) {
            // A statement without a blank to cut at is written whole, then an empty line.
            if (!WritePiece(prefix, rest))
                return false;
            prefix = rest = QStringView();
            break;
        }
        const qsizetype cut = blank >= 0 ? blank : m_width - prefix.size();
        if (!WritePiece(prefix, rest.first(cut)))
            return false;
        rest = rest.sliced(blank >= 0 ? cut + 1 : cut);
        prefix = mark;
    }
    return WritePiece(prefix, rest);
}

bool WrappedNetlistFile::Close() {
    Flush();
    return m_ok && m_file->commit();
}

} // namespace netlist
