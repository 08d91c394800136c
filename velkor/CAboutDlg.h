#pragma once

#include <QDialog>

// "ﾊﾞｰｼﾞｮﾝ情報(Velkor)".
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 100;
    explicit CAboutDlg(QWidget* parent = nullptr);
};
