#pragma once
// The line dialog of the line drawing being edited: kind, line type, width, arrows, fill and,
// for arcs, the clock positions of the ends. Ends with 1, 2 or 889 (delete).

#include "plovik/app/PlovikDialog.h"
#include "plovik/core/AnnotationEditing.h"
#include "plovik/core/Senga.h"

namespace plovik {

struct PlovikState;

class LineDrawingDialog : public PlovikDialog {
    Q_OBJECT
public:
    // The controls, by number; each row of choices counts up from its first. Delete ends
    // the dialog with Deleted.
    static constexpr int Outline = 500;
    static constexpr int Filled = 501;
    static constexpr int Arc = 621;
    static constexpr int Sector = 622;
    static constexpr int FirstArrow = 700;
    static constexpr int FirstLineStyle = 720;
    static constexpr int FirstWidth = 730;
    static constexpr int LengthField = 742;
    static constexpr int StartField = 743;
    static constexpr int SpreadField = 744;
    static constexpr int EndField = 746;
    static constexpr int Deleted = DeleteResult;

    LineDrawingDialog(QWidget* parent, PlovikState& state);

private:
    void Show();
    void Accept();

    PlovikState& m_state;
    Senga m_copy;
};

} // namespace plovik
