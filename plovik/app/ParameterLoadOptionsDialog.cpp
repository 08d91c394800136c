/*
 * Builds the load-options dialog. It shows the chosen parameter file's name and the data name
 * recorded for it, then four check boxes. Each box is bound to one int flag of the caller's
 * ParameterLoadOptions and changes that flag in place as it is clicked. The flags therefore hold
 * their new values whichever button ends the dialog, and the caller decides from the result
 * whether to apply them.
 */
#include "plovik/app/ParameterLoadOptionsDialog.h"

#include "plovik/app/CommandIds.h"
#include "plovik/core/ParameterFile.h"
#include "plovik/core/PlovikState.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>

namespace plovik {

ParameterLoadOptionsDialog::ParameterLoadOptionsDialog(QWidget* parent, const PlovikState& state,
                                                       ParameterLoadOptions& options)
    : PlovikDialog(parent, QString::fromUtf8("PRMオプション")) {
    auto* grid = new QGridLayout(this);
    std::string folder, name;
    SplitFilePath(state.ParameterFilePath, folder, name);
    grid->addWidget(makeStatic(0, QStringLiteral("PRM File:")), 0, 0);
    grid->addWidget(makeStatic(FileName, QString::fromStdString(name)), 0, 1);
    grid->addWidget(makeStatic(0, QStringLiteral("Original File:")), 1, 0);
    grid->addWidget(makeStatic(DataName, QString::fromStdString(state.ParameterDataName)), 1, 1);
    const std::pair<int, const char*> boxes[] = {{LoadLineStyles, "各線の線種類設定等"},
                                                 {LoadLineNames, "各線の名前"},
                                                 {LoadAxes, "XY軸の描画エリア等"},
                                                 {LoadAnnotations, "修飾文字、線画等"}};
    // Same order as boxes: the i-th box drives the i-th flag.
    int* flags[] = {&options.Attributes, &options.Names, &options.Global, &options.Annotations};
    for (int i = 0; i < 4; ++i) {
        QAbstractButton* box = makeCheck(boxes[i].first, QString::fromUtf8(boxes[i].second));
        box->setChecked(*flags[i] != 0);
        grid->addWidget(box, 2 + i, 0, 1, 2);
        int* flag = flags[i];
        // Each click flips the flag between 0 and 1 and then sets the box from the flag, so the
        // two stay equal. For example, a flag that started at 2 shows checked and becomes 0 on the
        // first click.
        connect(box, &QAbstractButton::clicked, this, [this, flag, box] {
            *flag = !*flag;
            box->setChecked(*flag != 0);
        });
    }
    grid->addWidget(makeEndButton(IDOK, QString::fromUtf8("読み込み"), IDOK), 6, 0);
    grid->addWidget(makeEndButton(IDCANCEL, QString::fromUtf8("取消"), 0), 6, 1);
}

// Esc ends with 0, the same result as the cancel button, instead of the base class's IDCANCEL.
void ParameterLoadOptionsDialog::reject() {
    done(0);
}

} // namespace plovik
