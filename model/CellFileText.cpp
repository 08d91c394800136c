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
    // The stand-in a character the group cannot hold is written as, or 0.
    const auto standIn = [&](qsizetype i) -> char16_t {
        switch (value[i].unicode()) {
        case 0:
            return kNull;
        case '\t':
            return kTab;
        case '\n':
            return kLineFeed;
        case '\r':
            return kReturn;
        case '{':
            return unmatched[size_t(i)] ? kOpenBrace : 0;
        case '}':
            return unmatched[size_t(i)] ? kCloseBrace : 0;
        default:
            return 0;
        }
    };
    QString out;
    out.reserve(n);
    // Characters written as they are go in runs.
    qsizetype run = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = value[i];
        if (const char16_t replacement = standIn(i)) {
            out.append(QStringView(value).sliced(run, i - run)).append(QChar(replacement));
            run = i + 1;
        } else if (IsStandIn(c) || (c == QChar(kEscape) && i + 1 < n &&
                                    (standIn(i + 1) != 0 || IsSpecial(value[i + 1])))) {
            // Marked, so that it reads back as itself: a stand-in the text holds, or a marker
            // before what is written as a stand-in or a marker.
            out.append(QStringView(value).sliced(run, i - run)).append(QChar(kEscape));
            run = i;
        }
    }
    out.append(QStringView(value).sliced(run));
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
