/*
 * Shows the curves as pages of slots, laid out in units derived from the font. Each slot has a
 * number, an editable name, an open button and a painted sample whose zones edit selection, axis,
 * colour, point, line style and width. resizeEvent recomputes columns and rows, rebuilds the
 * controls and stores the window size. Refresh pushes the state into the controls, and TakeNames
 * pulls typed names back; it must run before the page moves. A left drag draws a dotted rectangle,
 * which the next press applies as a selection or a deselection.
 */
#include "plovik/app/DataDisplayDialog.h"

#include "platform/core/QPainterCanvas.h"
#include "plovik/app/CommandIds.h"
#include "plovik/app/CurveAttributesDialog.h"
#include "plovik/core/AxisScales.h"
#include "plovik/core/CurvePainter.h"
#include "plovik/core/CurveStyle.h"
#include "plovik/core/FormatSiValue.h"
#include "plovik/core/PlovikState.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace plovik {

namespace {

// Cycles a value through low..high: one past high becomes low and one below low becomes high. For
// example, colour 7+1 gives 1 and 1-1 gives 7.
int Wrap(int v, int low, int high) {
    return v > high ? low : v < low ? high : v;
}

} // namespace

DataDisplayDialog::DataDisplayDialog(QWidget* parent, PlovikState& state, DialogRunner runner)
    : PlovikDialog(parent, QString::fromUtf8("データ表示設定　( ### 枠をドラッグすることで、"
                                             "表示件数を変更可能 ###)")),
      m_state(state), m_runDialog(std::move(runner)) {
    QFont f = font();
    f.setPointSize(9);
    setFont(f);
    const QFontMetrics fm(f);
    // One unit is a quarter of the average character width across and an eighth of the line height
    // down. Every position below is given in these units.
    m_unitX = fm.averageCharWidth() / 4.0;
    m_unitY = fm.height() / 8.0;
    setMouseTracking(true);
    if (state.Settings.xSetteiWindow != 0) {
        // A stored size past the screen would build controls for the whole area.
        const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
        QSize stored(state.Settings.xSetteiWindow, state.Settings.ySetteiWindow);
        if (shown)
            stored = stored.boundedTo(shown->availableGeometry().size());
        resize(stored);
    } else
        resize(DialogPoint(326, 170).x(), DialogPoint(326, 170).y());
    if (m_columns == 0) {
        // The first layout is made even before the window system reports a size.
        QResizeEvent event(size(), QSize());
        resizeEvent(&event);
    }
}

QPoint DataDisplayDialog::DialogPoint(double x, double y) const {
    return {int(std::lround(x * m_unitX)), int(std::lround(y * m_unitY))};
}

QRect DataDisplayDialog::SampleBox(int k) const {
    // Slots fill each column top to bottom. With 10 rows, slot 13 is in column 1, row 3, offset
    // 160 and 39 units. The max guards against zero rows.
    const int a = 160 * (k / std::max(1, m_rows)), b = 13 * (k % std::max(1, m_rows));
    return QRect(DialogPoint(a + 92, b + 3), DialogPoint(a + 144, b + 14) - QPoint(1, 1));
}

void DataDisplayDialog::resizeEvent(QResizeEvent*) {
    const double w = width() / m_unitX, h = height() / m_unitY;
    // Below 320 by 100 units the previous layout stays.
    if (w < 320 || h < 100)
        return;
    // A column counts once 30% of it fits: 326 units give floor(2.04+0.7) = 2 columns and 400 give
    // 3. 170 units tall give (170-37)/13 = 10 rows.
    m_columns = int(std::floor(w / 160 + 0.7));
    m_rows = (int(h) - 37) / 13;
    // The frame size is stored, so the next dialog opens at this size.
    m_state.Settings.xSetteiWindow = frameGeometry().width();
    m_state.Settings.ySetteiWindow = frameGeometry().height();
    MakeControls();
    Refresh();
}

