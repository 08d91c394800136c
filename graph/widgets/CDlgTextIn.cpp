#include "CDlgTextIn.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDlgTextIn::CDlgTextIn(QWidget* parent) : QDialog(parent), m_edit(new QLineEdit(this)) {
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("タイトル入力"));
    m_edit->setObjectName(QString::number(IDC_TEXT));
    m_edit->setMinimumWidth(320);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgTextIn::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgTextIn::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

int CDlgTextIn::exec() {
    m_edit->setText(m_strText);
    return QDialog::exec();
}

void CDlgTextIn::accept() {
    m_strText = m_edit->text();
    QDialog::accept();
}
