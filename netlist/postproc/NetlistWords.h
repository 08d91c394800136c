#pragma once
// The word cuts the post-processor uses on netlist lines.

#include <QString>
#include <QStringList>

#include <functional>

namespace netlist {

// Whether the character separates the words of a statement as a blank does: ngspice takes tabs,
// form feeds, vertical tabs and carriage returns as blanks.
// Inline: every walk over a statement asks it of each character.
inline bool isStatementBlank(QChar c) {
    const char16_t u = c.unicode();
    return u <= u' ' && (u == u' ' || u == u'\t' || u == u'\f' || u == u'\v' || u == u'\r');
}

// A blank or a line end: the white space a line's text may begin or end with. Within ASCII
// these are the characters Qt's isSpace takes; beyond it, none.
inline bool isLineBlank(QChar c) {
    return isStatementBlank(c) || c == u'\n';
}
// The text without blanks and line ends (isLineBlank) at either end.
QStringView withoutOuterBlanks(QStringView text);
// The text of an end-of-line comment without the white space at either end, any of Unicode's
// included: a comment is layout, not words ngspice cuts, and an ideographic space a Japanese
// comment ends with is no more part of it than a blank.
QStringView trimmedComment(QStringView comment);

// Where the first character at or after from stands that is no blank; the text's size when
// there is none.
qsizetype firstNonBlank(QStringView text, qsizetype from = 0);
// Whether the text holds nothing but blanks, or nothing at all.
bool isBlankText(QStringView text);

// Reads the words of a statement one by one, as views into it: the one walk over words that
// every stage of the post-processor builds its own word rules on.
class WordReader {
public:
    enum class Cut {
        // Words are cut at every run of blanks; blanks before the first word and after the last
        // make no word.
        AtBlankRuns,
        // Words are cut at every blank, as a split at the blank: two blanks in a row give an
        // empty word between them, a leading blank an empty first word, and an empty text one
        // empty word. The normalised statements, with single blanks, are read so.
        AtEachBlank,
    };

    explicit WordReader(QStringView text, Cut cut = Cut::AtBlankRuns) : m_text(text), m_cut(cut) {}

    // Reads the next word into word; false when none is left.
    bool Next(QStringView& word);
    // Where the reading stands: just behind the last word read, at the start before any.
    qsizetype Position() const { return m_end; }

private:
    QStringView m_text;
    Cut m_cut;
    // Where the next word is looked for, and where the last one read ends.
    qsizetype m_at = 0;
    qsizetype m_end = 0;
    bool m_done = false;
};

// The words of a statement, cut at every run of blanks of any kind; as views into it.
QList<QStringView> statementWords(QStringView statement);
// The first word of a statement, after any blanks; empty when it has none.
QStringView firstWord(QStringView statement);
// The first words of a statement up to count of them: the position behind the last, or the
// statement's size when it has fewer.
qsizetype endOfWords(QStringView statement, int count);

// Whether the word is the keyword, in any case.
bool isKeyword(QStringView word, QStringView keyword);
// Names meet whatever their case: a name's key is its upper-case form, the one form in which sets
// and maps of names hold it, as the evaluator's variables do.
QString nameKey(QStringView name);
// A hash of a name's key, without copying the name; names that meet by chance only cost a
// comparison more.
size_t foldedNameHash(QStringView name);

// The words of the editor's word splitter (CWordList), as a list.
QStringList splitBraceWords(const QString& text);

// A plain cut at every blank of text (WordReader::Cut::AtEachBlank): adjacent blanks give empty
// words, a leading blank an empty first word; braces and quotes mean nothing.
QStringList cutAtBlanks(QStringView text);

// The text without its trailing white space, any of Unicode's included, not only the blanks of
// isLineBlank: ngspice passes over an ideographic space behind a line's last value (".param
// a=2" followed by U+3000 is 2), which the evaluator would read as the start of a name.
QString withoutTrailingSpace(const QString& text);
QStringView withoutTrailingSpace(QStringView text);

// The words of an .include or .lib line: a file name in double or single quotes is one word,
// quotes included, whatever blanks it holds; the other words as braceWords cuts them.
QStringList inclusionWords(QStringView line);
// The words of a line cut at its blanks, but that a word beginning with "{" runs on over blanks
// to its matching "}" (or the end of the line) and is given without its outer braces.
QStringList braceWords(QStringView text);

// How a "$" (or "//") after a blank reads: it begins a comment on netlist lines, while the
// control language of a .control block takes "$" for the start of a variable's name.
enum class DollarMark { Comment, Variable };

// The line without an end-of-line comment and the blanks before it: simulators end a line at
// ";" and at a "$" or "//" after a blank. A line with nothing but blanks before its comment is
// returned whole.
QStringView withoutInlineComment(QStringView line, DollarMark dollar = DollarMark::Comment);
// Where that comment begins, the blanks before it included; -1 when there is none.
qsizetype inlineCommentStart(QStringView line, DollarMark dollar = DollarMark::Comment);
// The end-of-line comment itself, without the blanks around it; empty when there is none.
QStringView inlineComment(QStringView line);

// Where the "+" of a continuation line stands: first on the line, or after blanks and tabs; -1
// for a line that continues nothing.
qsizetype continuationMark(QStringView line);

// The position of the "=" that makes a word name=expression, or -1 for a word that is none.
qsizetype assignmentSign(QStringView word);

// The words of a .param statement: cut at blanks as other statements are, but a value with
// parentheses, such as agauss( 0,1,3 ), stays one word without the blanks inside them, and a
// value runs on, without its blanks, to the next name=value word: a=1 + 2 gives a=1+2.
QStringList paramStatementWords(QStringView statement);
// The same words, handed to take one by one; without parentheses in the statement, as views
// into it. True when a value was joined from pieces.
bool forEachParamStatementWord(QStringView statement,
                               const std::function<void(QStringView word)>& take);

// Whether a value is one brace expression, {expression}, as ngspice writes them; {a},0 is none.
bool isBraced(QStringView value);
// The expression of a value: the text inside the braces of a brace expression, else the value.
QStringView expressionBody(QStringView value);

// Stands for a blank inside a string in double quotes while a statement is cut into words, so
// that the string stays one word; withBlanksInStrings puts the blanks back.
inline constexpr QChar kBlankInString = QChar(0xE000);
QString withBlanksInStrings(QString text);
// The text with every blank inside a string in double quotes made kBlankInString.
QString withStringsAsWords(const QString& text);

// The rebuilt statement in the layout of the original: rebuilt is the normalised statement with
// some of its words replaced, word for word; every word it kept is written as the original
// wrote it (blanks and tabs inside it included), and the original's blanks between words stay.
// The normalised statement must hold the original's characters but blanks and tabs, in order;
// when it does not, or the word counts differ, the rebuilt statement is returned as it is.
QString withOriginalLayout(QStringView original, QStringView normalised, QStringView rebuilt);

} // namespace netlist
