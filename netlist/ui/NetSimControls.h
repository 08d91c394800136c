#pragma once

#include "netlist/extcom/SettingsStore.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace netlist {

// Small helpers the netlist dialogs share: controls named by their numbers, and the exchange
// of int flags and radio indexes with check boxes and radio groups.
namespace NetSimControls {

template <class T> T* Named(T* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

QCheckBox* CheckBox(const QString& text, int id);
QLineEdit* Edit(int id);
// A fixed text; kept on its lines, since wrapped labels size badly in grid layouts.
QLabel* Note(const QString& text);
void SetCheck(QCheckBox* box, int value);
int GetCheck(const QCheckBox* box);

// Radio buttons numbered from firstId, one per text, laid out top to bottom in box.
QButtonGroup* RadioGroup(QGroupBox* box, int firstId, const QStringList& texts);
// No button is checked for an index outside the group.
void SetRadio(QButtonGroup* group, int index);
// The checked button's index; value unchanged when none is checked.
void GetRadio(const QButtonGroup* group, int* value);

// A group box holding one widget or layout.
QGroupBox* Frame(const QString& title, QWidget* content);
QGroupBox* Frame(const QString& title, QLayout* content);

// The frames both netlist option dialogs show: the header of unnamed nets and the two bus
// brackets, each with its note.
QGroupBox* NetHeaderFrame(QLineEdit* edit);
QGroupBox* BlanketFrame(QLineEdit* first, QLineEdit* second);

// The "OK" (1) and "ｷｬﾝｾﾙ" (2) buttons of an options dialog, right-aligned.
QLayout* OkCancelRow(QAbstractButton** ok, QAbstractButton** cancel);

// The kinds of control an options dialog binds to a field: a check box or radio group shows a
// number, a line edit a text or a number, a text box a text. A number typed into a line edit
// is taken whole, as the dialog has checked it.
void ShowValue(QCheckBox* box, int value);
void ShowValue(QButtonGroup* group, int value);
void ShowValue(QLineEdit* edit, int value);
void ShowValue(QLineEdit* edit, const QString& value);
void ShowValue(QPlainTextEdit* text, const QString& value);
void TakeValue(const QCheckBox* box, int& value);
void TakeValue(const QButtonGroup* group, int& value);
void TakeValue(const QLineEdit* edit, int& value);
void TakeValue(const QLineEdit* edit, QString& value);
void TakeValue(const QPlainTextEdit* text, QString& value);

template <class Control, class Value>
concept ShowsAndTakes = requires(Control* control, const Value& shown, Value& taken) {
    ShowValue(control, shown);
    TakeValue(control, taken);
};

// A control of an options dialog and the field of the settings record it shows. A control of
// another kind, or of a field it cannot show, does not compile, where it would otherwise be
// neither shown nor stored without a word.
struct FieldControl {
    template <class Control, class Value>
    requires ShowsAndTakes<Control, Value> FieldControl(Control* control,
                                                        Value model::EditorSettings::*field)
        : field(field), show([control, field](const model::EditorSettings& options) {
              ShowValue(control, options.*field);
          }),
          take([control, field](model::EditorSettings& options) {
              TakeValue(control, options.*field);
          }) {}

    // Which field it is, so that tests can hold the table against the format's fields.
    model::SettingMember field;
    std::function<void(const model::EditorSettings&)> show;
    std::function<void(model::EditorSettings&)> take;
};

// The fields' values into their controls.
void ShowFields(std::span<const FieldControl> controls, const model::EditorSettings& options);
// The controls' values into their fields.
void TakeFields(std::span<const FieldControl> controls, model::EditorSettings& options);

} // namespace NetSimControls

} // namespace netlist