void DataDisplayDialog::MakeControls() {
    // The previous layout's controls are deleted, because the slot count may change with each
    // resize.
    for (QWidget* w : m_controls)
        delete w;
    m_controls.clear();
    const auto place = [&](QWidget* w, double x, double y, double cw, double ch) {
        w->setGeometry(QRect(DialogPoint(x, y), DialogPoint(x + cw, y + ch) - QPoint(1, 1)));
        w->show();
        m_controls.push_back(w);
    };
    for (int k = 0; k < Slots(); ++k) {
        const int a = 160 * (k / m_rows), b = 13 * (k % m_rows);
        place(makeStatic(FirstNumber + k, {}), a + 6, b + 4, 14, 10);
        place(makeEdit(FirstName + k), a + 20, b + 2, 70, 12);
        QPushButton* open = makeButton(FirstOpenButton + k, QString::fromUtf8("↓"));
        connect(open, &QPushButton::clicked, this, [this, k] { OpenItem(k); });
        place(open, a + 146, b + 3, 10, 10);
    }
    // d centres the 320-unit button strip in a wider window. Buttons sit 15 units above the bottom
    // and the range texts 30 units above it.
    const int d = (int(width() / m_unitX) - 320) / 2;
    const int H = int(height() / m_unitY);
    const struct {
        int id, x, w;
        const char* text;
    } buttons[] = {{PreviousButton, 12, 20, "←"},
                   {FinishButton, 32, 60, "終了"},
                   {AssignStylesButton, 92, 60, "自動線種割付け"},
                   {OptimiseButton, 152, 60, "スケール最適化"},
                   {SelectAllButton, 212, 30, "全選択"},
                   {SelectNoneButton, 242, 30, "非選択"},
                   {NextButton, 272, 20, "→"}};
    for (const auto& b : buttons) {
        QPushButton* button = makeButton(b.id, QString::fromUtf8(b.text));
        connect(button, &QPushButton::clicked, this, [this, id = b.id] { Command(id); });
        place(button, d + b.x, H - 15, b.w, 14);
    }
    const struct {
        int id, x, w;
        const char* text;
    } texts[] = {{XRangeLabel, 32, 40, "X描画区間:"},
                 {XFrom, 72, 34, ""},
                 {0, 106, 8, "～"},
                 {XTo, 114, 34, ""},
                 {YRangeLabel, 162, 40, "Y描画区間:"},
                 {YFrom, 202, 34, ""},
                 {YRangeDash, 236, 8, "～"},
                 {YTo, 244, 34, ""}};
    for (const auto& t : texts)
        place(makeStatic(t.id, QString::fromUtf8(t.text)), d + t.x, H - 30, t.w, 10);
}

void DataDisplayDialog::Refresh() {
    for (int k = 0; k < Slots(); ++k) {
        const int item = m_first + k;
        setFieldText(FirstNumber + k, QString::number(item));
        setFieldText(FirstName + k, item <= m_state.ItemCount && item < MaxItems
                                        ? QString::fromStdString(m_state.Items[item].Name)
                                        : QStringLiteral("---"));
    }
    const auto si = [](double v) { return QString::fromStdString(FormatSiValue(2, v)); };
    setFieldText(XFrom, si(m_state.XRange.Min));
    setFieldText(XTo, si(m_state.XRange.Max));
    setFieldText(YFrom, si(m_state.Y1Range.Min));
    setFieldText(YTo, si(m_state.Y1Range.Max));
    m_dragEnd = {-1, -1};
    m_dragging = false;
    update();
}

void DataDisplayDialog::TakeNames() {
    for (int k = 0; k < Slots(); ++k) {
        const int item = m_first + k;
        // Only existing items take a name. Refresh overwrites the fields from the state, so
        // anything typed and not taken first is lost.
        if (item <= m_state.ItemCount)
            m_state.Items[item].SetName(fieldText(FirstName + k, 49).toStdString());
    }
}

void DataDisplayDialog::OpenItem(int k) {
    TakeNames();
    const int item = m_first + k;
    // The attribute dialog runs modally on the same state. Refresh afterwards shows any name or
    // attribute it changed.
    if (item < MaxItems) {
        CurveAttributesDialog dialog(this, m_state, item);
        dialog.DoModal(m_runDialog);
    }
    Refresh();
}

