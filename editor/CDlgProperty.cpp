/*
 * Edits a property's name and default value: OnInitDialog copies m_strName and m_strDefault into
 * the two edits, and accept copies them back, so cancelling leaves the fields as the caller set
 * them.
 */
#include "editor/CDlgProperty.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace editor {

CDlgProperty::CDlgProperty(QWidget* parent) : ModalDialog(parent) {
    setWindowTitle(QStringLiteral("プロパティ値設定"));
    auto* layout = new QFormLayout(this);
    m_pName = Named(new QLineEdit, 1000);
    m_pDefault = Named(new QLineEdit, 1002);
    layout->addRow(QStringLiteral("プロパティ名："), m_pName);
    layout->addRow(QStringLiteral("デフォルト値："), m_pDefault);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgProperty::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgProperty::reject);
    layout->addRow(buttons);
}

// The caller sets both fields before this runs.
void CDlgProperty::OnInitDialog() {
    m_pName->setText(m_strName);
    m_pDefault->setText(m_strDefault);
}

// Fields change only here, on OK.
void CDlgProperty::accept() {
    m_strName = m_pName->text();
    m_strDefault = m_pDefault->text();
    QDialog::accept();
}

} // namespace editor
