#pragma once
// Data values to page units and back, against the X, left Y (Y1) and right Y (Y2) ranges and
// the plot size of the last page layout.

#include "plovik/core/AxisRange.h"

namespace plovik {

struct PlovikState;

// A value of the axis to page units along a plot side of the given size; linear unless the
// range's mode is 1. Far values stop at +-25000, and a range of no width gives -25000.
int ValueToLogical(const AxisRange& range, double size, double v);
// Page units back to a value; logarithmic when logMode, at or before the origin the minimum.
double LogicalToValue(const AxisRange& range, double size, int u, bool logMode);

int XToLogical(const PlovikState& state, double x);
int Y1ToLogical(const PlovikState& state, double y);
int Y2ToLogical(const PlovikState& state, double y);
// The left or right Y transform by a curve's Yaxe (1 left, else right).
int YToLogical(const PlovikState& state, int yaxe, double y);

double LogicalToX(const PlovikState& state, int u);
double LogicalToY1(const PlovikState& state, int u);
double LogicalToY2(const PlovikState& state, int u);

// The ranges widened by one range width on each side (log axes by one span of decades);
// points and line drawings outside them are not drawn.
struct ExtendedRanges {
    double xMin, xMax, y1Min, y1Max, y2Min, y2Max;
    bool InX(double x) const { return xMin <= x && x <= xMax; }
    bool InY(int yaxe, double y) const {
        return yaxe == 1 ? (y1Min <= y && y <= y1Max) : (y2Min <= y && y <= y2Max);
    }
};
ExtendedRanges ExtendRanges(const PlovikState& state);

} // namespace plovik
