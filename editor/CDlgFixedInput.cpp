/*
 * Edits a format name and a multi-line description that are kept in the public strings m_strFormat
 * and m_strText. The caller sets these strings before showing the dialog. OnInitDialog copies them
 * into the edits, and accept copies the edits back before closing.
 */
#include "editor/CDlgFixedInput.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

CDlgFixedInput::CDlgFixedInput(QWidget* parent) : ModalDialog(parent) {
    setWindowTitle(QStringLiteral("ネットリスト指定設定"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_pFormat = Named(new QLineEdit, 1000);
    form->addRow(QStringLiteral("形式名："), m_pFormat);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("記述：")));
    m_pText = Named(new QPlainTextEdit, 1002);
    layout->addWidget(m_pText);
    auto* buttons = new QDialogButtonBox;
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setAutoDefault(false);
    buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgFixedInput::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgFixedInput::reject);
    layout->addWidget(buttons);
}

// Must run after the caller has set the strings, or the edits start empty.
void CDlgFixedInput::OnInitDialog() {
    m_pFormat->setText(m_strFormat);
    m_pText->setPlainText(m_strText);
}

// The strings are overwritten only here, so after a cancel they keep the caller's values.
void CDlgFixedInput::accept() {
    m_strFormat = m_pFormat->text();
    m_strText = m_pText->toPlainText();
    QDialog::accept();
}

} // namespace editor
