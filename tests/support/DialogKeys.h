#pragma once
// A modal dialog answered from the keyboard, as a user would: shown, one key pressed where
// the focus is, and the dialog's end reported to DoModal.

#include "platform/widgets/ModalDialog.h"

#include <QDialog>
#include <QTest>
#include <QWidget>

// The result the dialog ended with, or kStillOpen when the key left it open.
constexpr int kStillOpen = -1;

inline platform::ModalDialog::Runner pressKey(Qt::Key key) {
    return [key](QDialog& dialog) {
        dialog.show();
        QWidget* focus = dialog.focusWidget();
        QTest::keyClick(focus ? focus : &dialog, key);
        return dialog.isVisible() ? kStillOpen : dialog.result();
    };
}
