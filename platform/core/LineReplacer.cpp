#include "platform/core/LineReplacer.h"

#include <algorithm>
#include <optional>

namespace platform {

bool IsWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

LineReplacer::LineReplacer(const QString& what, const QString& with, Qt::CaseSensitivity cs,
                           bool wholeWords)
    : m_matcher(what, cs), m_with(with), m_whatLength(what.size()), m_wholeWords(wholeWords),
      m_withBreaks(with.count(u'\n')), m_withBytes(with.toUtf8().size()) {}

qsizetype LineReplacer::Replace(QStringView text, QString* out) const {
    qsizetype done = 0;
    qsizetype matches = 0;
    // The character in front of a match that stands right behind a replacement: the last one
    // of the line as replaced so far.
    std::optional<QChar> lastOut;
    for (qsizetype at, start = 0; (at = m_matcher.indexIn(text, start)) >= 0;) {
        const std::optional<QChar> inFront = at > done ? std::optional(text[at - 1]) : lastOut;
        const qsizetype end = at + m_whatLength;
        if (m_wholeWords && ((inFront && IsWordCharacter(*inFront)) ||
                             (end < text.size() && IsWordCharacter(text[end])))) {
            start = at + 1;
            continue;
        }
        if (out) {
            out->append(text.sliced(done, at - done));
            out->append(m_with);
        }
        if (!m_with.isEmpty())
            lastOut = m_with.back();
        else if (at > done)
            lastOut = text[at - 1];
        done = start = end;
        ++matches;
    }
    if (out && matches > 0)
        out->append(text.sliced(done));
    return matches;
}

qsizetype LineReplacer::AddedBytesAtMost(qsizetype matches) const {
    // A match takes at least one byte for each of its UTF-16 code units.
    return matches * std::max<qsizetype>(0, m_withBytes - m_whatLength);
}

} // namespace platform
