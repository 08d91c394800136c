/*
 * Edits state.MojiEdit in place. The face radios, the style boxes and the direction radios write
 * their fields at once and call Show to re-check the buttons. The text and the two size fields are
 * read only in Accept, and the sizes are stored as ten times the typed numbers. Cancel and delete
 * end with their ids through makeEndButton and leave the earlier clicks in MojiEdit.
 * AnnotationRightPress copies the work copy into the table only when the result is 1.
 */
#include "plovik/app/TextAnnotationDialog.h"

#include "plovik/app/CommandIds.h"
#include "plovik/core/PlovikState.h"

#include <QGridLayout>

namespace plovik {

TextAnnotationDialog::TextAnnotationDialog(QWidget* parent, PlovikState& state)
    : PlovikDialog(parent, QString::fromUtf8("文字設定")), m_state(state) {
    Moji& w = m_state.MojiEdit;
    auto* grid = new QGridLayout(this);
    grid->addWidget(makeStatic(0, QString::fromUtf8("文字列:")), 0, 0);
    grid->addWidget(makeEdit(TextField), 0, 1, 1, 5);
    grid->addWidget(makeStatic(0, QStringLiteral("Y:")), 1, 0);
    grid->addWidget(makeEdit(HeightField), 1, 1);
    grid->addWidget(makeStatic(0, QStringLiteral("X:")), 1, 2);
    grid->addWidget(makeEdit(WidthField), 1, 3);
    const struct {
        int id;
        const char* caption;
        int x, y;
    } presets[] = {{Size12, "12x6", 6, 12}, {Size18, "18x9", 9, 18}, {Size24, "24x12", 12, 24}};
    int column = 0;
    for (const auto& p : presets) {
        QPushButton* b = makeButton(p.id, QString::fromUtf8(p.caption));
        grid->addWidget(b, 2, column++);
        // Presets only fill the fields; the values are stored when Accept reads them.
        connect(b, &QPushButton::clicked, this, [this, x = p.x, y = p.y] {
            setFieldText(WidthField, QString::number(x));
            setFieldText(HeightField, QString::number(y));
        });
    }
    const char* faces[3] = {"Helv", "Times", "Courier"};
    for (int f = 0; f < 3; ++f) {
        QRadioButton* r = makeRadio(FirstFace + f, QString::fromUtf8(faces[f]));
        grid->addWidget(r, 3, f);
        connect(r, &QRadioButton::clicked, this, [this, f] {
            m_state.MojiEdit.Font = f;
            Show();
        });
    }
    // Each box flips its int member through !, so any nonzero value becomes 0 and 0 becomes 1.
    const std::pair<int, int Moji::*> toggles[] = {
        {ItalicBox, &Moji::Italic}, {BoldBox, &Moji::Bold}, {KanjiBox, &Moji::KanjiMode}};
    const char* toggleNames[3] = {"斜体", "太字", "漢字"};
    for (int i = 0; i < 3; ++i) {
        QCheckBox* c = makeCheck(toggles[i].first, QString::fromUtf8(toggleNames[i]));
        grid->addWidget(c, 4, i);
        connect(c, &QCheckBox::clicked, this, [this, field = toggles[i].second] {
            m_state.MojiEdit.*field = !(m_state.MojiEdit.*field);
            Show();
        });
    }
    for (auto [id, caption] : {std::pair{Horizontal, "横書き"}, std::pair{Vertical, "縦書き"}}) {
        QRadioButton* r = makeRadio(id, QString::fromUtf8(caption));
        // The column and KakiMode are both id - Horizontal: 0 for horizontal, 1 for vertical.
        grid->addWidget(r, 5, id - Horizontal);
        connect(r, &QRadioButton::clicked, this, [this, id = id] {
            m_state.MojiEdit.KakiMode = id - Horizontal;
            Show();
        });
    }
    QPushButton* ok = makeButton(IDOK, QString::fromUtf8("設定終了"));
    connect(ok, &QPushButton::clicked, this, &TextAnnotationDialog::Accept);
    grid->addWidget(ok, 6, 0);
    grid->addWidget(makeEndButton(IDCANCEL, QString::fromUtf8("取消"), IDCANCEL), 6, 1);
    grid->addWidget(makeEndButton(Deleted, QString::fromUtf8("削除"), Deleted), 6, 2);
    setFieldText(TextField, w.Text);
    // Sizes are shown divided by 10 with integer division, so a Hight of 120 shows as 12.
    setFieldText(HeightField, QString::number(w.Hight / 10));
    setFieldText(WidthField, QString::number(w.Width / 10));
    Show();
}

void TextAnnotationDialog::Show() {
    const Moji& w = m_state.MojiEdit;
    for (int f = 0; f < 3; ++f)
        setChecked(FirstFace + f, w.Font == f);
    setChecked(ItalicBox, w.Italic != 0);
    setChecked(BoldBox, w.Bold != 0);
    setChecked(KanjiBox, w.KanjiMode != 0);
    setChecked(Horizontal, w.KakiMode == 0);
    setChecked(Vertical, w.KakiMode == 1);
}

void TextAnnotationDialog::Accept() {
    Moji& w = m_state.MojiEdit;
    // The text is read with a limit of 49 passed to fieldText.
    const QString text = fieldText(TextField, 49);
    w.Text = text.toStdString();
    // Typed 12 is stored as Hight 120.
    w.Hight = ReadInt(fieldText(HeightField)) * 10;
    w.Width = ReadInt(fieldText(WidthField)) * 10;
    done(IDOK);
}

} // namespace plovik
