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

// One scan for all three characters: most names are short and scalar.
bool IsScalar(QStringView name) {
    bool open = false;
    bool colon = false;
    bool close = false;
    for (const QChar c : name) {
        open = open || c == QChar('[');
        colon = colon || c == QChar(':');
        close = close || c == QChar(']');
    }
    return !(open && colon && close);
}

BusRange FirstRangeOf(QStringView name) {
    return BusRangeAt(name, name.indexOf(QChar('[')), name.indexOf(QChar(':')),
                      name.indexOf(QChar(']')));
}

} // namespace

int BusRange::Width() const {
    if (overflow || left < right)
        return -1;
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
    return IsScalar(name) ? 1 : FirstRangeOf(name).Width();
}

QString BusSlice(QStringView name, int offset, int count) {
    if (IsScalar(name))
        return name.toString();
    const BusRange range = FirstRangeOf(name);
    if (range.Width() < 1)
        return QString();
    const qint64 low = range.right + offset;
    QString slice = range.base + QChar('[');
    if (count > 0)
        slice += QString::number(low + count) + QChar(':');
    return slice + QString::number(low) + QChar(']') + range.tail;
}

int FirstTokenBusWidth(const QString& line) {
    model::CWordList words;
    words.SetText(line);
    words.SplitWords();
    return words.GetCount() == 0 ? 1 : BusWidth(words.GetWord(0));
}

QString FormatBusName(const QString& name, int mode) {
    const qsizetype lb = name.indexOf(QChar('['));
    const qsizetype colon = name.indexOf(QChar(':'));
    const qsizetype rb = name.indexOf(QChar(']'));
    if (lb >= 0 && colon >= 0 && rb >= 0) {
        const QString base = name.left(lb);
        const int m = model::CWordList::ParseInt(Between(name, lb, colon));
        const int n = model::CWordList::ParseInt(Between(name, colon, rb));
        switch (mode) {
        case 0:
            return base;
        case 3:
            return QString::number(m);
        case 4:
            return QString::number(n);
        default:
            return name;
        }
    }
    if (lb >= 0 && rb >= 0) {
        switch (mode) {
        case 0:
            return name.left(lb);
        case 3:
        case 4:
            return QString::number(model::CWordList::ParseInt(Between(name, lb, rb)));
        default:
            return name;
        }
    }
    return mode == 3 || mode == 4 ? QStringLiteral("-1") : name;
}

void ReportMalformedBus(const QString& name, ShownBusRanges* shown) {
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
