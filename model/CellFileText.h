#pragma once

#include <QString>

namespace model {

// The stand-ins by which the cell file carries characters that a brace group cannot hold.
class CellFileText {
public:
    static constexpr char16_t kNull = 0x2400;       // SYMBOL FOR NULL
    static constexpr char16_t kTab = 0x2409;        // SYMBOL FOR HORIZONTAL TABULATION
    static constexpr char16_t kLineFeed = 0x240A;   // SYMBOL FOR LINE FEED
    static constexpr char16_t kReturn = 0x240D;     // SYMBOL FOR CARRIAGE RETURN
    static constexpr char16_t kOpenBrace = 0xFE5B;  // SMALL LEFT CURLY BRACKET
    static constexpr char16_t kCloseBrace = 0xFE5C; // SMALL RIGHT CURLY BRACKET
    // Put before a stand-in (or before itself) that the text really holds, so that it reads
    // back as that character and not as what it stands for.
    static constexpr char16_t kEscape = 0x241B; // SYMBOL FOR ESCAPE

    // NULs, TABs, line breaks and unmatched braces replaced by their stand-ins; stand-ins the
    // value holds itself marked as such.
    static QString EncodeGroup(const QString& value);
    // The stand-ins turned back. Files written before the marker existed read as they did,
    // unless they hold the marker right before a stand-in.
    static QString Decode(QStringView word);
    // A bare word that would not read back as itself.
    static bool NeedsGroup(const QString& value);
};

} // namespace model
