#pragma once

#include <QSet>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace netlist {

// Bus names: base[m:n]tail stands for the bits m down to n; a name lacking any of "[", ":"
// and "]" is one bit.

// The widest bus or array the netlister expands. A wider range, or a bound beyond the 32-bit
// range, is malformed: expanding it would mean millions of lines.
constexpr int kMaxBusWidth = 65536;

// Where the range or bit select of a name stands: its "[", the ":" of a range (-1 for a bit)
// and its "]". A range is "[m:n]", the colon between the brackets: a colon elsewhere is part of
// the name ("a:1[0]" is bit 0 of "a:1"). In a name holding an escaped identifier ("\" up to its
// end) only a select that ends the name selects, the brackets before it being part of the name:
// "\q[1:0][0]" is bit 0 of "\q[1:0]", and "\s[1:0]\" a scalar.
struct NameBrackets {
    qsizetype open = -1;
    qsizetype colon = -1;
    qsizetype close = -1;
    bool IsRange() const { return colon >= 0; }
};
std::optional<NameBrackets> FindNameBrackets(QStringView name);

// A range name taken apart at given bracket and colon positions.
struct BusRange {
    QString base;
    QString tail;
    qint64 left = 0;
    qint64 right = 0;
    bool overflow = false;

    // left - right + 1; -1 when the range runs upwards, a bound overflows or it is too wide.
    int Width() const;
};

// Reads a bound as the C library's wide-string conversion does (leading white space, a sign,
// digits up to the first other character, no digits give 0); overflow is flagged instead of
// saturated.
qint64 ReadBusIndex(QStringView text, bool* overflow);

// The range of name at the given positions of "[", ":" and "]"; the caller has checked that
// they exist.
BusRange BusRangeAt(QStringView name, qsizetype lb, qsizetype colon, qsizetype rb);

// 1 for a scalar name, the number of bits for a range, -1 for a malformed range.
int BusWidth(QStringView name);

// count + 1 bits of a bus name from offset above its right bound (one bit when count is 0),
// with the tail kept; a scalar name unchanged; the empty string for a malformed range.
QString BusSlice(QStringView name, int offset, int count);

// BusWidth of the first word of line; 1 for a line without words.
int FirstTokenBusWidth(const QString& line);

// One piece of a bus name: mode 0 the base, modes 3 and 4 the first and second index ("-1"
// for a plain name). Other modes give the name unchanged.
QString FormatBusName(const QString& name, int mode);

// The malformed ranges a netlist run has shown: it meets a range while resolving its cells and
// again in every line that carries it, and shows each once.
using ShownBusRanges = QSet<QString>;

// The warning for a range that runs upwards or cannot be expanded; given the ranges a run has
// shown, only for one not among them, which it then joins.
void ReportMalformedBus(const QString& name, ShownBusRanges* shown = nullptr);

} // namespace netlist
