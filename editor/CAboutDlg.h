#pragma once

#include "platform/widgets/ModalDialog.h"

#include <QString>

#include <functional>

namespace editor {

// The About box: the product name, the version line and the home-page button.
class CAboutDlg : public platform::ModalDialog {
    Q_OBJECT
public:
    CAboutDlg(QString versionLine, std::function<void()> openHomePage, QWidget* parent = nullptr);
    void OnInitDialog() override;

private:
    QString m_strVersionLine;
};

} // namespace editor
