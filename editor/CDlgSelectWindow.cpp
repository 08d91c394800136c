/*
 * Lists window titles from m_aTitles and preselects row m_nSelected. OK or a double-click stores
 * the current row back into m_nSelected.
 */
#include "editor/CDlgSelectWindow.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

CDlgSelectWindow::CDlgSelectWindow(QWidget* parent) : ModalDialog(parent) {
    setWindowTitle(QStringLiteral("ウィンドウの選択"));
    auto* layout = new QVBoxLayout(this);
    m_pList = Named(new QListWidget, 1000);
    m_pList->setMinimumWidth(400);
    layout->addWidget(m_pList);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSelectWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgSelectWindow::reject);
    // A double-click accepts at once with that row current.
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &CDlgSelectWindow::accept);
}

void CDlgSelectWindow::OnInitDialog() {
    m_pList->clear();
    m_pList->addItems(m_aTitles);
    // A value of -1 leaves no row selected.
    m_pList->setCurrentRow(m_nSelected);
}

void CDlgSelectWindow::accept() {
    // Becomes -1 if no row is current.
    m_nSelected = m_pList->currentRow();
    QDialog::accept();
}

} // namespace editor
