/*
 * Asks for a name plus how to match it (exact or contained), which kinds of names to search, and
 * whether case is ignored. OnInitDialog resets the match mode and every check box to fixed
 * defaults each time, so only m_strName carries over from the caller. OK is enabled only while the
 * name is non-empty. accept copies every widget back into the public fields.
 */
#include "editor/CDlgSelectByName.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace editor {

CDlgSelectByName::CDlgSelectByName(QWidget* parent) : ModalDialog(parent) {
    setWindowTitle(QStringLiteral("ノード名・素子名指定による選択"));
    auto* layout = new QVBoxLayout(this);
    m_pName = Named(new QLineEdit, 1000);
    layout->addWidget(m_pName);
    auto* match = new QHBoxLayout;
    m_pExact = Named(new QRadioButton(QStringLiteral("完全一致")), 1004);
    m_pContained = Named(new QRadioButton(QStringLiteral("文字列を含む")), 1005);
    // The group, owned by the dialog, makes the two radio buttons exclusive.
    auto* group = new QButtonGroup(this);
    group->addButton(m_pExact);
    group->addButton(m_pContained);
    match->addWidget(m_pExact);
    match->addWidget(m_pContained);
    layout->addLayout(match);
    m_pNets = Named(new QCheckBox(QStringLiteral("ノード名")), 1024);
    m_pInstances = Named(new QCheckBox(QStringLiteral("素子名")), 1025);
    m_pCells = Named(new QCheckBox(QStringLiteral("回路ブロック名")), 1026);
    m_pIgnoreCase = Named(new QCheckBox(QStringLiteral("大文字／小文字を区別しない")), 1027);
    for (QCheckBox* box : {m_pNets, m_pInstances, m_pCells, m_pIgnoreCase})
        layout->addWidget(box);
    auto* buttons = new QDialogButtonBox;
    m_pOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_pOk->setObjectName(QStringLiteral("1"));
    buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSelectByName::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgSelectByName::reject);
    layout->addWidget(buttons);
    // textChanged fires for setText too, so a preset name loaded by OnInitDialog re-enables OK.
    connect(m_pName, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_pOk->setEnabled(!text.isEmpty()); });
}

void CDlgSelectByName::OnInitDialog() {
    // Overwrites the match mode and flags with defaults, so values the caller set in them are not
    // shown.
    m_nMatch = 1;
    m_bNets = m_bInstances = m_bCells = true;
    m_bIgnoreCase = false;
    // Disabled before the name is set, so an empty preset leaves OK off and a non-empty one turns
    // it back on through textChanged.
    m_pOk->setEnabled(false);
    m_pName->setText(m_strName);
    m_pExact->setChecked(m_nMatch == 0);
    m_pContained->setChecked(m_nMatch == 1);
    m_pNets->setChecked(m_bNets);
    m_pInstances->setChecked(m_bInstances);
    m_pCells->setChecked(m_bCells);
    m_pIgnoreCase->setChecked(m_bIgnoreCase);
}

void CDlgSelectByName::accept() {
    m_strName = m_pName->text();
    // Anything but exact counts as contained.
    m_nMatch = m_pExact->isChecked() ? 0 : 1;
    m_bNets = m_pNets->isChecked();
    m_bInstances = m_pInstances->isChecked();
    m_bCells = m_pCells->isChecked();
    m_bIgnoreCase = m_pIgnoreCase->isChecked();
    QDialog::accept();
}

} // namespace editor
