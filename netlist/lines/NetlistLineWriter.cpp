#include "netlist/lines/NetlistLineWriter.h"

#include "model/CWordList.h"
#include "model/EditorSettings.h"
#include "model/Keywords.h"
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

qsizetype VerilogSplitIndex(const QString& line) {
    const QString head = line.left(kVerilogFoldWindow);
    for (QChar separator : {QChar('\\'), QChar(','), QChar(' ')}) {
        const qsizetype at = head.lastIndexOf(separator);
        if (at >= kVerilogMinSplit)
            return at;
    }
    return kVerilogFoldWindow;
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
        const qsizetype p = VerilogSplitIndex(rest);
        const QString piece = rest.left(p);
        pieces.append(piece);
        rest = QChar(' ') + rest.mid(p);
        if (piece.startsWith(QStringLiteral("//")))
            rest.prepend(QStringLiteral("// "));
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
