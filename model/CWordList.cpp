#include "model/CWordList.h"

#include <algorithm>
#include <climits>

void CWordList::SetText(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(0));
    m_strLine = nul < 0 ? text : text.left(nul);
}

void CWordList::SplitWords() {
    m_strNormal = m_strLine;
    m_strNormal.replace(QChar('\t'), QChar(' '));
    m_strNormal.replace(QChar('\n'), QChar(' '));
    m_aWords.clear();

    // The end of the text counts as one more blank.
    const QString& w = m_strNormal;
    const qsizetype len = w.size();
    m_aWords.reserve(w.count(QChar(' ')) + 1);
    qsizetype pos = 0;
    while (pos < len) {
        qsizetype blank = w.indexOf(QChar(' '), pos);
        if (blank < 0)
            blank = len;
        if (blank == pos) {
            ++pos;
            continue;
        }
        if (w[pos] != QChar('{')) {
            m_aWords.append(w.mid(pos, blank - pos));
            pos = blank + 1;
            continue;
        }
        // A brace group ends just behind its matching brace, or at the end of the text; the
        // character before the end position is dropped whatever it is.
        qsizetype end = len;
        int depth = 1;
        for (qsizetype i = pos + 1; i < len; ++i) {
            if (w[i] == QChar('{'))
                ++depth;
            else if (w[i] == QChar('}') && --depth == 0) {
                end = i + 1;
                break;
            }
        }
        m_aWords.append(end - pos >= 2 ? w.mid(pos + 1, end - pos - 2) : w.mid(pos, end - pos));
        pos = end + 1;
    }
    m_nWords = int(m_aWords.size());
}

QString CWordList::GetWord(int i) const {
    return i >= 0 && i < m_nWords ? m_aWords[i] : QString();
}

bool CWordList::ReplaceFirst(const QString& find, const QString& replacement) {
    const qsizetype at = m_strLine.indexOf(find);
    if (at < 0)
        return false;
    QString text = m_strLine;
    text.replace(at, find.size(), replacement);
    SetText(text);
    return true;
}

int CWordList::ParseInt(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QChar(' ') || (text[i].unicode() >= 9 && text[i].unicode() <= 13)))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QChar('+') || text[i] == QChar('-'))) {
        negative = text[i] == QChar('-');
        ++i;
    }
    long long value = 0;
    for (; i < n && text[i] >= QChar('0') && text[i] <= QChar('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        if (value > 1LL + INT_MAX)
            value = 1LL + INT_MAX; // saturate as the 32-bit conversion does
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

QPoint CWordList::ParsePoint(const QString& text) {
    CWordList parts;
    parts.SetText(text);
    parts.SplitWords();
    // Far enough from the int limits that sums, differences and margins of coordinates
    // cannot overflow.
    constexpr int limit = kCoordinateLimit;
    return QPoint(std::clamp(ParseInt(parts.GetWord(0)), -limit, limit),
                  std::clamp(ParseInt(parts.GetWord(1)), -limit, limit));
}

int CWordList::TokenToInt(int i) const {
    return ParseInt(GetWord(i));
}

QPoint CWordList::TokenToPoint(int i) const {
    return ParsePoint(GetWord(i));
}

QString CWordList::GetOptionValue(const QString& name, int skip) const {
    for (int i = 0; i < m_nWords; ++i) {
        if (m_aWords[i].isEmpty())
            return QString();
        if (m_aWords[i] == name)
            return GetWord(i + 1 + skip);
    }
    return QString();
}

QPoint CWordList::OptionToPoint(const QString& name) const {
    return ParsePoint(GetOptionValue(name, 0));
}

QString CWordList::AppendPoint(int x, int y) {
    const QString piece = QStringLiteral("{") + QString::number(x) + QChar(' ') +
                          QString::number(y) + QStringLiteral("} ");
    SetText(m_strLine + piece);
    return piece;
}
