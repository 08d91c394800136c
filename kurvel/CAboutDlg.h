/*
 * Declares kurvel's version-information dialog together with the dialog number used as its object
 * name.
 */
#pragma once

#include "platform/ModalDialog.h"

namespace kurvel {

// "ﾊﾞｰｼﾞｮﾝ情報(Kurvel)".
class CAboutDlg : public platform::ModalDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 100;
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace kurvel
