/*
 * Declares the dialog's control numbers, which the button and field tables, Click, ShowButtons and
 * Accept all use to find their controls, and a constructor taking the PlovikState it edits in
 * place.
 */
#pragma once
// The drawing conditions dialog: buttons take effect at once, the typed numbers on "設定終了".

#include "plovik/app/PlovikDialog.h"

namespace plovik {

struct PlovikState;

class DrawingConditionsDialog : public PlovikDialog {
    Q_OBJECT
public:
    // The controls, by number.
    static constexpr int ColourDisplay = 830;
    static constexpr int MonochromeDisplay = 831;
    // Click turns each pair or triple into a mode by subtracting its first id, so their numbers
    // must stay consecutive in mode order, as 840 to 842 give backgrounds 0 to 2.
    static constexpr int GridFrame = 832;
    static constexpr int EndTicksFrame = 833;
    static constexpr int XScaleUnit = 834;
    static constexpr int XScaleFloat = 835;
    static constexpr int YScaleUnit = 836;
    static constexpr int YScaleFloat = 837;
    static constexpr int Y2ScaleUnit = 838;
    static constexpr int Y2ScaleFloat = 839;
    static constexpr int BlackBack = 840;
    static constexpr int GreyBack = 841;
    static constexpr int WhiteBack = 842;
    static constexpr int ZoomedScreen = 843;
    static constexpr int WholeScreen = 844;
    // FrameStep, PointSize and PointCycle are edits among the button numbers; Click has no case
    // for them.
    static constexpr int FrameStep = 845;
    static constexpr int DrawBackwardLines = 846;
    static constexpr int PointSize = 850;
    static constexpr int PointCycle = 851;
    static constexpr int NoInterpolation = 852;
    static constexpr int LagrangeInterpolation = 853;
    static constexpr int NewDataUnselected = 860;
    static constexpr int NewDataSelected = 861;
    static constexpr int DiscardOnExit = 862;
    static constexpr int SaveOnExit = 863;
    static constexpr int AutoLineColour = 864;
    static constexpr int AutoLinePoint = 865;
    static constexpr int AutoLineStyle = 866;
    static constexpr int SnmOff = 867;
    static constexpr int SnmOn = 868;
    static constexpr int NoBackwardLines = 869;
    static constexpr int EyePeriod = 875;
    static constexpr int EyeRepeat = 876;
    static constexpr int ScreenRatio = 792;

    DrawingConditionsDialog(QWidget* parent, PlovikState& state);

private:
    void ShowNumbers();
    void ShowButtons();
    void Click(int id);
    void Accept();

    // Held by reference, so the state must outlive the dialog; every click changes it at once,
    // before any end button is pressed.
    PlovikState& m_state;
};

} // namespace plovik
