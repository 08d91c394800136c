#pragma once
// The line dialog of the line drawing being edited: kind, line type, width, arrows, fill and,
// for arcs, the clock positions of the ends. Ends with 1, 2 or 889 (delete).

#include "plovik/app/PlovikDialog.h"
#include "plovik/core/Senga.h"

namespace plovik {

struct PlovikState;

class SensetDialog : public PlovikDialog {
    Q_OBJECT
public:
    SensetDialog(QWidget* parent, PlovikState& state);

private:
    void Show();
    void Accept();

    PlovikState& m_state;
    Senga m_copy;
};

} // namespace plovik
