#pragma once
// The drawing conditions dialog: buttons take effect at once, the typed numbers on "設定終了".

#include "plovik/app/PlovikDialog.h"

namespace plovik {

struct PlovikState;

class DrasetDialog : public PlovikDialog {
    Q_OBJECT
public:
    DrasetDialog(QWidget* parent, PlovikState& state);

private:
    void ShowNumbers();
    void ShowButtons();
    void Click(int id);
    void Accept();

    PlovikState& m_state;
};

} // namespace plovik
