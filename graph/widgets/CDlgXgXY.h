/*
 * Holds the eight axis values of the graph-area dialog. The caller fills the public fields,
 * OnInitDialog shows them, and accept writes the typed numbers back until the first field that is
 * refused.
 */
#pragma once

#include "platform/widgets/ModalDialog.h"

#include <array>

class QLineEdit;

namespace graph {

// "グラフ領域設定": the axis range and the grid and label steps, as typed.
class CDlgXgXY : public platform::ModalDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 135;

    explicit CDlgXgXY(QWidget* parent = nullptr);

    double m_dXDiv = 0;
    double m_dXMax = 0;
    double m_dXMin = 0;
    double m_dXSca = 0;
    double m_dYDiv = 0;
    double m_dYMax = 0;
    double m_dYMin = 0;
    double m_dYSca = 0;

    void OnInitDialog() override;
    void accept() override;

private:
    struct Field {
        int id;
        const char* label;
        // A member pointer, so a single table drives both showing and reading.
        double CDlgXgXY::*value;
    };
    static const std::array<Field, 8> kFields;
    // Indexed like kFields, not in the order the rows appear on screen.
    std::array<QLineEdit*, 8> m_edits{};
};

} // namespace graph
