/*
 * A modal dialog that edits one string: OnInitDialog copies m_strText into the line edit, and
 * accept copies the edit back before closing, so cancelling leaves m_strText unchanged.
 */
#include "graph/widgets/CDlgTextIn.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace graph {

CDlgTextIn::CDlgTextIn(QWidget* parent) : ModalDialog(parent), m_edit(new QLineEdit(this)) {
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("タイトル入力"));
    m_edit->setObjectName(QString::number(IDC_TEXT));
    m_edit->setMinimumWidth(320);
    QDialogButtonBox* buttons = OkCancelButtons();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

// m_strText must be set before this runs, or the edit opens empty.
void CDlgTextIn::OnInitDialog() {
    m_edit->setText(m_strText);
}

void CDlgTextIn::accept() {
    m_strText = m_edit->text();
    QDialog::accept();
}

} // namespace graph
