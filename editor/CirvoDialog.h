#pragma once

#include "platform/widgets/ModalDialog.h"

namespace editor {

// Base of the editor's modal dialogs: they run through the application, where tests answer
// them.
class CirvoDialog : public platform::ModalDialog {
    Q_OBJECT
public:
    explicit CirvoDialog(QWidget* parent = nullptr) : ModalDialog(parent) {}

    // IDOK, IDCANCEL or the dialog's own result.
    int DoModal();
};

} // namespace editor
