#include "netlist/lines/NetlistLineWriter.h"

#include "model/CWordList.h"
#include "model/EditorSettings.h"
#include "model/Keywords.h"
#include "netlist/import/VerilogWhiteSpace.h"
#include "netlist/lines/BusNames.h"

#include <QIODevice>

namespace netlist {

namespace {

constexpr qsizetype kSpiceLineLimit = 72;
constexpr qsizetype kVerilogLineLimit = 78;
constexpr qsizetype kVerilogFoldWindow = 72;
constexpr qsizetype kVerilogMinSplit = 5;

// The bits of a range word, or the word kept and handed back when the range runs upwards or is
// too wide.
QString RangeBits(const QString& word, const BusRange& range, const QString& b1, const QString& b2,
                  QStringList& malformed) {
    if (range.Width() < 1) {
        malformed.append(word);
        return word + QChar(' ');
    }
    QString bits;
    for (qint64 i = range.left; i >= range.right; --i)
        bits += range.base + b1 + QString::number(i) + b2 + range.tail + QChar(' ');
    return bits;
}

QString ExpandSpiceWord(const QString& word, const QString& b1, const QString& b2,
                        QStringList& malformed) {
    // A concatenation is one connection whatever ranges it holds: cut by them, its other items
    // would reach every piece.
    if (word.contains(QChar('{')))
        return word + QChar(' ');
    const std::optional<NameBrackets> brackets = FindNameBrackets(word);
    if (!brackets)
        return word + QChar(' ');
    if (brackets->IsRange())
        return RangeBits(word, BusRangeAt(word, brackets->open, brackets->colon, brackets->close),
                         b1, b2, malformed);
    // A bit: the brackets of its select, and of a plain name the others too.
    if (word.contains(QChar('\\')))
        return word.left(brackets->open) + b1 +
               word.sliced(brackets->open + 1, brackets->close - brackets->open - 1) + b2 +
               QChar(' ');
    QString bit = word;
    bit.replace(QChar('['), b1);
    bit.replace(QChar(']'), b2);
    return bit + QChar(' ');
}

// Where a SPICE/CDL line longer than the limit is cut, or -1 when it cannot be cut.
qsizetype SpiceSplitIndex(const QString& line) {
    const QString head = line.left(kSpiceLineLimit + 1);
    const qsizetype blanks = head.count(QChar(' '));
    if (blanks == 0)
        return line.indexOf(QChar(' '));
    if (blanks >= 2)
        return head.lastIndexOf(QChar(' '));
    const qsizetype only = head.indexOf(QChar(' '));
    // The blank after a continuation's "+" is no place to cut.
    if (head.startsWith(QStringLiteral("*+ ")) || head.startsWith(QStringLiteral("+ ")))
        return line.indexOf(QChar(' '), only + 1);
    return only;
}

bool IsVerilogWhiteSpace(QChar c) {
    return c.unicode() < 0x80 && VerilogWhiteSpace::Is(char(c.unicode()));
}

// Where a Verilog line longer than the limit is folded, and whether that place is inside a line
// comment, whose rest must stay one.
struct VerilogFold {
    qsizetype at = -1; // none: the line cannot be folded
    bool inComment = false;
};

// Reads a Verilog line character by character for the places it may be folded at: a backslash
// that opens an escaped name, a comma or a blank, outside escaped names (which run to white
// space and may hold backslashes and commas) and strings, where a line end would cut the name
// or the text in two; in a line comment, any of the three.
class VerilogFoldPlaces {
public:
    enum Kind { Backslash, Comma, Blank, None };

    explicit VerilogFoldPlaces(const QString& line) : m_line(line) {}
    qsizetype Position() const { return m_p; }
    bool AtEnd() const { return m_p >= m_line.size(); }
    bool InCommentAt(qsizetype p) const { return m_comment >= 0 && m_comment < p; }

    // The kind of place at the current character, then moves past it.
    Kind Next() {
        const QChar c = m_line[m_p++];
        if (m_in == In::EscapedName) {
            if (!IsVerilogWhiteSpace(c))
                return None;
            m_in = In::Code;
        }
        if (m_in == In::String) {
            if (c == QChar('\\'))
                ++m_p;
            else if (c == QChar('"'))
                m_in = In::Code;
            return None;
        }
        if (m_in == In::Code && c == QChar('"')) {
            m_in = In::String;
            return None;
        }
        if (m_in == In::Code && c == QChar('/') && m_p < m_line.size() && m_line[m_p] == c) {
            m_in = In::Comment;
            m_comment = m_p - 1;
            return None;
        }
        if (c == QChar('\\')) {
            if (m_in == In::Code)
                m_in = In::EscapedName;
            return Backslash;
        }
        return c == QChar(',') ? Comma : c == QChar(' ') ? Blank : None;
    }

private:
    static bool IsVerilogWhiteSpace(QChar c) {
        return c.unicode() < 0x80 && VerilogWhiteSpace::Is(char(c.unicode()));
    }

