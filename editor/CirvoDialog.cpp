#include "editor/CirvoDialog.h"

#include "editor/CCirvoApp.h"

int CirvoDialog::DoModal() {
    CCirvoApp* app = CCirvoApp::Instance();
    if (!app)
        return ModalDialog::DoModal();
    return ModalDialog::DoModal([app](QDialog& dialog) { return app->ExecDialog(dialog); });
}
