#include "editor/CAboutDlg.h"

#include "editor/CCirvoApp.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

CAboutDlg::CAboutDlg(QWidget* parent) : CirvoDialog(parent) {
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(cirvo)"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Trazel")));
    layout->addWidget(Named(new QLabel, 1003));
    layout->addWidget(new QLabel(QStringLiteral("回路図エディタ cirvo")));
    auto* home = Named(new QPushButton(QStringLiteral("Trazelホームページ")), 1023);
    layout->addWidget(home);
    connect(home, &QPushButton::clicked, this, [] {
        if (CCirvoApp* app = CCirvoApp::Instance())
            app->OnHomePage();
    });
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAboutDlg::accept);
    layout->addWidget(buttons);
}

void CAboutDlg::OnInitDialog() {
    Control<QLabel>(1003)->setText(CCirvoApp::AboutVersionLine());
}

} // namespace editor