void DataDisplayDialog::Command(int id) {
    switch (id) {
    case PreviousButton:
        TakeNames();
        // Paging back stops at item 1. Paging forward needs an item past this page: with 20 slots,
        // m_first 1 and 15 items, 21 > 15, so the page stays.
        m_first = std::max(1, m_first - Slots());
        break;
    case NextButton:
        TakeNames();
        if (m_first + Slots() <= m_state.ItemCount)
            m_first += Slots();
        break;
    case AssignStylesButton:
        AssignLineStyles(m_state);
        TakeNames();
        break;
    case OptimiseButton:
        OptimiseScales(m_state);
        TakeNames();
        break;
    case SelectAllButton:
    case SelectNoneButton:
        // Only existing items on the shown page are changed.
        for (int k = 0; k < Slots(); ++k)
            if (m_first + k <= m_state.ItemCount)
                m_state.Items[m_first + k].Select = id == SelectAllButton ? 1 : 0;
        break;
    case FinishButton:
        TakeNames();
        done(IDOK);
        return;
    default:
        return;
    }
    Refresh();
}

void DataDisplayDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(PanelGrey));
    for (int k = 0; k < Slots(); ++k)
        if (m_first + k <= m_state.ItemCount)
            DrawSetteiRow(p, m_first + k, k / m_rows, k % m_rows);
    // (-1,-1) marks that no rectangle is pending.
    if (m_dragEnd != QPoint(-1, -1)) {
        p.setPen(QPen(QColor(ShadowGrey), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(m_dragStart, m_dragEnd).normalized());
    }
}

void DataDisplayDialog::DrawSetteiRow(QPainter& p, int item, int column, int row) {
    const Koumoku& k = m_state.Items[item];
    const int a = 160 * column, b = 13 * row;
    const auto box = [&](double x1, double y1, double x2, double y2) {
        return QRect(DialogPoint(x1, y1), DialogPoint(x2, y2) - QPoint(1, 1));
    };
    const bool selected = k.Select == 1;
    // The sample frame is drawn with the selection flag and the two axis squares with its inverse.
    // A red dot marks the chosen axis side.
    DrawBevelFrame(p, box(a + 92, b + 3, a + 144, b + 14), selected);
    DrawBevelFrame(p, box(a + 95, b + 6, a + 99, b + 10), !selected);
    DrawBevelFrame(p, box(a + 137, b + 6, a + 141, b + 10), !selected);
    if (selected) {
        const int x = k.Yaxe == 1 ? a + 96 : a + 138;
        p.fillRect(box(x, b + 7, x + 2, b + 9), QColor(0xFF0000));
    }
    platform::QPainterCanvas dc(p);
    const CurvePens pens =
        CreateCurvePens(m_state, StyleDialogSample, m_state.Settings.DefColorMode,
                        m_state.Settings.DefPointDrawMode, item, 1);
    dc.setBkColor(PanelGrey);
    dc.setPen(pens.line);
    const QPoint from = DialogPoint(a + 102, b + 8), to = DialogPoint(a + 134, b + 8);
    dc.moveTo({from.x(), from.y()});
    dc.lineTo({to.x(), to.y()});
    dc.setPen(pens.thin);
    dc.setBrush(pens.marker);
    const QPoint centre = DialogPoint(a + 118, b + 8);
    // The size is 2.5 eighths of a line height, and *8/8 leaves it unchanged. Point kinds 7 to 10
    // pass a negated size to DrawMarker.
    int size = int(2.5 * m_unitY * 8 / 8);
    if (k.Point >= 7 && k.Point <= 10)
        size = -size;
    DrawMarker(dc, k.Point, centre.x(), centre.y(), size);
}

