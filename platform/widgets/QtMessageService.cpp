/*
 * Shows a message request as a modal QMessageBox over the active window: the request's answers
 * become standard buttons, and the clicked button is mapped back to its answer.
 */
#include "platform/widgets/QtMessageService.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {

QMessageBox::StandardButton buttonOf(MsgAnswer answer) {
    switch (answer) {
    case MsgAnswer::Ok:
        return QMessageBox::Ok;
    case MsgAnswer::Cancel:
        return QMessageBox::Cancel;
    case MsgAnswer::Retry:
        return QMessageBox::Retry;
    case MsgAnswer::Yes:
        return QMessageBox::Yes;
    case MsgAnswer::No:
        return QMessageBox::No;
    }
    // Reached only for a value outside the enumerators; Ok keeps the box usable.
    return QMessageBox::Ok;
}

QMessageBox::Icon iconOf(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MsgAnswer QtMessageService::show(const MsgRequest& request) {
    QMessageBox box(iconOf(request.icon), request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const auto answers = answersOf(request.buttons);
    for (MsgAnswer a : answers)
        box.addButton(buttonOf(a));
    // The default answer gets the button that Enter presses.
    box.setDefaultButton(buttonOf(defaultAnswer(request)));
    // exec returns the clicked standard button's value, which the loop below compares with each
    // answer's button.
    const int clicked = box.exec();
    for (MsgAnswer a : answers) {
        if (clicked == buttonOf(a))
            return a;
    }
    // Closed without a button: the last button is the cancelling one (Cancel, No or Ok).
    return answers.back();
}

} // namespace platform
