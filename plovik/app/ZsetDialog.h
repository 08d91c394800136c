#pragma once
// The axis range dialog: the three ranges with their modes, the unit offsets and the scale
// optimisation.

#include "plovik/app/PlovikDialog.h"

namespace plovik {

struct PlovikState;

class ZsetDialog : public PlovikDialog {
    Q_OBJECT
public:
    ZsetDialog(QWidget* parent, PlovikState& state);

private:
    void Fill();
    void SetMode(int id);
    void ApplyOffsets();
    void Optimise();
    void Accept();

    PlovikState& m_state;
};

} // namespace plovik
