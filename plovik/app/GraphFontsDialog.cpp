/*
 * Builds a grid with one block per graph font (a title, Y and X size fields, three face radios,
 * italic and bold checks), and Show keeps the checks in step with the settings. A face or style
 * click writes straight into the settings record that Group returns, so it stands even when the
 * dialog is cancelled. The size fields are read only by Accept. Sizes are shown in tenths of the
 * stored values.
 */
#include "plovik/app/GraphFontsDialog.h"

#include "plovik/app/CommandIds.h"
#include "plovik/core/PlovikState.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>

namespace plovik {

namespace {

// Control numbers of a group start here: group 2 gives 802 + 7 * 2 = 816, so its X field is 816,
// its Y field 817, its faces 818 to 820, italic 821 and bold 822.
int Base(int group) {
    return GraphFontsDialog::FirstGroup + GraphFontsDialog::GroupSize * group;
}

} // namespace

GraphFontsDialog::GraphFontsDialog(QWidget* parent, PlovikState& state)
    : PlovikDialog(parent, QString::fromUtf8("フォント設定")), m_state(state) {
    auto* grid = new QGridLayout(this);
    const char* titles[4] = {"目盛用フォント", "線名用フォント", "タイトル用フォント",
                             "フッタ用フォント"};
    const char* faces[3] = {"Helv", "Times", "Courier"};
    for (int i = 0; i < 4; ++i) {
        const int b = Base(i);
        grid->addWidget(makeStatic(0, QString::fromUtf8(titles[i])), i * 2, 0, 1, 4);
        grid->addWidget(makeStatic(0, QStringLiteral("Y:")), i * 2 + 1, 0);
        grid->addWidget(makeEdit(b + YSize), i * 2 + 1, 1);
        grid->addWidget(makeStatic(0, QStringLiteral("X:")), i * 2 + 1, 2);
        grid->addWidget(makeEdit(b + XSize), i * 2 + 1, 3);
        for (int f = 0; f < 3; ++f) {
            QAbstractButton* r = makeRadio(b + FirstFace + f, QString::fromUtf8(faces[f]));
            grid->addWidget(r, i * 2 + 1, 4 + f);
            // Sets this group's face in the settings, then re-checks every control so the other
            // two radios of the row go off.
            connect(r, &QAbstractButton::clicked, this, [this, i, f] {
                Group(i).Face = f;
                Show();
            });
        }
        QAbstractButton* italic = makeCheck(b + Italic, QString::fromUtf8("斜体"));
        QAbstractButton* bold = makeCheck(b + Bold, QString::fromUtf8("太字"));
        grid->addWidget(italic, i * 2 + 1, 7);
        grid->addWidget(bold, i * 2 + 1, 8);
        // Toggling with ! stores 0 or 1, whatever nonzero value was there before.
        connect(italic, &QAbstractButton::clicked, this, [this, i] {
            Group(i).Italic = !Group(i).Italic;
            Show();
        });
        connect(bold, &QAbstractButton::clicked, this, [this, i] {
            Group(i).Bold = !Group(i).Bold;
            Show();
        });
    }
    auto* accept = makeButton(FinishButton, QString::fromUtf8("設定終了"));
    connect(accept, &QAbstractButton::clicked, this, &GraphFontsDialog::Accept);
    grid->addWidget(accept, 8, 5, 1, 2);
    grid->addWidget(makeEndButton(IDCANCEL, QString::fromUtf8("取消"), IDCANCEL), 8, 7, 1, 2);
    for (int i = 0; i < 4; ++i) {
        // Integer division: a stored height of 125 shows as 12 and comes back as 120 after Accept.
        setFieldText(Base(i) + YSize, QString::number(Group(i).Height / 10));
        setFieldText(Base(i) + XSize, QString::number(Group(i).Width / 10));
    }
    Show();
}

FontRecord& GraphFontsDialog::Group(int i) {
    PlovikSettings& s = m_state.Settings;
    // i must lie in 0 to 3; the order matches the titles built in the constructor.
    FontRecord* groups[4] = {&s.TxtSca, &s.TxtKou, &s.TxtHead, &s.TxtFoot};
    return *groups[i];
}

void GraphFontsDialog::Show() {
    for (int i = 0; i < 4; ++i) {
        const FontRecord& f = Group(i);
        for (int face = 0; face < 3; ++face)
            setChecked(Base(i) + FirstFace + face, f.Face == face);
        setChecked(Base(i) + Italic, f.Italic != 0);
        setChecked(Base(i) + Bold, f.Bold != 0);
    }
}

void GraphFontsDialog::Accept() {
    for (int i = 0; i < 4; ++i) {
        // Only the sizes are taken here, since faces and styles were already written at each
        // click.
        Group(i).Height = ReadInt(fieldText(Base(i) + YSize)) * 10;
        Group(i).Width = ReadInt(fieldText(Base(i) + XSize)) * 10;
    }
    done(Finished);
}

} // namespace plovik
