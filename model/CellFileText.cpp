#include "model/CellFileText.h"

#include <algorithm>
#include <vector>

QString CellFileText::EncodeGroup(const QString& value) {
    QString out = value;
    std::vector<qsizetype> open;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c == QChar('\t'))
            out[i] = QChar(kTab);
        else if (c == QChar('\n'))
            out[i] = QChar(kLineFeed);
        else if (c == QChar('\r'))
            out[i] = QChar(kReturn);
        else if (c == QChar('{'))
            open.push_back(i);
        else if (c == QChar('}')) {
            if (open.empty())
                out[i] = QChar(kCloseBrace);
            else
                open.pop_back();
        }
    }
    for (qsizetype i : open)
        out[i] = QChar(kOpenBrace);
    return out;
}

namespace {

// The character a stand-in of the file stands for; c itself for every other character.
QChar Decoded(QChar c) {
    switch (c.unicode()) {
    case CellFileText::kTab:
        return QChar('\t');
    case CellFileText::kLineFeed:
        return QChar('\n');
    case CellFileText::kReturn:
        return QChar('\r');
    case CellFileText::kOpenBrace:
        return QChar('{');
    case CellFileText::kCloseBrace:
        return QChar('}');
    default:
        return c;
    }
}

} // namespace

QString CellFileText::Decode(const QString& word) {
    // Most words hold no stand-in and come back shared, without a copy.
    const auto first =
        std::find_if(word.cbegin(), word.cend(), [](QChar c) { return Decoded(c) != c; });
    if (first == word.cend())
        return word;
    QString out = word;
    for (qsizetype i = first - word.cbegin(); i < out.size(); ++i)
        out[i] = Decoded(out[i]);
    return out;
}

bool CellFileText::NeedsGroup(const QString& value) {
    if (value.isEmpty() || value.startsWith(QChar('{')))
        return true;
    for (const QChar c : value)
        if (c == QChar(' ') || c == QChar('\t') || c == QChar('\n') || c == QChar('\r'))
            return true;
    return false;
}
