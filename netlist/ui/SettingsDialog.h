#pragma once

#include <QDialog>

class QString;

namespace netlist {

// A dialog whose settings are kept only through its own buttons: the close box asks before
// it discards the edits.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Closes as accepted once the settings are stored; first tells when the profile at
    // profilePath could not be written.
    void AcceptStored(bool written, const QString& profilePath);
};

} // namespace netlist
