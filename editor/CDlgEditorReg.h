#pragma once

#include "editor/CirvoDialog.h"

class QLineEdit;

namespace editor {

// Registers the external text editor ("Config" / "Editor").
class CDlgEditorReg : public CirvoDialog {
    Q_OBJECT
public:
    explicit CDlgEditorReg(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void accept() override;

private:
    void OnBrowse();

    QLineEdit* m_pPath;
};

} // namespace editor
