/*
 * Builds kurvel's fixed version dialog: an icon beside two lines of text, with the OK button on
 * the right.
 */
#include "kurvel/CAboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace kurvel {

CAboutDlg::CAboutDlg(QWidget* parent) : ModalDialog(parent) {
    // The object name is the dialog number IDD written as text.
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(Kurvel)"));
    auto* icon = new QLabel(this);
    icon->setPixmap(windowIcon().pixmap(32, 32));
    // A null pixmap means the window has no icon, so the style's standard computer icon is shown
    // instead.
    if (icon->pixmap().isNull())
        icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    QDialogButtonBox* buttons = OkCancelButtons(QDialogButtonBox::Ok);
    auto* layout = new QGridLayout(this);
    // The icon spans both text rows in column 0, and the button box spans them in column 2, kept
    // at the top.
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Kurvel Version 1.0"), this), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Spice3 RAW 波形表示"), this), 1, 1);
    layout->addWidget(buttons, 0, 2, 2, 1, Qt::AlignTop);
}

} // namespace kurvel
