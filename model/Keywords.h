#pragma once

#include <QString>
#include <QStringList>

namespace model {

// The enumerations are plain ints in small namespaces (EditMode::Wire), so that the
// generic value names do not collide with other code.
// Element kinds and the view's edit modes share one numbering: the index into ModeNames.
namespace EditMode {
enum : int {
    Line = 0,
    Rect = 1,
    Elli = 2,
    Wire = 3,
    Text = 4,
    Icon = 5,
    Terminal = 6,
    Property = 7,
    Select = 8,
    Move = 9,
    Netlist = 10,
    Zoom = 11,
    Modify = 12,
    Info = 13,
    Paste = 14,
    Fixed = 15
};
}

namespace ViewKind {
enum : int { Schema = 0, Symbol = 1, IconDraw = 2 };
}

namespace NetlistFormat {
enum : int { Spice = 0, Cdl = 1, Verilog = 2, Edif2 = 3 };
}

namespace TextAnchor {
enum : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    CenterLeft = 3,
    CenterCenter = 4,
    CenterRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};
}

namespace CellState {
enum : int { Edit = 0, EditModified = 1, Ref = 2, Cached = 3 };
}

// The keyword tables: writers index them by enumeration value, readers look a word up.
const QStringList& ModeNames();
const QStringList& ViewNames();
const QStringList& FormatNames();
const QStringList& AnchorNames();

// The eight orientation codes, indexed by mirror * 4 + quarter turns.
const QStringList& OrientCodes();

// Index of the entry equal to word (exact, case-sensitive), or -1.
int FindKeyword(const QStringList& table, QStringView word);
inline int FindKeyword(const QStringList& table, const QString& word) {
    return FindKeyword(table, QStringView(word));
}

} // namespace model
