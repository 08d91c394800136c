#pragma once
// The font dialog of the four graph fonts: sizes on "設定終了", faces and styles at once.

#include "plovik/app/PlovikDialog.h"

namespace plovik {

struct PlovikState;
struct FontRecord;

class GraphFontsDialog : public PlovikDialog {
    Q_OBJECT
public:
    // The controls, by number: each of the four font groups has its own from its first on, at
    // these offsets.
    static constexpr int FirstGroup = 802;
    static constexpr int GroupSize = 7;
    static constexpr int XSize = 0;
    static constexpr int YSize = 1;
    static constexpr int FirstFace = 2;
    static constexpr int Italic = 5;
    static constexpr int Bold = 6;
    // "設定終了" ends the dialog with this result of its own.
    static constexpr int Finished = FinishButton;

    GraphFontsDialog(QWidget* parent, PlovikState& state);

private:
    FontRecord& Group(int i);
    void Show();
    void Accept();

    PlovikState& m_state;
};

} // namespace plovik
