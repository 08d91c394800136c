/*
 * Edits the print settings in the shared state's Settings as each control is clicked, so those
 * changes stay in the state even when the dialog is cancelled. A paper-size radio stores its index
 * and calls Fill, which copies that form's width and height from PrintSizeTable into Settings and
 * into the free-size fields. The position radios and the frame box write their flags and re-check
 * their buttons. Next reads the typed width and height back and stays open when either is under
 * 10; otherwise it stores the title and ends with IDOK. Cancel also stores the title, then ends
 * with IDCANCEL.
 */
#include "plovik/app/PrintSettingsDialog.h"

#include "plovik/app/CommandIds.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/Utf8Cut.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>

namespace plovik {

PrintSettingsDialog::PrintSettingsDialog(QWidget* parent, PlovikState& state)
    : PlovikDialog(parent, QString::fromUtf8("印刷設定")), m_state(state) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(makeStatic(0, QString::fromUtf8("定形サイズ")), 0, 0);
    const char* forms[3] = {"Ｂ４横", "Ａ４横", "Ａ５横"};
    for (int f = 0; f < 3; ++f) {
        QAbstractButton* r = makeRadio(FirstSize + f, QString::fromUtf8(forms[f]));
        grid->addWidget(r, 0, 1 + f);
        // Stores the form index, 0 to 2, then calls Fill, which overwrites both size fields with
        // that form's table size.
        connect(r, &QAbstractButton::clicked, this, [this, f] {
            m_state.Settings.DefPriSizeF = f;
            Fill();
        });
    }
    grid->addWidget(makeStatic(0, QString::fromUtf8("自由サイズ[mm]")), 1, 0);
    grid->addWidget(makeStatic(0, QString::fromUtf8("幅")), 1, 1);
    grid->addWidget(makeEdit(WidthField), 1, 2);
    grid->addWidget(makeStatic(0, QString::fromUtf8("高さ")), 1, 3);
    grid->addWidget(makeEdit(HeightField), 1, 4);
    grid->addWidget(makeStatic(0, QString::fromUtf8("印刷位置")), 2, 0);
    // DefPriIchi is id - TopLeft, so TopLeft gives 0 and Centred (769) gives 1; Centred sits in
    // column 1, left of TopLeft.
    for (auto [id, caption] : {std::pair{Centred, "中央"}, std::pair{TopLeft, "左上"}}) {
        QAbstractButton* r = makeRadio(id, QString::fromUtf8(caption));
        grid->addWidget(r, 2, id == Centred ? 1 : 2);
        connect(r, &QAbstractButton::clicked, this, [this, id = id] {
            m_state.Settings.DefPriIchi = id - TopLeft;
            setChecked(TopLeft, m_state.Settings.DefPriIchi == 0);
            setChecked(Centred, m_state.Settings.DefPriIchi == 1);
        });
    }
    grid->addWidget(makeStatic(0, QString::fromUtf8("印刷形態")), 3, 0);
    QAbstractButton* frame = makeCheck(FrameBox, QString::fromUtf8("枠付き"));
    grid->addWidget(frame, 3, 1);
    connect(frame, &QAbstractButton::clicked, this, [this] {
        // The flag is an int toggled through !, so any nonzero value becomes 0 and 0 becomes 1;
        // the box then mirrors it.
        m_state.Settings.DefPriWaku = !m_state.Settings.DefPriWaku;
        setChecked(FrameBox, m_state.Settings.DefPriWaku != 0);
    });
    grid->addWidget(makeStatic(0, QString::fromUtf8("タイトル:")), 4, 0);
    grid->addWidget(makeEdit(TitleField), 4, 1, 1, 4);
    auto* next = makeButton(FinishButton, QString::fromUtf8("次画面へ"));
    connect(next, &QAbstractButton::clicked, this, &PrintSettingsDialog::Next);
    grid->addWidget(next, 5, 2);
    auto* cancel = makeButton(IDCANCEL, QString::fromUtf8("取消"));
    connect(cancel, &QAbstractButton::clicked, this, &PrintSettingsDialog::Cancel);
    grid->addWidget(cancel, 5, 3);
    Fill();
}

void PrintSettingsDialog::Fill() {
    PlovikSettings& s = m_state.Settings;
    for (int f = 0; f < 3; ++f)
        setChecked(FirstSize + f, s.DefPriSizeF == f);
    setChecked(FrameBox, s.DefPriWaku != 0);
    // Only a preset index of 0 to 2 overwrites the size; any other value keeps the stored free
    // size. For example, DefPriSizeF 1 loads PrintSizeTable[1].
    if (s.DefPriSizeF >= 0 && s.DefPriSizeF <= 2) {
        s.DefPriSizeW = m_state.PrintSizeTable[s.DefPriSizeF].Width;
        s.DefPriSizeH = m_state.PrintSizeTable[s.DefPriSizeF].Height;
    }
    setChecked(TopLeft, s.DefPriIchi == 0);
    setChecked(Centred, s.DefPriIchi == 1);
    setFieldText(WidthField, QString::number(s.DefPriSizeW));
    setFieldText(HeightField, QString::number(s.DefPriSizeH));
    setFieldText(TitleField, m_state.Title);
}

void PrintSettingsDialog::Next() {
    PlovikSettings& s = m_state.Settings;
    // The conversion to int truncates, so a typed 210.7 is stored as 210.
    s.DefPriSizeW = int(ReadDouble(fieldText(WidthField)));
    s.DefPriSizeH = int(ReadDouble(fieldText(HeightField)));
    // The read sizes are already stored when they are rejected; Fill then shows them again, or the
    // preset's size if a preset form is chosen, and the dialog stays open.
    if (s.DefPriSizeW < 10 || s.DefPriSizeH < 10)
        return Fill();
    // The title is read with a limit of 59 passed to fieldText.
    m_state.Title = fieldText(TitleField, 59).toStdString();
    done(IDOK);
}

void PrintSettingsDialog::Cancel() {
    // A cancel still keeps the typed title.
    m_state.Title = fieldText(TitleField, 59).toStdString();
    done(IDCANCEL);
}

} // namespace plovik
