/*
 * Closing through the window frame only goes ahead when ConfirmDiscardSettings agrees; otherwise
 * the event is ignored and editing goes on.
 */
#include "netlist/ui/SettingsDialog.h"

#include "netlist/extcom/NetSimTexts.h"

#include <QCloseEvent>

namespace netlist {

void SettingsDialog::closeEvent(QCloseEvent* event) {
    if (ConfirmDiscardSettings())
        ModalDialog::closeEvent(event);
    else
        event->ignore();
}

void SettingsDialog::AcceptStored(bool written, model::EditorProfile& profile) {
    if (!written)
        ReportUnwrittenProfile(profile);
    accept();
}

} // namespace netlist
