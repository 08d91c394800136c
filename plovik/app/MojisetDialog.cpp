/*
 * Edits the state's MojiEdit in place. A face, style, kanji or direction click changes it at once,
 * and Show re-checks the controls. The text and sizes are read from the fields only by Accept.
 * Controls are known by number: 880 text, 881 X size, 882 Y size, 883 to 885 faces, 886 italic,
 * 887 bold, 893 kanji, and 895 and 896 direction.
 */
#include "plovik/app/MojisetDialog.h"

#include "plovik/app/CommandIds.h"
#include "plovik/core/PlovikState.h"

#include <QGridLayout>

namespace plovik {

MojisetDialog::MojisetDialog(QWidget* parent, PlovikState& state)
    : PlovikDialog(parent, QString::fromUtf8("文字設定")), m_state(state) {
    Moji& w = m_state.MojiEdit;
    auto* grid = new QGridLayout(this);
    grid->addWidget(makeStatic(0, QString::fromUtf8("文字列:")), 0, 0);
    grid->addWidget(makeEdit(880), 0, 1, 1, 5);
    grid->addWidget(makeStatic(0, QStringLiteral("Y:")), 1, 0);
    grid->addWidget(makeEdit(882), 1, 1);
    grid->addWidget(makeStatic(0, QStringLiteral("X:")), 1, 2);
    grid->addWidget(makeEdit(881), 1, 3);
    const struct {
        int id;
        const char* caption;
        int x, y;
    } presets[] = {{620, "12x6", 6, 12}, {621, "18x9", 9, 18}, {622, "24x12", 12, 24}};
    int column = 0;
    for (const auto& p : presets) {
        QPushButton* b = makeButton(p.id, QString::fromUtf8(p.caption));
        grid->addWidget(b, 2, column++);
        connect(b, &QPushButton::clicked, this, [this, x = p.x, y = p.y] {
            setFieldText(881, QString::number(x));
            setFieldText(882, QString::number(y));
        });
    }
    const char* faces[3] = {"Helv", "Times", "Courier"};
    for (int f = 0; f < 3; ++f) {
        QRadioButton* r = makeRadio(883 + f, QString::fromUtf8(faces[f]));
        grid->addWidget(r, 3, f);
        connect(r, &QRadioButton::clicked, this, [this, f] {
            m_state.MojiEdit.Font = f;
            Show();
        });
    }
    // Pointers to members let one loop build all three checks, each toggling its own field.
    const std::pair<int, int Moji::*> toggles[] = {
        {886, &Moji::Italic}, {887, &Moji::Bold}, {893, &Moji::KanjiMode}};
    const char* toggleNames[3] = {"斜体", "太字", "漢字"};
    for (int i = 0; i < 3; ++i) {
        QCheckBox* c = makeCheck(toggles[i].first, QString::fromUtf8(toggleNames[i]));
        grid->addWidget(c, 4, i);
        connect(c, &QCheckBox::clicked, this, [this, field = toggles[i].second] {
            // Toggling with ! leaves 0 or 1, whatever nonzero value was there before.
            m_state.MojiEdit.*field = !(m_state.MojiEdit.*field);
            Show();
        });
    }
    for (auto [id, caption] : {std::pair{895, "横書き"}, std::pair{896, "縦書き"}}) {
        QRadioButton* r = makeRadio(id, QString::fromUtf8(caption));
        // id - 895 gives both the grid column and the KakiMode value: 0 for horizontal and 1 for
        // vertical writing.
        grid->addWidget(r, 5, id - 895);
        connect(r, &QRadioButton::clicked, this, [this, id = id] {
            m_state.MojiEdit.KakiMode = id - 895;
            Show();
        });
    }
    QPushButton* ok = makeButton(dlg::IdOk, QString::fromUtf8("設定終了"));
    connect(ok, &QPushButton::clicked, this, &MojisetDialog::Accept);
    grid->addWidget(ok, 6, 0);
    grid->addWidget(makeEndButton(dlg::IdCancel, QString::fromUtf8("取消"), dlg::IdCancel), 6, 1);
    grid->addWidget(makeEndButton(dlg::Delete, QString::fromUtf8("削除"), dlg::Delete), 6, 2);
    setFieldText(880, w.Text);
    // Sizes are shown in tenths: a Hight of 125 shows as 12 and is stored as 120 after Accept.
    setFieldText(882, QString::number(w.Hight / 10));
    setFieldText(881, QString::number(w.Width / 10));
    Show();
}

void MojisetDialog::Show() {
    const Moji& w = m_state.MojiEdit;
    for (int f = 0; f < 3; ++f)
        setChecked(883 + f, w.Font == f);
    setChecked(886, w.Italic != 0);
    setChecked(887, w.Bold != 0);
    setChecked(893, w.KanjiMode != 0);
    setChecked(895, w.KakiMode == 0);
    setChecked(896, w.KakiMode == 1);
}

void MojisetDialog::Accept() {
    Moji& w = m_state.MojiEdit;
    const QString text = fieldText(880, 49);
    // The field text is stored back as a std::string through toStdString.
    w.Text = text.toStdString();
    w.Hight = ReadInt(fieldText(882)) * 10;
    w.Width = ReadInt(fieldText(881)) * 10;
    done(dlg::IdOk);
}

} // namespace plovik
