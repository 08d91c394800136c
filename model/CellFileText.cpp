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

// Positions of the braces that have no partner; a brace group cannot hold them. One bit per
// character and two counters: a closing brace is unmatched when no opening brace before it is
// left open, an opening brace when no matched closing brace after it is left.
std::vector<bool> UnmatchedBraces(const QString& value) {
    const qsizetype n = value.size();
    std::vector<bool> unmatched(size_t(n), false);
    qsizetype open = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (value[i] == QChar('{'))
            ++open;
        else if (value[i] == QChar('}') && open > 0)
            --open;
        else if (value[i] == QChar('}'))
            unmatched[size_t(i)] = true;
    }
    qsizetype close = 0;
    for (qsizetype i = n - 1; open > 0 && i >= 0; --i) {
        if (value[i] == QChar('}') && !unmatched[size_t(i)]) {
            ++close;
        } else if (value[i] == QChar('{')) {
            if (close > 0) {
                --close;
            } else {
                unmatched[size_t(i)] = true;
                --open;
            }
        }
    }
    return unmatched;
}

} // namespace

QString CellFileText::EncodeGroup(const QString& value) {
    const std::vector<bool> unmatched = UnmatchedBraces(value);
    const qsizetype n = value.size();
    // Whether what the character at i becomes begins with a stand-in or a marker, so that a
    // marker the value holds before it must be marked itself.
    const auto encodesAsSpecial = [&](qsizetype i) {
        const QChar c = value[i];
        return c == QChar(0) || c == QChar('\t') || c == QChar('\n') || c == QChar('\r') ||
               unmatched[size_t(i)] || IsSpecial(c);
    };
    QString out;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = value[i];
        if (c == QChar(0))
            out += QChar(kNull);
        else if (c == QChar('\t'))
            out += QChar(kTab);
        else if (c == QChar('\n'))
            out += QChar(kLineFeed);
        else if (c == QChar('\r'))
            out += QChar(kReturn);
        else if (unmatched[size_t(i)])
            out += QChar(c == QChar('{') ? kOpenBrace : kCloseBrace);
        else if (IsStandIn(c) || (c == QChar(kEscape) && i + 1 < n && encodesAsSpecial(i + 1)))
            out.append(QChar(kEscape)).append(c);
        else
            out += c;
    }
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
