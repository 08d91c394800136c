#include "model/CWordList.h"

#include "platform/text/CNumber.h"

#include <algorithm>

namespace model {

void CWordList::SetText(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(0));
    m_strLine = nul < 0 ? text : text.left(nul);
}

namespace {

// Most characters lie above the blank, so one comparison settles them.
bool IsBlank(QChar c) {
    const char16_t u = c.unicode();
    return u <= u' ' && (u == u' ' || u == u'\t' || u == u'\n');
}

// The first blank from pos on; the end of the text when there is none.
qsizetype NextBlank(QStringView w, qsizetype pos) {
    while (pos < w.size() && !IsBlank(w[pos]))
        ++pos;
    return pos;
}

// The position just behind the "}" that matches the "{" at open; the end of the text when none
// does.
qsizetype BehindGroup(QStringView w, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < w.size(); ++i) {
        if (w[i] == QChar('{'))
            ++depth;
        else if (w[i] == QChar('}') && --depth == 0)
            return i + 1;
    }
    return w.size();
}

// Calls visit(word) for every word of text, in order, until it returns false. The end of the
// text counts as one more blank.
template <class Visit> void ScanWords(QStringView w, CWordList::Braces braces, Visit&& visit) {
    const qsizetype len = w.size();
    qsizetype pos = 0;
    while (pos < len) {
        if (IsBlank(w[pos])) {
            ++pos;
            continue;
        }
        if (w[pos] != QChar('{') || braces == CWordList::Braces::Keep) {
            // A kept group goes on after its "}" up to the next blank: "{t}/2" is one word.
            const qsizetype blank = NextBlank(w, w[pos] == QChar('{') ? BehindGroup(w, pos) : pos);
            if (!visit(w.sliced(pos, blank - pos)))
                return;
            pos = blank + 1;
            continue;
        }
        // A dropped group ends just behind its matching brace, or at the end of the text; the
        // character before the end position is dropped whatever it is.
        const qsizetype end = BehindGroup(w, pos);
        if (!visit(end - pos >= 2 ? w.sliced(pos + 1, end - pos - 2) : w.sliced(pos, end - pos)))
            return;
        pos = end + 1;
    }
}

} // namespace

void CWordList::SplitWords(Braces braces) {
    m_strNormal = m_strLine;
    m_strNormal.replace(QChar('\t'), QChar(' '));
    m_strNormal.replace(QChar('\n'), QChar(' '));
    m_aWords.clear();
    m_aWords.reserve(m_strNormal.count(QChar(' ')) + 1);
    ScanWords(m_strNormal, braces, [this](QStringView word) {
        m_aWords.append(word.toString());
        return true;
    });
    m_nWords = int(m_aWords.size());
}

void CWordList::SplitViews(QStringView text, QString& normal, WordViews& words, Braces braces) {
    words.clear();
    // One look at each character finds both the end of the text and any blank to normalise;
    // most lines are short and have neither.
    QStringView rest = text;
    bool otherBlanks = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const char16_t c = rest[i].unicode();
        if (c > u'\n')
            continue;
        if (c == 0) {
            rest.truncate(i);
            break;
        }
        otherBlanks = otherBlanks || c == u'\t' || c == u'\n';
    }
    if (otherBlanks) {
        normal = rest.toString();
        normal.replace(QChar('\t'), QChar(' '));
        normal.replace(QChar('\n'), QChar(' '));
        rest = normal;
    }
    ScanWords(rest, braces, [&words](QStringView word) {
        words.append(word);
        return true;
    });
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
    return platform::scanInteger(std::u16string_view(text.utf16(), std::size_t(text.size())))
        .clamped();
}

QPoint CWordList::ParsePoint(QStringView text) {
    // Blanks inside the words would be read as blanks by ParseInt as well, so the text needs
    // no normalising and no list; this runs for every point of every record read.
    QStringView rest = text;
    if (const qsizetype nul = rest.indexOf(QChar(0)); nul >= 0)
        rest.truncate(nul);
    int values[2] = {0, 0};
    int found = 0;
    ScanWords(rest, Braces::Drop, [&values, &found](QStringView word) {
        values[found++] = ParseInt(word);
        return found < 2;
    });
    // Far enough from the int limits that sums, differences and margins of coordinates
    // cannot overflow.
    constexpr int limit = kCoordinateLimit;
    return QPoint(std::clamp(values[0], -limit, limit), std::clamp(values[1], -limit, limit));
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

QStringView LineWords::OptionValue(QStringView key) const {
    for (qsizetype i = 0; i < m_words.size() && !m_words[i].isEmpty(); ++i)
        if (m_words[i] == key)
            return Word(i + 1);
    return QStringView();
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

} // namespace model
