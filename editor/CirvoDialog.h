#pragma once

#include <QDialog>

class QWidget;

// Base of the editor's modal dialogs: controls carry their numbers as object names, the
// dialog fills them in OnInitDialog and takes them back in its OK handler (accept).
class CirvoDialog : public QDialog {
    Q_OBJECT
public:
    explicit CirvoDialog(QWidget* parent = nullptr) : QDialog(parent) {}

    virtual void OnInitDialog() {}
    // Shows the dialog modal through the application (tests answer it there); 1 for OK,
    // 0 otherwise.
    int DoModal();

    // The control with the given number.
    template <class T> T* Control(int id) const { return findChild<T*>(QString::number(id)); }

protected:
    template <class T> T* Named(T* widget, int id) {
        widget->setObjectName(QString::number(id));
        return widget;
    }
};
