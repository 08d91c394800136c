/*
 * Shows the document's curves ten per page in a grid of check box, name, preview and five lists,
 * and writes edits back into the curves. FillRows loads the page that starts at m_nTop and
 * SaveRows stores it; a page move, a marker change and OK each save before reloading. Clicks on a
 * preview are located with dialog-coordinate rectangles. DrawRowPreview copies these from the row
 * previews and from three hidden boxes that PlaceClickAreas lays over thirds of the preview
 * column, so the boxes must be placed before those rectangles mean anything.
 */
#include "graph/widgets/CDlgLineDef.h"

#include "graph/widgets/LinePreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace graph {

namespace {

using LineTableRules::PreviewPart;
using LineTableRules::ScrollAction;

// Takes a list index 0 to 4 in the order of Row::lists; entry k of a list stands for value k of
// the matching curve field.
const QStringList& listEntries(int list) {
    static const QStringList entries[5] = {
        {"無", "○", "●", "□", "■", "◇", "◆", "△", "▲", "▽", "▼", "×"},
        {"1", "2", "3", "4", "5", "10", "20", "40", "100", "200"},
        {"リニア", "ラグランジェ", "スプライン", "最小二乗（２次）", "最小二乗（３次）"},
        {"下", "上"},
        {"左", "右"},
    };
    return entries[list];
}

// The object name of list l in row i is kListIdBase[l] + i.
constexpr int kListIdBase[5] = {2401, 2501, 2601, 2701, 2801};

// Same list order as listEntries; any index past 3 maps to the Y side field.
int* listField(CXgLine& curve, int list) {
    switch (list) {
    case 0:
        return &curve.m_nPointType;
    case 1:
        return &curve.m_nPointInterval;
    case 2:
        return &curve.m_nInterpolation;
    case 3:
        return &curve.m_nXAxis;
    default:
        return &curve.m_nYAxis;
    }
}

// Buttons are named by their id and are not auto-default, so a focused button does not take the
// Enter key from OK.
QPushButton* button(int id, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    return b;
}

// These boxes exist only for their geometry: PlaceClickAreas lays them over the preview column and
// DrawRowPreview reads it back.
QGroupBox* clickArea(int id, const QString& title, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::number(id));
    box->hide();
    return box;
}

} // namespace

CDlgLineDef::CDlgLineDef(XgCurveList& curves, const XgGraph& view, QWidget* parent)
    : ModalDialog(parent), m_curves(curves), m_view(view),
      m_pScrollBar(new QScrollBar(Qt::Vertical, this)),
      m_colorArea(clickArea(2201, QStringLiteral("色"), this)),
      m_styleArea(clickArea(2202, QStringLiteral("種類"), this)),
      m_widthArea(clickArea(2203, QStringLiteral("幅"), this)) {
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("データ表示形式設定"));

    auto* grid = new QGridLayout;
    m_grid = grid;
    const char* headings[] = {
        "表示", "データ名", "線色 - 種類 - 線幅", "点種", "点間隔", "補間モード", "横軸", "縦軸"};
    // Row 0 holds the headings; curve rows use grid rows 1 to kRows.
    for (int c = 0; c < 8; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(headings[c]), this), 0, c);
    for (int i = 0; i < kRows; ++i) {
        Row& row = m_rows[i];
        row.visible = new QCheckBox(this);
        row.visible->setObjectName(QString::number(2101 + i));
        row.name = new QLineEdit(this);
        row.name->setObjectName(QString::number(2001 + i));
        row.name->setMinimumWidth(120);
        row.preview = new LinePreview(m_view, this);
        row.preview->setObjectName(QString::number(2301 + i));
        // The preview reports a point in its own coordinates; mapping it to the dialog lets
        // StepAtPoint test it against the dialog-coordinate rectangles.
        connect(row.preview, &LinePreview::stepRequested, this, [this, i](QPoint pos, int step) {
            StepAtPoint(m_rows[i].preview->mapTo(this, pos), step);
        });
        grid->addWidget(row.visible, i + 1, 0);
        grid->addWidget(row.name, i + 1, 1);
        grid->addWidget(row.preview, i + 1, 2);
        for (int l = 0; l < 5; ++l) {
            auto* list = new QComboBox(this);
            list->setObjectName(QString::number(kListIdBase[l] + i));
            list->addItems(listEntries(l));
            row.lists[l] = list;
            grid->addWidget(list, i + 1, 3 + l);
        }
        // A new marker is stored and the page reloaded so that FillRows can enable or disable the
        // interval list; m_bFilling stops the reload's own setCurrentIndex calls from coming back
        // here.
        connect(row.lists[0], &QComboBox::currentIndexChanged, this, [this] {
            if (m_bFilling)
                return;
            SaveRows();
            FillRows();
        });
        row.details = button(5 + i, QStringLiteral("詳細..."), this);
        grid->addWidget(row.details, i + 1, 8);
    }
    m_pScrollBar->setObjectName(QStringLiteral("1006"));
    grid->addWidget(m_pScrollBar, 1, 9, kRows, 1);
    connect(m_pScrollBar, &QScrollBar::actionTriggered, this, &CDlgLineDef::OnScrollAction);

    auto* buttons = new QHBoxLayout;
    QPushButton* ok = button(1, QStringLiteral("OK"), this);
    ok->setDefault(true);
    QPushButton* cancel = button(2, QStringLiteral("ｷｬﾝｾﾙ"), this);
    QPushButton* all = button(3, QStringLiteral("上記全選択"), this);
    QPushButton* none = button(4, QStringLiteral("上記全非選択"), this);
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &CDlgLineDef::accept);
    connect(cancel, &QPushButton::clicked, this, &CDlgLineDef::reject);
    connect(all, &QPushButton::clicked, this, &CDlgLineDef::OnSelectAll);
    connect(none, &QPushButton::clicked, this, &CDlgLineDef::OnSelectNone);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    m_nTop = 0;
    FillRows();
    // With 25 curves the slider runs from 0 to 15, and top 15 shows curves 16 to 25.
    const int count = int(m_curves.size());
    // The thumb covers a page of ten rows, so its position never passes the last full page.
    m_pScrollBar->setRange(0, std::max(0, count - kRows));
    m_pScrollBar->setPageStep(kRows);
    m_pScrollBar->setSingleStep(1);
    m_pScrollBar->setSliderPosition(m_nTop);
    // showEvent repeats this once the layout has placed the widgets.
    DrawAllPreviews();
}

