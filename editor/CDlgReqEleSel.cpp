/*
 * Shows m_strText read-only with a single OK button. The caller sets the text before OnInitDialog
 * copies it into the edit.
 */
#include "editor/CDlgReqEleSel.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

CDlgReqEleSel::CDlgReqEleSel(QWidget* parent) : ModalDialog(parent) {
    setWindowTitle(QStringLiteral("選択素子・ノードの情報"));
    auto* layout = new QVBoxLayout(this);
    m_pText = Named(new QPlainTextEdit, 1000);
    // The text is for viewing only; nothing is read back from the edit.
    m_pText->setReadOnly(true);
    layout->addWidget(m_pText);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgReqEleSel::accept);
    layout->addWidget(buttons);
}

void CDlgReqEleSel::OnInitDialog() {
    // The text's lines end in CR LF; the edit shows them as line breaks.
    QString text = m_strText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_pText->setPlainText(text);
}

} // namespace editor