void DataDisplayDialog::ClickSample(QPoint pos, bool left) {
    for (int slot = 0; slot < Slots(); ++slot) {
        const int item = m_first + slot;
        if (item > m_state.ItemCount || !SampleBox(slot).contains(pos))
            continue;
        Koumoku& k = m_state.Items[item];
        // m is how far into the sample the click lands, in units, and it picks the zone. Under 10
        // is the left axis square, 10 to 22 colour, and 22 to 30 point. 30 to 42 is line style on
        // a left click or width on a right click, and from 42 on is the right axis square.
        const double m = (pos.x() - SampleBox(slot).left()) / m_unitX;
        // A left click on an unselected curve selects it on the side clicked, with m of 42 or more
        // meaning the right axis.
        if (left && !k.Select) {
            k.Select = 1;
            k.Yaxe = m >= 42 ? 2 : 1;
        } else if (m < 10) {
            // On an axis square, a left click moves a curve from the other axis and keeps it
            // selected, but deselects a curve already on this axis. A right click toggles the
            // selection.
            const bool wasRight = k.Yaxe == 2;
            k.Yaxe = 1;
            k.Select = left ? (wasRight ? 1 : 0) : !k.Select;
        } else if (m < 22) {
            k.Color = Wrap(k.Color + (left ? 1 : -1), 1, 7);
        } else if (m < 30) {
            k.Point = Wrap(k.Point + (left ? 1 : -1), 0, 12);
        } else if (m < 42) {
            if (left)
                k.Line = Wrap(k.Line + 1, 0, 5);
            else
                k.Width = Wrap(k.Width - 1, 0, 2);
        } else {
            const bool wasLeft = k.Yaxe == 1;
            k.Yaxe = 2;
            k.Select = left ? (wasLeft ? 1 : 0) : !k.Select;
        }
        update();
        return;
    }
}

void DataDisplayDialog::ApplyRectangle(bool select) {
    const QRect r = QRect(m_dragStart, m_dragEnd).normalized();
    for (int slot = 0; slot < Slots(); ++slot) {
        const int item = m_first + slot;
        if (item > m_state.ItemCount)
            continue;
        const int a = 160 * (slot / m_rows), b = 13 * (slot % m_rows);
        // A curve is hit when the rectangle holds the centre of an axis square. When selecting
        // with both centres inside, the right axis wins because it is set second.
        const bool leftIn = r.contains(DialogPoint(a + 96, b + 8));
        const bool rightIn = r.contains(DialogPoint(a + 138, b + 8));
        Koumoku& k = m_state.Items[item];
        if (!select) {
            if (leftIn || rightIn)
                k.Select = 0;
            continue;
        }
        if (leftIn) {
            k.Select = 1;
            k.Yaxe = 1;
        }
        if (rightIn) {
            k.Select = 1;
            k.Yaxe = 2;
        }
    }
    m_dragEnd = {-1, -1};
    update();
}

void DataDisplayDialog::mousePressEvent(QMouseEvent* event) {
    m_pointer = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // A rectangle left from the previous drag is applied as a selection before the new drag
        // starts.
        if (m_dragEnd != QPoint(-1, -1))
            ApplyRectangle(true);
        m_dragStart = m_pointer;
        m_dragEnd = m_pointer;
        m_dragging = true;
        ClickSample(m_pointer, true);
    } else if (event->button() == Qt::RightButton) {
        // The sample is edited first, then any pending rectangle is applied as a deselection.
        ClickSample(m_pointer, false);
        if (m_dragEnd != QPoint(-1, -1))
            ApplyRectangle(false);
        m_dragEnd = {-1, -1};
        update();
    }
}

void DataDisplayDialog::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends this in place of the second press, so a double click counts as a second click on
    // the sample.
    ClickSample(event->position().toPoint(), event->button() == Qt::LeftButton);
}

void DataDisplayDialog::mouseMoveEvent(QMouseEvent* event) {
    m_pointer = event->position().toPoint();
    if (m_dragging) {
        // Mouse tracking delivers moves without any button held, so the rectangle follows the
        // pointer only during a drag.
        m_dragEnd = m_pointer;
        update();
    }
}

void DataDisplayDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

} // namespace plovik
