/*
 * Edits one curve of the shared state at a time: its selection, name, offsets and five radio rows
 * of attributes, beside read-only statistics. Radio clicks and the select box write to the state
 * at once, while the name and offsets are written only by Take, on finishing or stepping. ShowItem
 * snapshots the item into m_copy each time it shows one, and reject puts that snapshot back.
 * Cancelling therefore undoes only the edits made since the item was last shown.
 */
#include "plovik/app/CurveAttributesDialog.h"

#include "platform/text/CNumber.h"
#include "plovik/app/CommandIds.h"
#include "plovik/core/AxisScales.h"
#include "plovik/core/PlovikState.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>

namespace plovik {

namespace {

// Describes one radio row. The numbers from first onward map, in caption order, to the int member
// field, and the stored value is the caption index plus offset. The Y axis row therefore stores 1
// for 左 and 2 for 右.
struct RadioGroup {
    const char* title;
    int first;
    std::vector<const char*> captions;
    int Koumoku::*field;
    int offset; // value = id - first + offset
};

const std::vector<RadioGroup>& RadioGroups() {
    // Built once, on first use. Its order is both the row order on screen and the search order in
    // Radio. The number runs of the rows do not overlap, so each number belongs to one row.
    static const std::vector<RadioGroup> groups = {
        {"線色",
         CurveAttributesDialog::FirstColour,
         {"黒", "青", "赤", "紫", "緑", "水", "黄", "白"},
         &Koumoku::Color,
         0},
        {"点",
         CurveAttributesDialog::FirstPoint,
         {"無", "○", "●", "□", "■", "◇", "◆", "△", "▲", "▽", "▼", "＋", "×"},
         &Koumoku::Point,
         0},
        {"線種",
         CurveAttributesDialog::FirstLineStyle,
         {"実線", "波線", "点線", "一点鎖線", "二点鎖線", "空線"},
         &Koumoku::Line,
         0},
        {"線幅", CurveAttributesDialog::FirstWidth, {"細線", "標準", "太線"}, &Koumoku::Width, 0},
        {"Ｙ軸", CurveAttributesDialog::LeftAxis, {"左", "右"}, &Koumoku::Yaxe, 1},
    };
    return groups;
}

} // namespace

CurveAttributesDialog::CurveAttributesDialog(QWidget* parent, PlovikState& state, int item)
    : PlovikDialog(parent, QString::fromUtf8("表示設定")), m_state(state), m_item(item) {
    auto* grid = new QGridLayout(this);
    QAbstractButton* select = makeCheck(SelectBox, {});
    grid->addWidget(select, 0, 0);
    grid->addWidget(makeEdit(NameField), 0, 1, 1, 4);
    grid->addWidget(makeStatic(0, QString::fromUtf8("データ数")), 1, 0);
    grid->addWidget(makeStatic(CountText, {}), 1, 1);
    const std::pair<int, const char*> stats[] = {{XMinText, "X最小"},
                                                 {XMaxText, "X最大"},
                                                 {YMinText, "Y最小"},
                                                 {YAverageText, "Y平均"},
                                                 {YMaxText, "Y最大"}};
    int column = 0;
    for (auto [id, caption] : stats) {
        grid->addWidget(makeStatic(0, QString::fromUtf8(caption)), 2, column);
        grid->addWidget(makeStatic(id, {}), 3, column++);
    }
    grid->addWidget(makeStatic(0, QStringLiteral("X offset")), 4, 0);
    grid->addWidget(makeEdit(XOffsetField), 4, 1);
    grid->addWidget(makeStatic(0, QStringLiteral("Y offset")), 4, 2);
    grid->addWidget(makeEdit(YOffsetField), 4, 3);
    int row = 5;
    for (const RadioGroup& g : RadioGroups()) {
        grid->addWidget(makeStatic(0, QString::fromUtf8(g.title)), row, 0);
        for (std::size_t i = 0; i < g.captions.size(); ++i) {
            const int id = g.first + int(i);
            QAbstractButton* r = makeRadio(id, QString::fromUtf8(g.captions[i]));
            // Each grid row holds seven buttons, so the point row's ninth caption (index 8) goes
            // to row+1, column 2.
            grid->addWidget(r, row + int(i) / 7, 1 + int(i) % 7);
            connect(r, &QAbstractButton::clicked, this, [this, id] { Radio(id); });
        }
        // Rounds up to whole rows: 13 point captions take (13+6)/7 = 2 rows, and 3 widths take 1.
        row += int(g.captions.size() + 6) / 7;
    }
    const std::pair<int, const char*> buttons[] = {
        {PreviousButton, "←"}, {FinishButton, "設定終了"}, {IDCANCEL, "取消"}, {NextButton, "→"}};
    column = 0;
    for (auto [id, caption] : buttons) {
        QAbstractButton* b = makeButton(id, QString::fromUtf8(caption));
        grid->addWidget(b, row, column++);
        // The init-capture copies the structured binding, which a lambda cannot capture by name
        // before C++20.
        connect(b, &QAbstractButton::clicked, this, [this, id = id] {
            if (id == PreviousButton || id == NextButton) {
                Step(id == PreviousButton ? -1 : 1);
            } else if (id == FinishButton) {
                Take();
                done(IDOK);
            } else {
                reject();
            }
        });
    }
    connect(select, &QAbstractButton::clicked, this, [this] {
        Koumoku& k = m_state.Items[m_item];
        k.Select = !k.Select;
        setChecked(SelectBox, k.Select != 0);
    });
    ShowItem();
}

void CurveAttributesDialog::ShowItem() {
    const Koumoku& k = m_state.Items[m_item];
    m_copy = k;
    // The select box's caption shows the item number.
    setFieldText(SelectBox, QString::number(m_item));
    setChecked(SelectBox, k.Select != 0);
    setFieldText(NameField, k.Name);
    setFieldText(CountText, QString::number(k.Count));
    const std::pair<int, double> stats[] = {{XMinText, k.AvgXmin},
                                            {XMaxText, k.AvgXmax},
                                            {YMinText, k.Ymin},
                                            {YAverageText, k.Yavg},
                                            {YMaxText, k.Ymax}};
    for (auto [id, v] : stats)
        setFieldText(id, FormatG(v));
    setFieldText(XOffsetField, FormatG(k.Xoff));
    setFieldText(YOffsetField, FormatG(k.Yoff));
    for (const RadioGroup& g : RadioGroups())
        for (std::size_t i = 0; i < g.captions.size(); ++i)
            setChecked(g.first + int(i), k.*g.field == int(i) + g.offset);
}

void CurveAttributesDialog::Radio(int id) {
    Koumoku& k = m_state.Items[m_item];
    for (const RadioGroup& g : RadioGroups()) {
        if (id < g.first || id >= g.first + int(g.captions.size()))
            continue;
        k.*g.field = id - g.first + g.offset;
        // Moving a curve to the right axis while Y2 is unused (mode -1) gives Y2 the left axis's
        // mode and re-optimises the scales.
        if (id == RightAxis && m_state.YAxe2Mode() == -1) {
            m_state.Y2Range.Mode = m_state.YAxeMode();
            OptimiseScales(m_state);
        }
        for (std::size_t i = 0; i < g.captions.size(); ++i)
            setChecked(g.first + int(i), k.*g.field == int(i) + g.offset);
    }
}

void CurveAttributesDialog::Take() {
    Koumoku& k = m_state.Items[m_item];
    k.SetName(fieldText(NameField, 49).toStdString());
    // Offsets are stored as float, so digits beyond float precision are lost.
    k.Yoff = float(ReadDouble(fieldText(YOffsetField)));
    k.Xoff = float(ReadDouble(fieldText(XOffsetField)));
}

void CurveAttributesDialog::Step(int direction) {
    // The typed name and offsets are saved first, because ShowItem overwrites the fields.
    Take();
    // Searches from the current item for the nearest selected one within 1..ItemCount. Stepping
    // forward from item 3, with 4 unselected and 5 selected, moves to 5. If none is found the
    // dialog stays on the same item but still redisplays it, which retakes the cancel snapshot.
    for (int i = m_item + direction; i >= 1 && i <= m_state.ItemCount; i += direction) {
        if (m_state.Items[i].Select) {
            m_item = i;
            break;
        }
    }
    ShowItem();
}

void CurveAttributesDialog::reject() {
    m_state.Items[m_item] = m_copy;
    ShowItem();
}

} // namespace plovik
