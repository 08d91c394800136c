#pragma once
// The axis range dialog: the three ranges with their modes, the unit offsets and the scale
// optimisation.

#include "plovik/app/PlovikDialog.h"

namespace plovik {

struct PlovikState;

class AxisRangesDialog : public PlovikDialog {
    Q_OBJECT
public:
    // The controls, by number: each axis has its mode buttons and four fields (minimum,
    // maximum, grid step, label step) from its first field on.
    static constexpr int XLinear = 770;
    static constexpr int XLog = 771;
    static constexpr int XMin = 772;
    static constexpr int YLinear = 776;
    static constexpr int YLog = 777;
    static constexpr int YMin = 778;
    static constexpr int Y2Unused = 782;
    static constexpr int Y2Linear = 783;
    static constexpr int Y2Log = 784;
    static constexpr int Y2Min = 785;
    static constexpr int OptimiseButton = 789;
    static constexpr int UnitOffset = 790;
    static constexpr int ApplyOffsetButton = 791;

    AxisRangesDialog(QWidget* parent, PlovikState& state);

private:
    void Fill();
    void SetMode(int id);
    void ApplyOffsets();
    void Optimise();
    void Accept();

    PlovikState& m_state;
};

} // namespace plovik
