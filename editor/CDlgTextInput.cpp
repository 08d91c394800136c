/*
 * Asks for a text string and one of nine anchors laid out as a 3×3 grid of radio buttons. Each
 * button's id is row*3+column, and OnInitDialog checks the one whose id equals m_nAnchor. accept
 * copies both values back, then keeps the dialog open with a message if the text is empty or no
 * anchor is checked.
 */
#include "editor/CDlgTextInput.h"

#include "platform/core/Messages.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace editor {

CDlgTextInput::CDlgTextInput(QWidget* parent) : ModalDialog(parent) {
    setWindowTitle(QStringLiteral("テキスト入力"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Text:")));
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("プロパティ値の参照： $property_name")));
    layout->addLayout(top);
    m_pEdit = Named(new QLineEdit, 1000);
    layout->addWidget(m_pEdit);

    auto* group = new QGroupBox(QStringLiteral("配置基準"));
    auto* grid = new QGridLayout(group);
    const char* columns[] = {"Left", "Center", "Right"};
    const char* rows[] = {"Upper", "Center", "Lower"};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(new QLabel(QString::fromLatin1(columns[c])), 0, c + 1);
    m_pAnchors = new QButtonGroup(this);
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(new QLabel(QString::fromLatin1(rows[r])), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            // Lower/Right has r=2 and c=2, so its id is 8 and its Named number 1080.
            auto* radio = Named(new QRadioButton, 1072 + r * 3 + c);
            m_pAnchors->addButton(radio, r * 3 + c);
            grid->addWidget(radio, r + 1, c + 1);
        }
    }
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgTextInput::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgTextInput::reject);
    layout->addWidget(buttons);
}

void CDlgTextInput::OnInitDialog() {
    m_pEdit->setText(m_strText);
    // With exclusivity off, every button can be unchecked, which is the case when m_nAnchor is -1.
    m_pAnchors->setExclusive(false);
    for (QAbstractButton* b : m_pAnchors->buttons())
        b->setChecked(m_pAnchors->id(b) == m_nAnchor);
    m_pAnchors->setExclusive(true);
}

void CDlgTextInput::accept() {
    // The fields are updated before the checks, so a refused OK still overwrites m_strText and
    // m_nAnchor.
    m_strText = m_pEdit->text();
    m_nAnchor = m_pAnchors->checkedId();
    if (m_strText.isEmpty()) {
        platform::messageBox(QStringLiteral("テキストを入力してください"));
        return;
    }
    if (m_nAnchor == -1) {
        platform::messageBox(QStringLiteral("テキストの配置基準を設定してください"));
        return;
    }
    QDialog::accept();
}

} // namespace editor
