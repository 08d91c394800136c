#pragma once

#include <QByteArray>
#include <QString>

namespace velkor {

// How a text file's bytes become the text shown in a window, and back. UTF-8 is tried first,
// then Shift-JIS, and Latin-1 takes any bytes; an encoding is taken only when the text it
// gives turns back into the very same bytes, so saving an unedited file never changes it.
class TextEncoding {
public:
    enum Kind { Utf8, ShiftJis, Latin1 };

    // The encoding of a new document.
    TextEncoding() = default;

    // Detects the encoding of bytes; a leading UTF-8 byte-order mark is noted, left out of the
    // text and put back by Encode.
    static TextEncoding Detect(QByteArrayView bytes);
    // The text of a file's bytes in this encoding.
    QString Decode(QByteArrayView bytes) const;
    // What the file starts with before its text: the UTF-8 byte-order mark or nothing.
    QByteArrayView ByteOrderMark() const;

    // A text holding characters that the encoding cannot hold is written as UTF-8 from then on,
    // so no typed character is lost.
    QByteArray Encode(const QString& text);
    // Whether Encode keeps this encoding for text.
    bool CanHold(const QString& text) const;
    // The encoding's name as the user knows it.
    QString Name() const;
    Kind kind() const { return m_kind; }

private:
    TextEncoding(Kind kind, bool bom) : m_kind(kind), m_bBom(bom) {}

    Kind m_kind = Utf8;
    bool m_bBom = false;
};

} // namespace velkor
