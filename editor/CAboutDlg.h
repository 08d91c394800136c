#pragma once

#include "editor/CirvoDialog.h"

namespace editor {

// The About box: the product name, the version line and the home-page button.
class CAboutDlg : public CirvoDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    void OnInitDialog() override;
};

} // namespace editor
