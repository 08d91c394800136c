/*
 * Builds the version dialog in a grid. The program icon spans two rows in the first column, the
 * name and version and the description are stacked in the second, and the buttons sit top-aligned
 * in the third.
 */
#include "velkor/CAboutDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace velkor {

CAboutDlg::CAboutDlg(QWidget* parent) : ModalDialog(parent) {
    // The object name is the IDD number, 100.
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(Velkor)"));
    auto* icon = new QLabel(this);
    QIcon programIcon = windowIcon();
    // Without a window icon, the style's file icon stands in, so the label never shows an empty
    // pixmap.
    if (programIcon.isNull())
        programIcon = style()->standardIcon(QStyle::SP_FileIcon);
    icon->setPixmap(programIcon.pixmap(32, 32));
    QDialogButtonBox* buttons = OkCancelButtons(QDialogButtonBox::Ok);
    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Velkor Version 1.0"), this), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("テキスト編集と波形表示"), this), 1, 1);
    layout->addWidget(buttons, 0, 2, 2, 1, Qt::AlignTop);
}

} // namespace velkor
