#pragma once
// The print settings dialog: paper size form or a free size, position, frame and title.

#include "plovik/app/PlovikDialog.h"

namespace plovik {

struct PlovikState;

class PrintSettingsDialog : public PlovikDialog {
    Q_OBJECT
public:
    // The controls, by number; the three paper sizes follow FirstSize.
    static constexpr int FirstSize = 760;
    static constexpr int WidthField = 763;
    static constexpr int HeightField = 764;
    static constexpr int FrameBox = 765;
    static constexpr int TitleField = 767;
    static constexpr int TopLeft = 768;
    static constexpr int Centred = 769;

    PrintSettingsDialog(QWidget* parent, PlovikState& state);

private:
    void Fill();
    void Next();
    void Cancel();

    PlovikState& m_state;
};

} // namespace plovik
