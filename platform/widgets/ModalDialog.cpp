/*
 * Runs a dialog under exec or a supplied runner and maps the outcome onto IDOK and IDCANCEL;
 * OkCancelButtons numbers the standard buttons so that Control can find them.
 */
#include "platform/widgets/ModalDialog.h"

#include <QPushButton>

namespace platform {

int ModalDialog::DoModal(const Runner& run) {
    OnInitDialog();
    const int result = run ? run(*this) : exec();
    // QDialog's Accepted is 1, equal to IDOK, so accept passes through unchanged; reject gives 0,
    // which becomes IDCANCEL, 2.
    return result == QDialog::Rejected ? IDCANCEL : result;
}

QDialogButtonBox* ModalDialog::OkCancelButtons(QDialogButtonBox::StandardButtons which) {
    auto* buttons = new QDialogButtonBox(which, this);
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
        ok->setObjectName(QString::number(IDOK));
    if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel)) {
        cancel->setObjectName(QString::number(IDCANCEL));
        cancel->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

} // namespace platform
