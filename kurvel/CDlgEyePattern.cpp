/*
 * Builds the eye-pattern dialog: two text fields in a form. Callers set m_dPeriod and m_nRepeat
 * before showing it. OnInitDialog copies them into the fields, and accept reads the fields back
 * into them.
 */
#include "kurvel/CDlgEyePattern.h"

#include "graph/widgets/DecimalField.h"
#include "platform/core/Messages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kurvel {

CDlgEyePattern::CDlgEyePattern(QWidget* parent)
    : ModalDialog(parent), m_period(new QLineEdit(this)), m_repeat(new QLineEdit(this)) {
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("アイパターン設定"));
    m_period->setObjectName(QString::number(IDC_PERIOD));
    m_repeat->setObjectName(QString::number(IDC_REPEAT));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("周期"), m_period);
    form->addRow(QStringLiteral("繰り返し回数"), m_repeat);
    QDialogButtonBox* buttons = OkCancelButtons();
    form->addRow(buttons);
}

void CDlgEyePattern::ShowValues() {
    graph::DecimalField::Show(m_period, m_dPeriod);
    graph::DecimalField::Show(m_repeat, m_nRepeat);
}

void CDlgEyePattern::OnInitDialog() {
    ShowValues();
}

void CDlgEyePattern::accept() {
    auto period = graph::DecimalField::ReadDouble(m_period);
    // A period that does not read as a number leaves the dialog open and stops before the count is
    // read, so m_nRepeat keeps its earlier value.
    if (!period)
        return;
    m_dPeriod = *period;
    auto repeat = graph::DecimalField::ReadInt(m_repeat);
    // When the count fails to read, the new period has already been stored in m_dPeriod.
    if (!repeat)
        return;
    m_nRepeat = *repeat;
    if (m_nRepeat > 0) {
        QDialog::accept();
        return;
    }
    // Example: a count of 0 is stored, shows this message, is replaced by 1 and both fields are
    // redrawn. The dialog stays open for another OK.
    platform::messageBox(QStringLiteral("繰り返し数は、１以上でなければなりません。"),
                         QStringLiteral("Kurvel"), platform::MsgButtons::Ok);
    m_nRepeat = 1;
    ShowValues();
}

} // namespace kurvel
