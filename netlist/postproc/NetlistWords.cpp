#include "netlist/postproc/NetlistWords.h"

#include "model/CWordList.h"

namespace netlist {

QStringList splitBraceWords(const QString& text) {
    model::CWordList list;
    list.SetText(text);
    list.SplitWords();
    QStringList words;
    for (int i = 0; i < list.GetCount(); ++i)
        words.append(list.GetWord(i));
    return words;
}

QStringList cutAtBlanks(const QString& text) {
    return text.split(u' ');
}

QStringView withoutTrailingSpace(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.first(end);
}

QString withoutTrailingSpace(const QString& text) {
    const qsizetype end = withoutTrailingSpace(QStringView(text)).size();
    // Shared, not copied, when there is nothing to remove.
    return end == text.size() ? text : text.first(end);
}

bool isControlLine(QStringView line, QStringView keyword) {
    qsizetype start = 0;
    while (start < line.size() && (line[start] == u' ' || line[start] == u'\t'))
        ++start;
    return line.sliced(start).startsWith(keyword, Qt::CaseInsensitive);
}

qsizetype assignmentSign(QStringView word) {
    for (qsizetype i = word.indexOf(u'='); i >= 0 && i < word.size(); ++i) {
        if (word[i] != u'=')
            continue;
        // ==, !=, <= and >= compare.
        if (i + 1 < word.size() && word[i + 1] == u'=') {
            ++i;
            continue;
        }
        if (i > 0 && (word[i - 1] == u'!' || word[i - 1] == u'<' || word[i - 1] == u'>'))
            continue;
        return i;
    }
    return -1;
}

void forEachParamStatementWord(QStringView statement,
                               const std::function<void(QStringView word)>& take) {
    if (!statement.contains(u'(')) {
        for (const QStringView word : statement.split(u' '))
            take(word);
        return;
    }
    for (const QString& word : paramStatementWords(statement))
        take(word);
}

QStringList paramStatementWords(QStringView statement) {
    QStringList words;
    QString word;
    int depth = 0;
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement[i];
        if (c == u'(')
            ++depth;
        else if (c == u')' && depth > 0)
            --depth;
        if (c != u' ') {
            word += c;
            continue;
        }
        // Blanks inside parentheses, and before an opening one, were put there by the
        // normaliser; a function call stays one word.
        const bool beforeParenthesis = i + 1 < statement.size() && statement[i + 1] == u'(';
        if (depth > 0 || (beforeParenthesis && !word.isEmpty()))
            continue;
        words.append(word);
        word.clear();
    }
    words.append(word);
    return words;
}

bool isBraced(QStringView value) {
    return value.startsWith(u'{');
}

QStringView expressionBody(QStringView value) {
    if (!isBraced(value))
        return value;
    value = value.sliced(1);
    return value.endsWith(u'}') ? value.chopped(1) : value;
}

} // namespace netlist
