#pragma once
// The font dialog of the four graph fonts: sizes on "設定終了", faces and styles at once.

#include "plovik/app/PlovikDialog.h"

namespace plovik {

struct PlovikState;
struct FontRecord;

class FsetDialog : public PlovikDialog {
    Q_OBJECT
public:
    FsetDialog(QWidget* parent, PlovikState& state);

private:
    FontRecord& Group(int i);
    void Show();
    void Accept();

    PlovikState& m_state;
};

} // namespace plovik
