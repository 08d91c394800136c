#pragma once
// The item dialog: every attribute of one curve, its statistics and offsets, with stepping
// through the selected curves. "取消" puts the shown item back and keeps the dialog open.

#include "plovik/app/PlovikDialog.h"
#include "plovik/core/Koumoku.h"

namespace plovik {

struct PlovikState;

class Set2Dialog : public PlovikDialog {
    Q_OBJECT
public:
    Set2Dialog(QWidget* parent, PlovikState& state, int item);
    void reject() override;

    int Item() const { return m_item; }

private:
    void ShowItem();
    void Take();
    void Step(int direction);
    void Radio(int id);

    PlovikState& m_state;
    int m_item;
    Koumoku m_copy;
};

} // namespace plovik
