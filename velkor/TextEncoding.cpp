/*
 * Detects, decodes and encodes file bytes in one of three encodings through two helpers: encodeAs
 * reports whether the text fits, and decodeAs accepts an encoding only when encoding its result
 * again gives back the input bytes. Encode may switch the object to UTF-8, so the kind can change
 * between saves.
 */
#include "velkor/TextEncoding.h"

#include "platform/text/TextLineReader.h"

#include <QStringDecoder>
#include <QStringEncoder>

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
    // Latin-1 holds exactly the code points up to U+00FF; toLatin1 would replace the others
    // instead of failing.
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    bytes = text.toLatin1();
    return true;
}

bool decodeAs(TextEncoding::Kind kind, QByteArrayView bytes, QString& text) {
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
    // The round trip rejects bytes that decode without error but would be written back
    // differently.
    return !decoder.hasError() && encodeAs(kind, text, back) && back == bytes;
}

} // namespace

TextEncoding TextEncoding::Detect(QByteArrayView bytes) {
    // UTF-8 (plain ASCII too, the usual simulator output) turns back into the same bytes, so it
    // needs no trial decoding.
    if (bytes.startsWith(kUtf8Bom) && bytes.sliced(kUtf8Bom.size()).isValidUtf8())
        return {Utf8, true};
    // Bytes that start with the mark but are not valid UTF-8 after it fall through to Shift-JIS
    // and Latin-1, the mark then being part of the text.
    if (!bytes.startsWith(kUtf8Bom) && bytes.isValidUtf8())
        return {Utf8, false};
    QString text;
    if (decodeAs(ShiftJis, bytes, text))
        return {ShiftJis, false};
    // Latin-1 decodes any bytes and encodes the result back unchanged, so it needs no check.
    return {Latin1, false};
}

QByteArrayView TextEncoding::ByteOrderMark() const {
    return m_bBom ? kUtf8Bom : QByteArrayView();
}

QString TextEncoding::Decode(QByteArrayView bytes) const {
    const QByteArrayView mark = ByteOrderMark();
    QString text;
    decodeAs(m_kind, bytes.startsWith(mark) ? bytes.sliced(mark.size()) : bytes, text);
    return text;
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
        // The UTF-8 fallback always succeeds and stays for later saves; the byte-order mark flag
        // is kept as it was.
        m_kind = Utf8;
        encodeAs(m_kind, text, bytes);
    }
    return bytes.prepend(ByteOrderMark());
}

} // namespace velkor
