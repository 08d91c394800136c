#pragma once
// The print settings dialog: paper size form or a free size, position, frame and title.

#include "plovik/app/PlovikDialog.h"

namespace plovik {

struct PlovikState;

class PsetDialog : public PlovikDialog {
    Q_OBJECT
public:
    PsetDialog(QWidget* parent, PlovikState& state);

private:
    void Fill();
    void Next();
    void Cancel();

    PlovikState& m_state;
};

} // namespace plovik
