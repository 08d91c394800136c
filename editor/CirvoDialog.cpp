/*
 * Runs the dialog through the application's dialog runner when an application exists, else the
 * base class's.
 */
#include "editor/CirvoDialog.h"

#include "editor/CCirvoApp.h"

namespace editor {

int CirvoDialog::DoModal() {
    CCirvoApp* app = CCirvoApp::Instance();
    if (!app)
        return ModalDialog::DoModal();
    return ModalDialog::DoModal([app](QDialog& dialog) { return app->ExecDialog(dialog); });
}

} // namespace editor
