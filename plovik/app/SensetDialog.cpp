/*
 * Edits a copy of state.SengaEdit and writes it back only in Accept, so the cancel and delete
 * buttons end the dialog with their ids and leave SengaEdit as it was. The rows of radio buttons
 * come from Choice tables, and each click writes its value into the copy through a member pointer
 * before Show re-checks every group. The copy's Dtype, read once at construction, picks the
 * layout. A straight line (Dtype 0) gets arrow choices and the length and spread fields. An arc
 * gets the arc or sector choice and the start and end clock fields, which go through
 * MeasureSengaAngles and ApplySengaClock.
 */
#include "plovik/app/SensetDialog.h"

#include "plovik/app/CommandIds.h"
#include "plovik/core/Annotations.h"
#include "plovik/core/PlovikState.h"

#include <QGridLayout>

namespace plovik {

namespace {

// One radio button: its control id, caption, the Senga member it sets, and the value it stores
// there.
struct Choice {
    int id;
    const char* caption;
    int Senga::*field;
    int value;
};

} // namespace

SensetDialog::SensetDialog(QWidget* parent, PlovikState& state)
    : PlovikDialog(parent, QString::fromUtf8("線入力設定")), m_state(state),
      m_copy(state.SengaEdit) {
    // The layout is fixed here; the arc-kind radios switch only between 1 and 2, so a click never
    // needs a line layout.
    const bool line = m_copy.Dtype == 0;
    auto* grid = new QGridLayout(this);
    std::vector<std::vector<Choice>> rows;
    if (!line)
        rows.push_back({{621, "円弧", &Senga::Dtype, 1}, {622, "扇形", &Senga::Dtype, 2}});
    rows.push_back({{720, "実線", &Senga::Ltype, 0},
                    {721, "波線", &Senga::Ltype, 1},
                    {722, "点線", &Senga::Ltype, 2},
                    {723, "一点鎖線", &Senga::Ltype, 3},
                    {724, "二点鎖線", &Senga::Ltype, 4}});
    rows.push_back({{730, "細線", &Senga::Width, 0},
                    {731, "標準", &Senga::Width, 1},
                    {732, "太線", &Senga::Width, 2}});
    if (line)
        rows.push_back({{700, "なし", &Senga::Arrow, 0},
                        {701, "先端", &Senga::Arrow, 1},
                        {702, "両端", &Senga::Arrow, 2}});
    rows.push_back({{500, "線のみ", &Senga::Paint, 0}, {501, "塗りつぶし", &Senga::Paint, 1}});
    int row = 0;
    for (const auto& choices : rows) {
        int column = 0;
        for (const Choice& c : choices) {
            QRadioButton* r = makeRadio(c.id, QString::fromUtf8(c.caption));
            grid->addWidget(r, row, column++);
            // c is captured by value, so each button keeps its own member pointer and value after
            // the row tables go away.
            connect(r, &QRadioButton::clicked, this, [this, c] {
                m_copy.*c.field = c.value;
                Show();
            });
        }
        ++row;
    }
    // Each call adds a label and an edit on the next free row and advances row, so the buttons
    // land below the last field.
    const auto field = [&](int id, const char* label) {
        grid->addWidget(makeStatic(0, QString::fromUtf8(label)), row, 0);
        grid->addWidget(makeEdit(id), row++, 1);
    };
    if (line) {
        field(742, "長さ");
        field(744, "広がり");
        // La is kept in tenths of the shown number and uses integer division, so La 85 shows as 8;
        // Accept stores the typed value times 10.
        setFieldText(742, QString::number(m_copy.La / 10));
        setFieldText(744, QString::number(m_copy.Wa));
    } else {
        field(743, "起点");
        field(746, "終点");
        const SengaClock clock = MeasureSengaAngles(m_state, m_copy);
        setFieldText(743, FormatG(clock.start));
        setFieldText(746, FormatG(clock.end));
    }
    QPushButton* ok = makeButton(dlg::IdOk, QString::fromUtf8("設定終了"));
    connect(ok, &QPushButton::clicked, this, &SensetDialog::Accept);
    grid->addWidget(ok, row, 0);
    grid->addWidget(makeEndButton(dlg::IdCancel, QString::fromUtf8("取消"), dlg::IdCancel), row, 1);
    grid->addWidget(makeEndButton(dlg::Delete, QString::fromUtf8("削除"), dlg::Delete), row, 2);
    Show();
}

// Sets every group from the copy, including ids the current layout has no button for.
void SensetDialog::Show() {
    const Senga& g = m_copy;
    setChecked(621, g.Dtype == 1);
    setChecked(622, g.Dtype == 2);
    for (int i = 0; i < 5; ++i)
        setChecked(720 + i, g.Ltype == i);
    for (int i = 0; i < 3; ++i) {
        setChecked(730 + i, g.Width == i);
        setChecked(700 + i, g.Arrow == i);
    }
    setChecked(500, g.Paint == 0);
    setChecked(501, g.Paint == 1);
}

void SensetDialog::Accept() {
    // A field the dialog of this kind lacks reads as empty, that is 0.
    m_copy.La = ReadInt(fieldText(742, 49)) * 10;
    m_copy.Wa = ReadInt(fieldText(744, 49));
    ApplySengaClock(m_copy, ReadDouble(fieldText(743, 49)), ReadDouble(fieldText(746, 49)));
    // The state's work copy changes only here, as the dialog ends with IdOk.
    m_state.SengaEdit = m_copy;
    done(dlg::IdOk);
}

} // namespace plovik
