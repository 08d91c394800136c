#pragma once

#include "platform/widgets/ModalDialog.h"

namespace model {
class EditorProfile;
}

namespace netlist {

// A dialog whose settings are kept only through its own buttons: the close box asks before
// it discards the edits. The controls are filled when the dialog is built rather than in
// OnInitDialog, since the netlist dialog also runs its commands without ever being shown.
class SettingsDialog : public platform::ModalDialog {
    Q_OBJECT
public:
    using ModalDialog::ModalDialog;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Closes as accepted once the settings are stored; first tells when the profile could not
    // be written.
    void AcceptStored(bool written, model::EditorProfile& profile);
};

} // namespace netlist
