#pragma once
// The text dialog: text, size, face, style and writing direction of the text being edited.
// Ends with 1 (stored), 2 (cancel) or 889 (the caller deletes the text).

#include "plovik/app/PlovikDialog.h"
#include "plovik/core/AnnotationEditing.h"

namespace plovik {

struct PlovikState;

class TextAnnotationDialog : public PlovikDialog {
    Q_OBJECT
public:
    // The controls, by number; the three faces follow FirstFace. Delete ends the dialog
    // with Deleted.
    static constexpr int Size12 = 620;
    static constexpr int Size18 = 621;
    static constexpr int Size24 = 622;
    static constexpr int TextField = 880;
    static constexpr int WidthField = 881;
    static constexpr int HeightField = 882;
    static constexpr int FirstFace = 883;
    static constexpr int ItalicBox = 886;
    static constexpr int BoldBox = 887;
    static constexpr int Deleted = DeleteResult;
    static constexpr int KanjiBox = 893;
    static constexpr int Horizontal = 895;
    static constexpr int Vertical = 896;

    TextAnnotationDialog(QWidget* parent, PlovikState& state);

private:
    void Show();
    void Accept();

    PlovikState& m_state;
};

} // namespace plovik