    enum class In { Code, EscapedName, String, Comment };
    const QString& m_line;
    qsizetype m_p = 0;
    In m_in = In::Code;
    qsizetype m_comment = -1;
};

// The last backslash, else the last comma, else the last blank within the window, from index 5
// on; without one, the end of the window in a comment, else the first place after the window,
// however long the name before it.
VerilogFold FindVerilogFold(const QString& line) {
    VerilogFoldPlaces places(line);
    qsizetype last[VerilogFoldPlaces::None] = {-1, -1, -1};
    while (!places.AtEnd() && places.Position() < kVerilogFoldWindow) {
        const qsizetype p = places.Position();
        const VerilogFoldPlaces::Kind kind = places.Next();
        if (kind != VerilogFoldPlaces::None && p >= kVerilogMinSplit)
            last[kind] = p;
    }
    for (const qsizetype at : last)
        if (at >= 0)
            return {at, places.InCommentAt(at)};
    if (places.InCommentAt(kVerilogFoldWindow))
        return {kVerilogFoldWindow, true};
    while (!places.AtEnd()) {
        const qsizetype p = places.Position();
        if (places.Next() != VerilogFoldPlaces::None)
            return {p, places.InCommentAt(p)};
    }
    return {};
}

void WritePieces(QIODevice& file, const QStringList& pieces, int lineEnd, bool writeEmptyRest) {
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        WriteNetlistLine(file, pieces[i], 1);
    const QString& rest = pieces.last();
    if (!rest.isEmpty() || writeEmptyRest)
        WriteNetlistLine(file, rest, lineEnd);
}

} // namespace

void WriteNetlistLine(QIODevice& file, const QString& line, int lineEnd) {
    QByteArray bytes = line.toUtf8();
    if (lineEnd == 1)
        bytes.append('\n');
    file.write(bytes);
}

QString ExpandSpiceBuses(const QString& line, const QString& b1, const QString& b2,
                         QStringList& malformed) {
    if (!line.contains(QChar('[')) || !line.contains(QChar(']')))
        return line;
    model::CWordList words;
    words.SetText(line);
    words.SplitWords(model::CWordList::Braces::Keep);
    QString expanded;
    for (int i = 0; i < words.GetCount(); ++i)
        expanded += ExpandSpiceWord(words.GetWord(i), b1, b2, malformed);
    return expanded;
}

QStringList FoldSpiceLine(const QString& line) {
    QStringList pieces;
    QString rest = line;
    while (rest.size() > kSpiceLineLimit) {
        const qsizetype p = SpiceSplitIndex(rest);
        if (p < 0) {
            pieces.append(rest);
            rest.clear();
            break;
        }
        const QString piece = rest.left(p);
        pieces.append(piece);
        rest = QChar('+') + rest.mid(p);
        if (piece.startsWith(QChar('*')))
            rest.prepend(QChar('*'));
    }
    pieces.append(rest);
    return pieces;
}

QStringList FoldVerilogLine(const QString& line) {
    QStringList pieces;
    QString rest = line;
    while (rest.size() > kVerilogLineLimit) {
        const VerilogFold fold = FindVerilogFold(rest);
        if (fold.at < 0)
            break;
        pieces.append(rest.left(fold.at));
        rest = (fold.inComment ? QStringLiteral("//  ") : QStringLiteral(" ")) + rest.mid(fold.at);
    }
    pieces.append(rest);
    return pieces;
}

void WriteSpiceLine(QIODevice& file, const QString& line, int lineEnd,
                    const model::EditorSettings& settings, QStringList& malformed) {
    const bool spice = settings.NetlistType == model::NetlistFormat::Spice;
    const QString expanded =
        ExpandSpiceBuses(line, spice ? settings.SpiceBusBlanket1 : settings.CdlBusBlanket1,
                         spice ? settings.SpiceBusBlanket2 : settings.CdlBusBlanket2, malformed);
    WritePieces(file, FoldSpiceLine(expanded), lineEnd, false);
}

void WriteVerilogLine(QIODevice& file, const QString& line, int lineEnd) {
    WritePieces(file, FoldVerilogLine(line), lineEnd, true);
}

} // namespace netlist
