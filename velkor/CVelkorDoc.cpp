#include "velkor/CVelkorDoc.h"

#include "graph/core/CurveRebuild.h"
#include "platform/core/CheckedFile.h"
#include "platform/text/FileBytes.h"
#include "platform/text/LineEnds.h"
#include "velkor/DocumentLineSource.h"

#include <QFileInfo>

namespace velkor {

CVelkorDoc::CVelkorDoc() {
    connect(&m_text, &platform::TextBuffer::contentsChanged, this, [this] {
        m_bCurvesStale = true;
        emit textChanged();
    });
}

CVelkorDoc::~CVelkorDoc() = default;

bool CVelkorDoc::OnOpenDocument(const QString& path) {
    std::string bytes;
    if (!platform::readFileBytes(path.toStdString(), bytes))
        return false;
    const QByteArrayView file(bytes.data(), qsizetype(bytes.size()));
    m_encoding = TextEncoding::Detect(file);
    // A text without any LF leaves the mode as it was.
    m_nLineEnd = platform::detectLineEndMode(bytes, m_nLineEnd);
    m_strFilePath = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
    if (m_encoding.kind() == TextEncoding::Utf8) {
        // The text buffer holds UTF-8 lines: the file's bytes become the text as they are, and
        // a large file is held once, not decoded as a whole.
        bytes.erase(0, std::size_t(m_encoding.ByteOrderMark().size()));
        m_text.LoadUtf8(std::move(bytes));
    } else {
        QString text = m_encoding.Decode(file);
        std::string().swap(bytes);
        // The text control holds lines, not line ends: a CR+LF and a lone LF end a line alike.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_text.SetText(text);
    }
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
    SetTitle(QFileInfo(path).fileName());
    return true;
}

QString CVelkorDoc::PlainText() const {
    return m_text.Text();
}

QByteArray CVelkorDoc::FileBytes() {
    if (m_encoding.kind() == TextEncoding::Utf8) {
        // The buffer's own bytes, without a detour through UTF-16.
        QByteArray bytes =
            QByteArray::fromStdString(platform::applyLineEndMode(m_text.Utf8Text(), m_nLineEnd));
        return bytes.prepend(m_encoding.ByteOrderMark());
    }
    const QByteArray encoded = m_encoding.Encode(PlainText());
    return QByteArray::fromStdString(platform::applyLineEndMode(
        std::string_view(encoded.constData(), encoded.size()), m_nLineEnd));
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
