#include "editor/CirvoDialog.h"

#include "editor/CCirvoApp.h"

int CirvoDialog::DoModal() {
    CCirvoApp* app = CCirvoApp::Instance();
    OnInitDialog();
    const int result = app ? app->ExecDialog(*this) : exec();
    return result == QDialog::Accepted ? 1 : 0;
}
