#include "velkor/TextEncoding.h"

#include "platform/TextLineReader.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace velkor {

namespace {

const QByteArrayView kUtf8Bom(platform::Utf8ByteOrderMark);

// False when the text holds a character that the encoding cannot hold.
bool encodeAs(TextEncoding::Kind kind, const QString& text, QByteArray& bytes) {
    switch (kind) {
    case TextEncoding::Utf8:
        bytes = text.toUtf8();
        return true;
    case TextEncoding::ShiftJis: {
        QStringEncoder encoder("Shift_JIS");
        if (!encoder.isValid())
            return false;
        bytes = encoder.encode(text);
        return !encoder.hasError();
    }
    case TextEncoding::Latin1:
        break;
    }
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    bytes = text.toLatin1();
    return true;
}

bool decodeAs(TextEncoding::Kind kind, const QByteArray& bytes, QString& text) {
    if (kind == TextEncoding::Latin1) {
        text = QString::fromLatin1(bytes);
        return true;
    }
    QStringDecoder decoder = kind == TextEncoding::Utf8 ? QStringDecoder(QStringDecoder::Utf8)
                                                        : QStringDecoder("Shift_JIS");
    if (!decoder.isValid())
        return false;
    text = decoder.decode(bytes);
    QByteArray back;
    return !decoder.hasError() && encodeAs(kind, text, back) && back == bytes;
}

bool isAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

} // namespace

TextEncoding TextEncoding::Detect(const QByteArray& bytes, QString& text) {
    // Plain ASCII, the usual simulator output, is UTF-8 as it is; this spares a large file the
    // decoding and the encoding back.
    if (isAscii(bytes)) {
        text = QString::fromLatin1(bytes);
        return {Utf8, false};
    }
    if (bytes.startsWith(kUtf8Bom) && decodeAs(Utf8, bytes.mid(kUtf8Bom.size()), text))
        return {Utf8, true};
    for (Kind kind : {Utf8, ShiftJis}) {
        if (decodeAs(kind, bytes, text))
            return {kind, false};
    }
    decodeAs(Latin1, bytes, text);
    return {Latin1, false};
}

bool TextEncoding::CanHold(const QString& text) const {
    QByteArray bytes;
    return encodeAs(m_kind, text, bytes);
}

QString TextEncoding::Name() const {
    switch (m_kind) {
    case ShiftJis:
        return QStringLiteral("Shift-JIS");
    case Latin1:
        return QStringLiteral("Latin-1");
    case Utf8:
        break;
    }
    return QStringLiteral("UTF-8");
}

QByteArray TextEncoding::Encode(const QString& text) {
    QByteArray bytes;
    if (!encodeAs(m_kind, text, bytes)) {
        m_kind = Utf8;
        encodeAs(m_kind, text, bytes);
    }
    return m_bBom ? bytes.prepend(kUtf8Bom) : bytes;
}

} // namespace velkor
