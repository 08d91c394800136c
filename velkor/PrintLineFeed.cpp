/*
 * Serves printed lines one call at a time: a new logical line is taken only when no rest is
 * pending, gets its TABs expanded and is cut at its first CR or LF, and the longest fitting prefix
 * is returned while the rest waits in m_pending.
 */
#include "velkor/PrintLineFeed.h"

#include <QRegularExpression>

namespace velkor {

PrintLineFeed::PrintLineFeed(QStringList lines, int tabSpaces)
    : m_lines(std::move(lines)), m_nTabSpaces(tabSpaces) {}

int PrintLineFeed::CharWidth(QChar c) {
    const char16_t u = c.unicode();
    // U+FF61 to U+FF9F is the half-width kana block.
    if (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F))
        return 1;
    // A surrogate pair counts two in all, one for each half.
    return c.isSurrogate() ? 1 : 2;
}

std::optional<QString> PrintLineFeed::GetPrintLine(int charsPerLine) {
    if (!m_pending) {
        if (m_nNextLine >= m_lines.size())
            return std::nullopt;
        QString line = m_lines[m_nNextLine++];
        line.replace(QLatin1Char('\t'), QString(m_nTabSpaces, QLatin1Char(' ')));
        const qsizetype end = line.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        if (end >= 0)
            line.truncate(end);
        m_pending = line;
    }
    QString& text = *m_pending;
    int width = 0;
    qsizetype cut = 0;
    while (cut < text.size()) {
        // A high surrogate followed by its low half is one step, so a pair is never cut apart.
        qsizetype next = cut + (text[cut].isHighSurrogate() && cut + 1 < text.size() ? 2 : 1);
        int w = 0;
        for (qsizetype i = cut; i < next; ++i)
            w += CharWidth(text[i]);
        // The first character is taken even when wider than charsPerLine, so each call makes
        // progress; with charsPerLine 1 a width 2 character prints alone.
        if (width + w > charsPerLine && cut > 0)
            break;
        width += w;
        cut = next;
    }
    QString printed = text.left(cut);
    if (cut < text.size())
        text.remove(0, cut);
    else
        m_pending.reset();
    return printed;
}

} // namespace velkor
