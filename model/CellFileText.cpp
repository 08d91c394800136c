#include "model/CellFileText.h"

#include <algorithm>
#include <vector>

namespace model {

namespace {

bool IsStandIn(QChar c) {
    switch (c.unicode()) {
    case CellFileText::kNull:
    case CellFileText::kTab:
    case CellFileText::kLineFeed:
    case CellFileText::kReturn:
    case CellFileText::kOpenBrace:
    case CellFileText::kCloseBrace:
        return true;
    default:
        return false;
    }
}

// What the reader would take for a stand-in or a marker.
bool IsSpecial(QChar c) {
    return IsStandIn(c) || c == QChar(CellFileText::kEscape);
}

// Positions of the braces that have no partner; a brace group cannot hold them.
std::vector<bool> UnmatchedBraces(const QString& value) {
    std::vector<bool> unmatched(size_t(value.size()), false);
    std::vector<qsizetype> open;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QChar('{')) {
            open.push_back(i);
        } else if (value[i] == QChar('}')) {
            if (open.empty())
                unmatched[size_t(i)] = true;
            else
                open.pop_back();
        }
    }
    for (qsizetype i : open)
        unmatched[size_t(i)] = true;
    return unmatched;
}

} // namespace

QString CellFileText::EncodeGroup(const QString& value) {
    const std::vector<bool> unmatched = UnmatchedBraces(value);
    std::vector<QString> pieces(size_t(value.size()));
    // From the end, so that a marker the value holds knows what its successor became.
    for (qsizetype i = value.size() - 1; i >= 0; --i) {
        const QChar c = value[i];
        QString& piece = pieces[size_t(i)];
        if (c == QChar(0))
            piece = QChar(kNull);
        else if (c == QChar('\t'))
            piece = QChar(kTab);
        else if (c == QChar('\n'))
            piece = QChar(kLineFeed);
        else if (c == QChar('\r'))
            piece = QChar(kReturn);
        else if (unmatched[size_t(i)])
            piece = QChar(c == QChar('{') ? kOpenBrace : kCloseBrace);
        else if (IsStandIn(c))
            piece = QString(QChar(kEscape)) + c;
        else if (c == QChar(kEscape) && i + 1 < value.size() && IsSpecial(pieces[size_t(i + 1)][0]))
            piece = QString(2, QChar(kEscape));
        else
            piece = c;
    }
    QString out;
    out.reserve(value.size());
    for (const QString& piece : pieces)
        out += piece;
    return out;
}

namespace {

// The character a stand-in of the file stands for; c itself for every other character.
QChar Decoded(QChar c) {
    switch (c.unicode()) {
    case CellFileText::kNull:
        return QChar(0);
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

bool HoldsSpecial(QStringView word) {
    return std::any_of(word.cbegin(), word.cend(), IsSpecial);
}

QString DecodedText(QStringView word) {
    QString out;
    out.reserve(word.size());
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word[i];
        if (c == QChar(CellFileText::kEscape) && i + 1 < word.size() && IsSpecial(word[i + 1]))
            out += word[++i];
        else
            out += Decoded(c);
    }
    return out;
}

} // namespace

QString CellFileText::Decode(const QString& word) {
    // Most words hold no stand-in or marker and come back shared, without a copy.
    return HoldsSpecial(word) ? DecodedText(word) : word;
}

QString CellFileText::Decode(QStringView word) {
    return HoldsSpecial(word) ? DecodedText(word) : word.toString();
}

bool CellFileText::NeedsGroup(const QString& value) {
    if (value.isEmpty() || value.startsWith(QChar('{')))
        return true;
    for (const QChar c : value)
        if (c == QChar(' ') || c == QChar('\t') || c == QChar('\n') || c == QChar('\r') ||
            c == QChar(0) || IsSpecial(c))
            return true;
    return false;
}

} // namespace model
