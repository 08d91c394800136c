/*
 * Builds the About dialog: fixed labels, a label named 1003 that OnInitDialog fills with the
 * version line kept from the constructor, a button named 1023 that runs the given callback, and an
 * OK button that accepts.
 */
#include "editor/CAboutDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

CAboutDlg::CAboutDlg(QString versionLine, std::function<void()> openHomePage, QWidget* parent)
    : ModalDialog(parent), m_strVersionLine(std::move(versionLine)) {
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(cirvo)"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Trazel")));
    layout->addWidget(Named(new QLabel, 1003));
    layout->addWidget(new QLabel(QStringLiteral("回路図エディタ cirvo")));
    auto* home = Named(new QPushButton(QStringLiteral("Trazelホームページ")), 1023);
    layout->addWidget(home);
    // The callback moves into the lambda, and an empty one is skipped, so without it the button
    // does nothing.
    connect(home, &QPushButton::clicked, this, [openHomePage = std::move(openHomePage)] {
        if (openHomePage)
            openHomePage();
    });
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAboutDlg::accept);
    layout->addWidget(buttons);
}

void CAboutDlg::OnInitDialog() {
    // Control finds the label by the number Named gave it in the constructor.
    Control<QLabel>(1003)->setText(m_strVersionLine);
}

} // namespace editor
