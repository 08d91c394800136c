/*
 * Edits a copy of the state's line drawing. The radio rows and number fields depend on whether the
 * drawing is a straight line (Dtype 0) or an arc or sector. Each radio writes its value into the
 * copy, and Show re-checks all the rows. Only Accept writes the copy back, so cancel and delete
 * leave SengaEdit as it was.
 */
#include "plovik/app/LineDrawingDialog.h"

#include "plovik/app/CommandIds.h"
#include "plovik/core/Annotations.h"
#include "plovik/core/PlovikState.h"

#include <QGridLayout>

namespace plovik {

namespace {

// One radio button: its control number, its caption, the Senga member it sets and the value it
// sets.
struct Choice {
    int id;
    const char* caption;
    int Senga::*field;
    int value;
};

} // namespace

LineDrawingDialog::LineDrawingDialog(QWidget* parent, PlovikState& state)
    : PlovikDialog(parent, QString::fromUtf8("線入力設定")), m_state(state),
      m_copy(state.SengaEdit) {
    // A line gets arrow choices and length and spread fields; an arc or sector gets the kind row
    // and start and end fields.
    const bool line = m_copy.Dtype == 0;
    auto* grid = new QGridLayout(this);
    std::vector<std::vector<Choice>> rows;
    if (!line)
        rows.push_back({{Arc, "円弧", &Senga::Dtype, 1}, {Sector, "扇形", &Senga::Dtype, 2}});
    rows.push_back({{FirstLineStyle, "実線", &Senga::Ltype, 0},
                    {FirstLineStyle + 1, "波線", &Senga::Ltype, 1},
                    {FirstLineStyle + 2, "点線", &Senga::Ltype, 2},
                    {FirstLineStyle + 3, "一点鎖線", &Senga::Ltype, 3},
                    {FirstLineStyle + 4, "二点鎖線", &Senga::Ltype, 4}});
    rows.push_back({{FirstWidth, "細線", &Senga::Width, 0},
                    {FirstWidth + 1, "標準", &Senga::Width, 1},
                    {FirstWidth + 2, "太線", &Senga::Width, 2}});
    if (line)
        rows.push_back({{FirstArrow, "なし", &Senga::Arrow, 0},
                        {FirstArrow + 1, "先端", &Senga::Arrow, 1},
                        {FirstArrow + 2, "両端", &Senga::Arrow, 2}});
    rows.push_back(
        {{Outline, "線のみ", &Senga::Paint, 0}, {Filled, "塗りつぶし", &Senga::Paint, 1}});
    // Rows go down the grid in push order: for a line the styles are row 0, widths 1, arrows 2,
    // fill 3, length 4, spread 5 and buttons 6.
    int row = 0;
    for (const auto& choices : rows) {
        int column = 0;
        for (const Choice& c : choices) {
            QRadioButton* r = makeRadio(c.id, QString::fromUtf8(c.caption));
            grid->addWidget(r, row, column++);
            // c is captured by value because rows is a local that is gone by the time a button is
            // clicked.
            connect(r, &QRadioButton::clicked, this, [this, c] {
                m_copy.*c.field = c.value;
                Show();
            });
        }
        ++row;
    }
    const auto field = [&](int id, const char* label) {
        grid->addWidget(makeStatic(0, QString::fromUtf8(label)), row, 0);
        grid->addWidget(makeEdit(id), row++, 1);
    };
    if (line) {
        field(LengthField, "長さ");
        field(SpreadField, "広がり");
        // Length is shown in tenths and stored times ten, so La 250 shows as 25; spread is not
        // scaled.
        setFieldText(LengthField, QString::number(m_copy.La / 10));
        setFieldText(SpreadField, QString::number(m_copy.Wa));
    } else {
        field(StartField, "起点");
        field(EndField, "終点");
        // The start and end angles shown are measured from the state and the copy.
        const SengaClock clock = MeasureSengaAngles(m_state, m_copy);
        setFieldText(StartField, FormatG(clock.start));
        setFieldText(EndField, FormatG(clock.end));
    }
    QPushButton* ok = makeButton(IDOK, QString::fromUtf8("設定終了"));
    connect(ok, &QPushButton::clicked, this, &LineDrawingDialog::Accept);
    grid->addWidget(ok, row, 0);
    grid->addWidget(makeEndButton(IDCANCEL, QString::fromUtf8("取消"), IDCANCEL), row, 1);
    grid->addWidget(makeEndButton(Deleted, QString::fromUtf8("削除"), Deleted), row, 2);
    Show();
}

void LineDrawingDialog::Show() {
    const Senga& g = m_copy;
    setChecked(Arc, g.Dtype == 1);
    setChecked(Sector, g.Dtype == 2);
    // Show sets every control number, including those of rows this kind of drawing lacks.
    for (int i = 0; i < 5; ++i)
        setChecked(FirstLineStyle + i, g.Ltype == i);
    for (int i = 0; i < 3; ++i) {
        setChecked(FirstWidth + i, g.Width == i);
        setChecked(FirstArrow + i, g.Arrow == i);
    }
    setChecked(Outline, g.Paint == 0);
    setChecked(Filled, g.Paint == 1);
}

void LineDrawingDialog::Accept() {
    // A field the dialog of this kind lacks reads as empty, that is 0.
    m_copy.La = ReadInt(fieldText(LengthField, 49)) * 10;
    m_copy.Wa = ReadInt(fieldText(SpreadField, 49));
    ApplySengaClock(m_copy, ReadDouble(fieldText(StartField, 49)),
                    ReadDouble(fieldText(EndField, 49)));
    // La, Wa and the clock positions are all taken into the copy before it replaces SengaEdit.
    m_state.SengaEdit = m_copy;
    done(IDOK);
}

} // namespace plovik
