#pragma once
// The data display dialog: the curves page by page in a resizable grid with their names,
// line samples and axis buttons; clicks on a sample step its attributes, a dragged rectangle
// selects or deselects many curves at once.

#include "plovik/app/PlovikDialog.h"

#include <functional>

namespace plovik {

struct PlovikState;

class DataDisplayDialog : public PlovikDialog {
    Q_OBJECT
public:
    // The controls, by number; a row of the grid has its number, name and open button at
    // the first number plus the slot.
    static constexpr int AssignStylesButton = 643;
    static constexpr int OptimiseButton = 789;
    static constexpr int SelectAllButton = 850;
    static constexpr int SelectNoneButton = 851;
    static constexpr int XRangeLabel = 623;
    static constexpr int XFrom = 772;
    static constexpr int XTo = 773;
    static constexpr int YRangeLabel = 625;
    static constexpr int YRangeDash = 626;
    static constexpr int YFrom = 778;
    static constexpr int YTo = 779;
    static constexpr int FirstNumber = 1000;
    static constexpr int FirstName = 2000;
    static constexpr int FirstOpenButton = 4000;

    using DialogRunner = std::function<int(QDialog&)>;

    DataDisplayDialog(QWidget* parent, PlovikState& state, DialogRunner runner = {});

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    int First() const { return m_first; }
    // Client pixel of a dialog-unit point.
    QPoint DialogPoint(double x, double y) const;
    // The sample box of slot k, in client pixels.
    QRect SampleBox(int k) const;

    void Command(int id);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int Slots() const { return m_columns * m_rows; }
    void MakeControls();
    void Refresh();
    void TakeNames();
    void OpenItem(int k);
    void ClickSample(QPoint pos, bool left);
    void ApplyRectangle(bool select);
    void DrawSetteiRow(QPainter& painter, int item, int column, int row);

    PlovikState& m_state;
    DialogRunner m_runDialog;
    double m_unitX = 1, m_unitY = 1; // pixels per dialog unit
    int m_columns = 0;
    int m_rows = 0;
    int m_first = 1;
    std::vector<QWidget*> m_controls;
    QPoint m_pointer;
    QPoint m_dragStart;
    QPoint m_dragEnd{-1, -1};
    bool m_dragging = false;
};

} // namespace plovik
