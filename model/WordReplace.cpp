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

qsizetype IndexOfReference(QStringView text, QStringView name, qsizetype from) {
    // A plain scan: the texts are words and netlist lines, too short for a library search to
    // pay for its setting up, and this runs for every reference of every instance line.
    const qsizetype last = text.size() - name.size() - 1;
    for (qsizetype at = from; at <= last; ++at)
        if (text[at] == QChar('$') && text.sliced(at + 1, name.size()) == name)
            return at;
    return -1;
}

namespace {

// Replaces each match that findFrom(pos) gives (the first one, length long, at or after pos)
// where a delimiter or the end of the text follows it; the text behind a match without one is
// skipped, and inserted text is not searched again.
template <class FindFrom>
void ReplaceDelimited(QString& text, qsizetype length, const QString& replacement,
                      FindFrom&& findFrom) {
    qsizetype pos = 0;
    for (qsizetype at = findFrom(pos); at >= 0; at = findFrom(pos)) {
        const qsizetype end = at + length;
        if (IsWordDelimiter(end < text.size() ? text[end] : QChar(0))) {
            text.replace(at, length, replacement);
            pos = at + replacement.size();
        } else {
            pos = end;
        }
    }
}

} // namespace

void ReplaceWord(QString& text, const QString& find, const QString& replacement) {
    if (find.isEmpty())
        return;
    ReplaceDelimited(text, find.size(), replacement,
                     [&text, &find](qsizetype pos) { return text.indexOf(find, pos); });
}

void ReplaceReference(QString& text, QStringView name, const QString& replacement) {
    ReplaceDelimited(text, name.size() + 1, replacement,
                     [&text, name](qsizetype pos) { return IndexOfReference(text, name, pos); });
}

} // namespace model
