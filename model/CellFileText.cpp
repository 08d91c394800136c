#include "model/CellFileText.h"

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

QString CellFileText::Decode(const QString& word) {
    QString out = word;
    for (QChar& c : out) {
        switch (c.unicode()) {
        case kTab:
            c = QChar('\t');
            break;
        case kLineFeed:
            c = QChar('\n');
            break;
        case kReturn:
            c = QChar('\r');
            break;
        case kOpenBrace:
            c = QChar('{');
            break;
        case kCloseBrace:
            c = QChar('}');
            break;
        default:
            break;
        }
    }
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
