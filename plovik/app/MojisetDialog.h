#pragma once
// The text dialog: text, size, face, style and writing direction of the text being edited.
// Ends with 1 (stored), 2 (cancel) or 889 (the caller deletes the text).

#include "plovik/app/PlovikDialog.h"

namespace plovik {

struct PlovikState;

class MojisetDialog : public PlovikDialog {
    Q_OBJECT
public:
    MojisetDialog(QWidget* parent, PlovikState& state);

private:
    void Show();
    void Accept();

    PlovikState& m_state;
};

} // namespace plovik
