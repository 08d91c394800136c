#pragma once
// The item dialog: every attribute of one curve, its statistics and offsets, with stepping
// through the selected curves. "取消" puts the shown item back and keeps the dialog open.

#include "plovik/app/PlovikDialog.h"
#include "plovik/core/Koumoku.h"

namespace plovik {

struct PlovikState;

class CurveAttributesDialog : public PlovikDialog {
    Q_OBJECT
public:
    // The controls, by number; each row of choices counts up from its first.
    static constexpr int FirstPoint = 500;
    static constexpr int SelectBox = 690;
    static constexpr int NameField = 691;
    static constexpr int CountText = 692;
    static constexpr int FirstColour = 700;
    static constexpr int FirstLineStyle = 720;
    static constexpr int FirstWidth = 730;
    static constexpr int XMinText = 742;
    static constexpr int XMaxText = 743;
    static constexpr int YMinText = 744;
    static constexpr int YAverageText = 745;
    static constexpr int YMaxText = 746;
    static constexpr int LeftAxis = 748;
    static constexpr int RightAxis = 749;
    static constexpr int XOffsetField = 750;
    static constexpr int YOffsetField = 751;

    CurveAttributesDialog(QWidget* parent, PlovikState& state, int item);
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
