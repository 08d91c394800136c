#include "velkor/CVelkorDoc.h"

#include "graph/core/CurveRebuild.h"
#include "platform/core/ChangedFile.h"
#include "platform/core/CheckedFile.h"
#include "platform/text/FileBytes.h"
#include "velkor/DocumentLineSource.h"

#include <QFileInfo>

namespace velkor {

CVelkorDoc::CVelkorDoc() {
    ApplyLineEnd();
    connect(&m_text, &platform::TextBuffer::contentsChanged, this, [this] {
        m_bCurvesStale = true;
        emit textChanged();
    });
}

CVelkorDoc::~CVelkorDoc() = default;

bool CVelkorDoc::OnOpenDocument(const QString& path, platform::ReadFault* fault) {
    // Taken before the reading: a write that comes between makes the next save ask, rather
    // than pass unseen.
    const std::optional<platform::FileStamp> stamp = platform::fileStampOf(path);
    std::string bytes;
    if (!platform::readFileBytes(path.toStdString(), bytes, fault))
        return false;
    const QByteArrayView file(bytes.data(), qsizetype(bytes.size()));
    m_encoding = TextEncoding::Detect(file);
    m_strFilePath = QFileInfo(path).absoluteFilePath();
    m_diskStamp = stamp;
    SetTitle(QFileInfo(path).fileName());
    // The text buffer holds UTF-8 lines and the end of each: the file's bytes become the text
    // as they are, and a large file is held once, not decoded as a whole.
    if (m_encoding.kind() == TextEncoding::Utf8) {
        bytes.erase(0, std::size_t(m_encoding.ByteOrderMark().size()));
    } else {
        const QByteArray utf8 = m_encoding.Decode(file).toUtf8();
        bytes.assign(utf8.constData(), std::size_t(utf8.size()));
    }
    m_text.LoadUtf8(std::move(bytes));
    // The mode of the line end most lines have; a text without any LF leaves it as it was.
    m_nLineEnd = m_text.TextLineEnd() == platform::TextBuffer::LineEnd::CrLf
                     ? platform::LineEndDos
                     : platform::LineEndUnix;
    emit textLoaded();
    return true;
}

bool CVelkorDoc::OnSaveDocument(const QString& path) {
    const QByteArray bytes = FileBytes();
    // A full disk never leaves a half-written file.
    if (!platform::CheckedFile::writeAll(path, bytes))
        return false;
    m_text.SetModified(false);
    m_strFilePath = QFileInfo(path).absoluteFilePath();
    m_diskStamp = platform::fileStampOf(m_strFilePath);
    SetTitle(QFileInfo(path).fileName());
    return true;
}

bool CVelkorDoc::IsFileChangedOnDisk() const {
    return platform::isChangedSince(m_strFilePath, m_diskStamp);
}

QString CVelkorDoc::PlainText() const {
    return m_text.Text();
}

QByteArray CVelkorDoc::FileBytes() {
    // Each line with its own end: an unedited file is written back byte for byte.
    QByteArray bytes = QByteArray::fromStdString(m_text.Utf8FileText());
    if (m_encoding.kind() == TextEncoding::Utf8)
        return bytes.prepend(m_encoding.ByteOrderMark()); // without a detour through UTF-16
    return m_encoding.Encode(QString::fromUtf8(bytes));
}

void CVelkorDoc::ApplyLineEnd() {
    m_text.SetLineEnds(m_nLineEnd == platform::LineEndDos ? platform::TextBuffer::LineEnd::CrLf
                                                          : platform::TextBuffer::LineEnd::Lf);
}

void CVelkorDoc::RebuildCurves() {
    // The readers see logical lines only, whatever width the text window wraps them at.
    m_unread = graph::RebuildCurves(DocumentLineSource(m_text), m_listCurves);
}

void CVelkorDoc::SetTitle(const QString& title) {
    if (m_strTitle == title)
        return;
    m_strTitle = title;
    emit titleChanged();
}

} // namespace velkor