// Row i shows curve m_nTop + i; null past the last curve or for a negative top, and callers treat
// null as an empty row.
CXgLine* CDlgLineDef::CurveAt(int row) const {
    size_t index = size_t(m_nTop) + size_t(row);
    return m_nTop >= 0 && index < m_curves.size() ? m_curves[index].get() : nullptr;
}

void CDlgLineDef::FillRows() {
    // Set while the widgets are filled, so the marker list's handler ignores these programmatic
    // changes.
    m_bFilling = true;
    for (int i = 0; i < kRows; ++i) {
        Row& row = m_rows[i];
        CXgLine* curve = CurveAt(i);
        const bool shown = curve != nullptr;
        if (shown) {
            row.visible->setChecked(curve->m_bVisible != 0);
            // The check box text is the curve's one-based number: row 2 at top 10 shows 13.
            row.visible->setText(QString::number(m_nTop + i + 1));
            row.name->setText(QString::fromStdString(curve->m_strName));
            for (int l = 0; l < 5; ++l)
                row.lists[l]->setCurrentIndex(*listField(*curve, l));
            // Only a curve with a marker (index not 0) can use the interval list.
            row.lists[1]->setEnabled(curve->m_nPointType != 0);
        } else {
            row.visible->setText(QString());
            row.name->clear();
        }
        row.visible->setVisible(shown);
        row.name->setVisible(shown);
        for (QComboBox* list : row.lists)
            list->setVisible(shown);
        row.details->setVisible(shown);
        row.preview->setVisible(shown);
        // Null for an empty row, so the preview drops the curve it showed before a scroll.
        row.preview->SetCurve(curve);
    }
    m_bFilling = false;
}

// Writes only rows that have a curve, and must run before m_nTop changes, because CurveAt maps
// rows through it.
void CDlgLineDef::SaveRows() {
    for (int i = 0; i < kRows; ++i) {
        CXgLine* curve = CurveAt(i);
        if (!curve)
            continue;
        const Row& row = m_rows[i];
        curve->m_bVisible = row.visible->isChecked() ? 1 : 0;
        curve->m_strName = row.name->text().toStdString();
        for (int l = 0; l < 5; ++l)
            *listField(*curve, l) = std::max(0, row.lists[l]->currentIndex());
    }
}

void CDlgLineDef::PlaceClickAreas() {
    // From the layout's cells, so rows hidden for lack of a curve still count.
    QRect column;
    for (int i = 0; i < kRows; ++i)
        column = column.united(m_grid->cellRect(i + 1, 2));
    // An empty union leaves the boxes where they are.
    if (!column.isValid())
        return;
    // A 100-pixel column gives 33, 33 and 34 pixels; the width third takes the remainder.
    const int third = column.width() / 3;
    m_colorArea->setGeometry(column.left(), column.top(), third, column.height());
    m_styleArea->setGeometry(column.left() + third, column.top(), third, column.height());
    m_widthArea->setGeometry(column.left() + 2 * third, column.top(), column.width() - 2 * third,
                             column.height());
}

