#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QString>

#include <functional>

namespace platform {

// Base of the programs' modal dialogs. Controls carry their numbers as object names; a dialog
// ends with IDOK, IDCANCEL or a result of its own, which that dialog names.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    // Runs a dialog modal and returns how it ended; tests answer dialogs through one.
    using Runner = std::function<int(QDialog&)>;

    explicit ModalDialog(QWidget* parent = nullptr) : QDialog(parent) {}

    // Fills the controls just before the dialog shows.
    virtual void OnInitDialog() {}
    // Shows the dialog through run (exec when empty): IDOK, IDCANCEL or the dialog's own
    // result. A dialog closed without a result of its own counts as cancelled.
    int DoModal(const Runner& run = {});

    // The control with the given number.
    template <class T> T* Control(int id) const { return findChild<T*>(QString::number(id)); }

protected:
    // The dialog's OK and Cancel buttons, numbered 1 and 2, ending it with accept and reject.
    QDialogButtonBox* OkCancelButtons(
        QDialogButtonBox::StandardButtons which = QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    template <class T> T* Named(T* widget, int id) {
        widget->setObjectName(QString::number(id));
        return widget;
    }
};

} // namespace platform
