#pragma once

namespace plovik {

// One axis: the X record holds XMin, XMax, XDiv, XScale, XAxeMode; the left Y record YMin ...
// YAxeMode; the right Y record YMin2 ... YAxe2Mode (the parameter-file keys).
struct AxisRange {
    double Min = 0;
    double Max = 1;
    double Div = 0.5; // grid step
    double Scale = 0; // label step
    int Mode = 0;     // 0 linear, 1 logarithmic; right Y also -1 unused
};

} // namespace plovik
