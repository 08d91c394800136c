#pragma once

#include <QString>
#include <QStringMatcher>

namespace platform {

// Letters, digits and '_': what whole-word search and word-wise moves take as a word.
bool IsWordCharacter(QChar c);

// Replaces every match of a text in one line as Replace All does: the search goes on behind
// each replacement, so a replacement holding the text is not replaced again, and a whole word
// is judged by the line as replaced so far.
class LineReplacer {
public:
    LineReplacer(const QString& what, const QString& with, Qt::CaseSensitivity cs, bool wholeWords);

    // The number of replacements in text; with `out`, the replaced text is appended to it.
    qsizetype Replace(QStringView text, QString* out = nullptr) const;
    // The lines a line with `matches` replacements gains.
    qsizetype AddedLines(qsizetype matches) const { return matches * m_withBreaks; }
    // At most the UTF-8 bytes a line with `matches` replacements gains.
    qsizetype AddedBytesAtMost(qsizetype matches) const;

private:
    QStringMatcher m_matcher;
    QString m_with;
    qsizetype m_whatLength;
    bool m_wholeWords;
    qsizetype m_withBreaks;
    qsizetype m_withBytes;
};

} // namespace platform
