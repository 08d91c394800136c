#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velkor {

// The printed lines of a text list: each logical line with its TABs as a fixed number of
// blanks, cut into pieces that fit the printed width. Widths count as the bytes of the
// Japanese system code page (one for ASCII and half-width kana, two for other characters),
// and no character is ever split.
class PrintLineFeed {
public:
    PrintLineFeed(QStringList lines, int tabSpaces);

    // The next printed line, at most charsPerLine wide (one character at least); nothing once
    // the text is used up.
    std::optional<QString> GetPrintLine(int charsPerLine);
    bool AtEnd() const { return !m_pending && m_nNextLine >= m_lines.size(); }

    static int CharWidth(QChar c);

private:
    QStringList m_lines;
    int m_nTabSpaces;
    qsizetype m_nNextLine = 0;
    // Rest of a logical line that did not fit the printed width.
    std::optional<QString> m_pending;
};

} // namespace velkor
