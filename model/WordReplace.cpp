#include "model/WordReplace.h"

namespace model {

bool IsWordDelimiter(QChar c) {
    switch (c.unicode()) {
    case 0:
    case '\t':
    case ' ':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case '-':
    case '/':
    case '^':
        return true;
    default:
        return false;
    }
}

void ReplaceWord(QString& text, const QString& find, const QString& replacement) {
    if (find.isEmpty())
        return;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype at = text.indexOf(find, pos);
        if (at < 0)
            return;
        const qsizetype end = at + find.size();
        if (IsWordDelimiter(end < text.size() ? text[end] : QChar(0))) {
            text.replace(at, find.size(), replacement);
            pos = at + replacement.size();
        } else {
            pos = end;
        }
    }
}

} // namespace model
