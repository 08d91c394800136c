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
    return word.indexOf(u'=');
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
