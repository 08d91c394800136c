#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

namespace model {

// The word splitter behind every text parser of the editor: blanks separate words, TAB and
// line feed count as blanks, and a word that begins with "{" runs to its matching "}" and is
// stored without the outer braces. Also serves writers as a line builder.
class CWordList {
public:
    // How a word that begins with "{" is read: a cell file's is a brace group, stored without
    // its outer braces; a netlist line carries its values as the designer wrote them, so there
    // the group keeps its braces: "{t / 2}" is one word, as written.
    enum class Braces { Drop, Keep };

    CWordList() = default;

    void SetText(const QString& text);
    const QString& GetText() const { return m_strLine; }
    void SplitWords(Braces braces = Braces::Drop);
    int GetCount() const { return m_nWords; }
    QString GetWord(int i) const;

    // The words SplitWords makes of text, as views into text, or into normal when the text
    // holds TABs or line feeds (normal then takes the text with them made blanks); no word is
    // copied, so that a line split for every instance of a large cell allocates nothing.
    using WordViews = QVarLengthArray<QStringView, 16>;
    static void SplitViews(QStringView text, QString& normal, WordViews& words,
                           Braces braces = Braces::Drop);
    bool ReplaceFirst(const QString& find, const QString& replacement);

    // Record tokens of the cell file.
    int TokenToInt(int i) const;
    QPoint TokenToPoint(int i) const;
    QString GetOptionValue(const QString& name, int skip = 0) const;
    QPoint OptionToPoint(const QString& name) const;
    QString AppendPoint(int x, int y);

    // The standard library's wide string-to-integer conversion: leading white space, an
    // optional sign, then digits up to the first other character; no digits give 0.
    static int ParseInt(QStringView text);
    static int ParseInt(const QString& text) { return ParseInt(QStringView(text)); }
    // The first two words of "x y" (0 for a missing one), each read as ParseInt and clamped
    // to +-kCoordinateLimit.
    static QPoint ParsePoint(QStringView text);
    static QPoint ParsePoint(const QString& text) { return ParsePoint(QStringView(text)); }
    static constexpr int kCoordinateLimit = 1 << 29;

    QString m_strLine;
    QString m_strNormal;
    int m_nWords = 0;
    QStringList m_aWords;
};

// The words of a line as SplitViews gives them, held for reading many times; its storage is
// kept when it splits the next line. Past the last word, Word gives the empty view, as
// GetWord does. Not copyable: the views may point into the list's own normalised copy.
class LineWords {
public:
    LineWords() = default;
    explicit LineWords(QStringView text, CWordList::Braces braces = CWordList::Braces::Drop) {
        Split(text, braces);
    }
    LineWords(const LineWords&) = delete;
    LineWords& operator=(const LineWords&) = delete;

    void Split(QStringView text, CWordList::Braces braces = CWordList::Braces::Drop) {
        CWordList::SplitViews(text, m_normal, m_words, braces);
    }
    qsizetype Count() const { return m_words.size(); }
    QStringView Word(qsizetype i) const {
        return i >= 0 && i < m_words.size() ? m_words[i] : QStringView();
    }
    // The word after the first one equal to key, as GetOptionValue gives it: an empty word
    // ends the search.
    QStringView OptionValue(QStringView key) const;

private:
    QString m_normal;
    CWordList::WordViews m_words;
};

} // namespace model
