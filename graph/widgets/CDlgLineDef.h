#pragma once

#include "graph/core/CXgLine.h"
#include "graph/core/LineTableRules.h"

#include "platform/widgets/ModalDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace graph {

class LinePreview;
class XgGraph;

// "データ表示形式設定": the line display table. Lists the curves ten at a time; each row
// switches visibility, renames, and steps colour, style and width by clicks on its preview.
// Works on the curves directly: preview clicks apply at once, the rows' other settings when
// they are stored (scrolling, a point marker change, OK).
class CDlgLineDef : public platform::ModalDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 138;
    static constexpr int kRows = LineTableRules::kRows;

    CDlgLineDef(XgCurveList& curves, const XgGraph& view, QWidget* parent = nullptr);

    void FillRows();
    void SaveRows();
    void DrawRowPreview(int row);
    void DrawAllPreviews();
    // point in dialog coordinates; step +1 or -1.
    void StepAtPoint(QPoint point, int step);
    void OnSelectAll();
    void OnSelectNone();
    void OnVScroll(LineTableRules::ScrollAction action, int trackPosition = 0);

    int Top() const { return m_nTop; }

    void accept() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        QCheckBox* visible;
        QLineEdit* name;
        LinePreview* preview;
        std::array<QComboBox*, 5> lists; // marker, interval, interpolation, X side, Y side
        QPushButton* details;
    };

    CXgLine* CurveAt(int row) const;
    void SetVisibleAll(int visible);
    void PlaceClickAreas();
    void OnScrollAction(int action);

    XgCurveList& m_curves;
    const XgGraph& m_view;
    QGridLayout* m_grid = nullptr;
    QScrollBar* m_pScrollBar;
    int m_nTop = 0;
    bool m_bFilling = false;
    std::array<Row, kRows> m_rows{};
    std::array<QRect, kRows> m_arcRow{};
    QGroupBox* m_colorArea;
    QGroupBox* m_styleArea;
    QGroupBox* m_widthArea;
    QRect m_rcColorColumn;
    QRect m_rcWidthColumn;
    QRect m_rcStyleColumn;
};

} // namespace graph
