#pragma once

#include <QPoint>

namespace model {

// The nearest point of the 10-unit editing grid; a half goes away from zero (5 -> 10,
// -5 -> -10, 4 -> 0).
QPoint SnapToGrid(int x, int y);
inline QPoint SnapToGrid(const QPoint& p) {
    return SnapToGrid(p.x(), p.y());
}

} // namespace model
