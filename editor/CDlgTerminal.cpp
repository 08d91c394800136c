/*
 * Offers five terminal kinds as radio buttons in one exclusive group with ids 0 to 4, and accept
 * maps the checked id to a priority string. OnInitDialog clears every button so the user must
 * choose. In the symbol view it disables the Global and net_name buttons (ids 3 and 4). Pressing
 * OK with nothing checked leaves the dialog open.
 */
#include "editor/CDlgTerminal.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace editor {

namespace {
// Indexed by button id: 0 input, 1 output, 2 inout, 3 global, 4 net_name.
const char* const kPriorities[] = {"input", "output", "inout", "global", "net_name"};
}

CDlgTerminal::CDlgTerminal(QWidget* parent) : ModalDialog(parent) {
    setWindowTitle(QStringLiteral("ターミナル（端子）入力"));
    auto* layout = new QVBoxLayout(this);
    m_pKinds = new QButtonGroup(this);
    // Gives button i the group id first+i and the Named number 1001+first+i. For example, Global
    // gets id 3 and number 1004.
    auto addGroup = [&](const QString& title, int first, QStringList labels) {
        auto* group = new QGroupBox(title);
        auto* row = new QHBoxLayout(group);
        for (int i = 0; i < labels.size(); ++i) {
            auto* radio = Named(new QRadioButton(labels[i]), 1001 + first + i);
            m_pKinds->addButton(radio, first + i);
            row->addWidget(radio);
        }
        return group;
    };
    layout->addWidget(
        addGroup(QStringLiteral("入出力用"), 0,
                 {QStringLiteral("Input"), QStringLiteral("Output"), QStringLiteral("InOut")}));
    auto* lower = new QHBoxLayout;
    lower->addWidget(addGroup(QStringLiteral("電源用"), 3, {QStringLiteral("Global")}));
    lower->addWidget(addGroup(QStringLiteral("ネット名用"), 4, {QStringLiteral("net_name")}));
    layout->addLayout(lower);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgTerminal::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgTerminal::reject);
    layout->addWidget(buttons);
}

void CDlgTerminal::OnInitDialog() {
    if (m_bSymbolView) {
        m_pKinds->button(3)->setEnabled(false);
        m_pKinds->button(4)->setEnabled(false);
    }
    m_nKind = -1;
    // An exclusive group keeps one button checked, so exclusivity is turned off while every button
    // is cleared.
    m_pKinds->setExclusive(false);
    for (QAbstractButton* b : m_pKinds->buttons())
        b->setChecked(false);
    m_pKinds->setExclusive(true);
}

void CDlgTerminal::accept() {
    m_nKind = m_pKinds->checkedId();
    // Stays open when no button is checked (id -1).
    if (m_nKind < 0 || m_nKind > 4)
        return;
    m_strPriority = QString::fromLatin1(kPriorities[m_nKind]);
    QDialog::accept();
}

} // namespace editor
