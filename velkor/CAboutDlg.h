/*
 * Declares the version-information dialog, whose object name comes from IDD.
 */
#pragma once

#include "platform/ModalDialog.h"

namespace velkor {

// "ﾊﾞｰｼﾞｮﾝ情報(Velkor)".
class CAboutDlg : public platform::ModalDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 100;
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace velkor
