#pragma once

#include "platform/core/Canvas.h"

#include "platform/widgets/ModalDialog.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QSpinBox;

namespace graph {

// Font choice for a graph text with its colour, which Qt's font dialog does not offer. The
// stored height is in screen pixels, negative for a character height, as the graph keeps it;
// the dialog shows it in points.
class CDlgXgFont : public platform::ModalDialog {
    Q_OBJECT
public:
    // The colour starts at black, whatever the text's colour is.
    explicit CDlgXgFont(const platform::Font& font, QWidget* parent = nullptr);

    platform::Font ChosenFont() const;
    platform::Color ChosenColor() const;

    // The sixteen colours offered, in 0x00BBGGRR.
    static const platform::Color kColors[16];

private:
    platform::Font m_font;
    int m_dpi;
    QString m_shownFamily; // the family the face box started with
    QFontComboBox* m_face;
    QSpinBox* m_points;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
    QComboBox* m_color;
};

} // namespace graph
