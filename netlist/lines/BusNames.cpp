/*
 * Parses bus names of the form base[m:n]tail or base[i]. FindNameBrackets locates the select,
 * BusRangeAt splits a range at those positions into base, tail and 64-bit bounds, and
 * BusRange::Width checks direction, overflow and the width cap. BusWidth, BusSlice and
 * FormatBusName build on these to measure a name, cut a narrower bus out of it and take it apart.
 * ReportMalformedBus shows the warning for a bad range, at most once per name when it is given a
 * set.
 */
#include "netlist/lines/BusNames.h"

#include "model/CWordList.h"
#include "platform/core/Messages.h"
#include "platform/text/CNumber.h"

namespace netlist {

namespace {

// The text strictly between two positions; empty when they are out of order.
QStringView Between(QStringView text, qsizetype from, qsizetype to) {
    return to > from + 1 ? text.sliced(from + 1, to - from - 1) : QStringView();
}

std::optional<BusRange> FirstRangeOf(QStringView name) {
    const std::optional<NameBrackets> brackets = FindNameBrackets(name);
    if (!brackets || !brackets->IsRange())
        return std::nullopt;
    return BusRangeAt(name, brackets->open, brackets->colon, brackets->close);
}

} // namespace

std::optional<NameBrackets> FindNameBrackets(QStringView name) {
    NameBrackets brackets;
    // With an escaped identifier, only brackets that end the name count, and the last "[" must
    // leave at least one character after the backslash: "\q[1:0][0]" finds open 7, close 9 and no
    // colon, so it is a bit.
    if (const qsizetype escape = name.indexOf(QChar('\\')); escape >= 0) {
        brackets.open = name.endsWith(QChar(']')) ? name.lastIndexOf(QChar('[')) : -1;
        if (brackets.open <= escape + 1)
            return std::nullopt;
        brackets.close = name.size() - 1;
        brackets.colon = name.indexOf(QChar(':'), brackets.open);
        return brackets;
    }
    brackets.open = name.indexOf(QChar('['));
    if (brackets.open < 0)
        return std::nullopt;
    // Without an escape the first "[" opens the select; it is a range only if a "]" follows a
    // colon after it, otherwise the first "]" after it closes a bit select.
    const qsizetype colon = name.indexOf(QChar(':'), brackets.open);
    const qsizetype close = colon < 0 ? -1 : name.indexOf(QChar(']'), colon);
    if (close >= 0) {
        brackets.colon = colon;
        brackets.close = close;
        return brackets;
    }
    brackets.close = name.indexOf(QChar(']'), brackets.open);
    if (brackets.close < 0)
        return std::nullopt;
    return brackets;
}

int BusRange::Width() const {
    if (overflow || left < right)
        return -1;
    // [7:4] gives 4 and [65535:0] the cap of 65536, while [0:3] gives -1.
    const qint64 width = left - right + 1;
    return width > kMaxBusWidth ? -1 : int(width);
}

qint64 ReadBusIndex(QStringView text, bool* overflow) {
    const platform::IntegerScan scan =
        platform::scanInteger(std::u16string_view(text.utf16(), std::size_t(text.size())));
    if (overflow)
        *overflow = scan.outOfRange;
    return scan.value;
}

BusRange BusRangeAt(QStringView name, qsizetype lb, qsizetype colon, qsizetype rb) {
    BusRange range;
    range.base = name.left(lb).toString();
    range.tail = name.mid(rb + 1).toString();
    bool leftOverflow = false;
    bool rightOverflow = false;
    range.left = ReadBusIndex(Between(name, lb, colon), &leftOverflow);
    range.right = ReadBusIndex(Between(name, colon, rb), &rightOverflow);
    range.overflow = leftOverflow || rightOverflow;
    return range;
}

int BusWidth(QStringView name) {
    const std::optional<BusRange> range = FirstRangeOf(name);
    return range ? range->Width() : 1;
}

QString BusSlice(QStringView name, int offset, int count) {
    const std::optional<BusRange> found = FirstRangeOf(name);
    if (!found)
        return name.toString();
    const BusRange& range = *found;
    if (range.Width() < 1)
        return QString();
    // The slice starts offset bits above the right bound and reaches count bits further: "d[7:0]t"
    // with offset 2 and count 1 gives "d[3:2]t".
    const qint64 low = range.right + offset;
    QString slice = range.base + QChar('[');
    if (count > 0)
        slice += QString::number(low + count) + QChar(':');
    return slice + QString::number(low) + QChar(']') + range.tail;
}

int FirstTokenBusWidth(const QString& line) {
    model::CWordList words;
    words.SetText(line);
    words.SplitWords(model::CWordList::Braces::Keep);
    return words.GetCount() == 0 ? 1 : BusWidth(words.GetWord(0));
}

QString FormatBusName(const QString& name, int mode) {
    const std::optional<NameBrackets> brackets = FindNameBrackets(name);
    if (!brackets)
        return mode == 3 || mode == 4 ? QStringLiteral("-1") : name;
    // A bit's one index stands for both bounds.
    const qsizetype leftEnd = brackets->IsRange() ? brackets->colon : brackets->close;
    const qsizetype rightStart = brackets->IsRange() ? brackets->colon : brackets->open;
    switch (mode) {
    case 0:
        return name.left(brackets->open);
    case 3:
        // Mode 3 reads between "[" and ":" (or "]" for a bit), and mode 4 reads between ":" (or
        // "[") and "]": "d[7:4]" gives 7 and 4, while "d[5]" gives 5 for both.
        return QString::number(model::CWordList::ParseInt(Between(name, brackets->open, leftEnd)));
    case 4:
        return QString::number(
            model::CWordList::ParseInt(Between(name, rightStart, brackets->close)));
    default:
        return name;
    }
}

void ReportMalformedBus(const QString& name, ShownBusRanges* shown) {
    // Without a set, every call shows the message.
    if (shown) {
        if (shown->contains(name))
            return;
        shown->insert(name);
    }
    platform::messageBox(QStringLiteral("バス記述が不正です  ") + name +
                         QStringLiteral("\n バス記述は、bus_name[m:n]  において、m > n "
                                        "でなければなりません"));
}

} // namespace netlist