// Besides the preview, refreshes the rectangles that StepAtPoint tests: the three column thirds
// and this row's preview, all in dialog coordinates because each widget's parent is the dialog.
void CDlgLineDef::DrawRowPreview(int row) {
    // The scroll bar is needed only when there are more curves than rows.
    m_pScrollBar->setVisible(m_curves.size() > size_t(kRows));
    m_rcColorColumn = m_colorArea->geometry();
    m_rcStyleColumn = m_styleArea->geometry();
    m_rcWidthColumn = m_widthArea->geometry();
    LinePreview* preview = m_rows[row].preview;
    if (CurveAt(row)) {
        m_arcRow[row] = preview->geometry();
        preview->SetCurve(CurveAt(row));
    } else {
        // An empty rectangle makes StepAtPoint skip this row.
        m_arcRow[row] = QRect();
        preview->SetCurve(nullptr);
        preview->hide();
    }
}

void CDlgLineDef::DrawAllPreviews() {
    for (int i = 0; i < kRows; ++i)
        DrawRowPreview(i);
}

void CDlgLineDef::StepAtPoint(QPoint point, int step) {
    for (int i = 0; i < kRows; ++i) {
        CXgLine* curve = CurveAt(i);
        if (!curve || !m_arcRow[i].contains(point))
            continue;
        // Colour is tested before width and style; a point inside the row but in none of the
        // thirds passes PreviewPart::None.
        PreviewPart part = PreviewPart::None;
        if (m_rcColorColumn.contains(point))
            part = PreviewPart::Color;
        else if (m_rcWidthColumn.contains(point))
            part = PreviewPart::Width;
        else if (m_rcStyleColumn.contains(point))
            part = PreviewPart::Style;
        // StepCurve changes the curve itself rather than the row widgets, so only this row's
        // preview needs redrawing.
        LineTableRules::StepCurve(*curve, part, step);
        DrawRowPreview(i);
    }
}

// Only the curves on the current page change; the reload then shows the new check states.
void CDlgLineDef::SetVisibleAll(int visible) {
    for (int i = 0; i < kRows; ++i) {
        if (CXgLine* curve = CurveAt(i))
            curve->m_bVisible = visible;
    }
    FillRows();
}

void CDlgLineDef::OnSelectAll() {
    SetVisibleAll(1);
}

void CDlgLineDef::OnSelectNone() {
    SetVisibleAll(0);
}

void CDlgLineDef::OnVScroll(ScrollAction action, int trackPosition) {
    const int last = int(m_curves.size()) - 1;
    // The top is bounded by the last curve index. A null result or an unchanged top leaves the
    // page alone; a real move saves the old page before switching.
    auto top = LineTableRules::ScrollTop(action, m_nTop, trackPosition, 0, std::max(0, last));
    if (top && *top != m_nTop) {
        SaveRows();
        m_nTop = *top;
        FillRows();
        DrawAllPreviews();
    }
    // Always resynchronised, so the slider shows m_nTop even when the action moved nothing.
    m_pScrollBar->setSliderPosition(m_nTop);
}

// Connected to actionTriggered; for a drag, sliderPosition already holds the new position when the
// signal arrives.
void CDlgLineDef::OnScrollAction(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        OnVScroll(ScrollAction::LineUp);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        OnVScroll(ScrollAction::LineDown);
        break;
    case QAbstractSlider::SliderPageStepSub:
        OnVScroll(ScrollAction::PageUp);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        OnVScroll(ScrollAction::PageDown);
        break;
    case QAbstractSlider::SliderMove:
        OnVScroll(ScrollAction::Track, m_pScrollBar->sliderPosition());
        break;
    default:
        OnVScroll(ScrollAction::Other);
        break;
    }
}

// Stores the shown page; other pages were stored when scrolled away from, while Cancel stores
// nothing.
void CDlgLineDef::accept() {
    SaveRows();
    QDialog::accept();
}

// The left button steps forward and the right button steps back; other buttons do nothing.
void CDlgLineDef::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        StepAtPoint(event->position().toPoint(), +1);
    else if (event->button() == Qt::RightButton)
        StepAtPoint(event->position().toPoint(), -1);
}

// A double click counts as one more press, so two quick clicks step twice.
void CDlgLineDef::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

// Click areas need the laid-out grid, so they are placed after the base class shows the dialog,
// and then the rectangles are refreshed.
void CDlgLineDef::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    PlaceClickAreas();
    DrawAllPreviews();
}

// A resize moves the preview column, so the click areas and stored rectangles are redone.
void CDlgLineDef::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceClickAreas();
    DrawAllPreviews();
}

} // namespace graph
