/*
 * Builds the small controls and frames of the netlist option dialogs and moves values between
 * controls and EditorSettings. Controls created with an id get it as their object name through
 * Named. The ShowValue and TakeValue overloads pick the conversion by control type. ShowFields and
 * TakeFields run a list of FieldControl entries, in list order, each of which shows or takes one
 * field.
 */
#include "netlist/ui/NetSimControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace netlist::NetSimControls {

QCheckBox* CheckBox(const QString& text, int id) {
    return Named(new QCheckBox(text), id);
}

QLineEdit* Edit(int id) {
    return Named(new QLineEdit, id);
}

QLabel* Note(const QString& text) {
    return new QLabel(text);
}

void SetCheck(QCheckBox* box, int value) {
    // Any nonzero value checks the box, and GetCheck returns 1 for it. For example, a 2 shown here
    // comes back as 1.
    box->setChecked(value != 0);
}

int GetCheck(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

// The group ids are the indexes 0 to n-1, and the object names start at firstId. For example,
// firstId 1120 with two texts gives names 1120 and 1121 with ids 0 and 1.
QButtonGroup* RadioGroup(QGroupBox* box, int firstId, const QStringList& texts) {
    auto* group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < texts.size(); ++i) {
        auto* radio = Named(new QRadioButton(texts[i]), firstId + i);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    return group;
}

void SetRadio(QButtonGroup* group, int index) {
    // An index with no button, such as -1, unchecks every button in the group.
    if (QAbstractButton* button = group->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked unless exclusivity is lifted for a moment.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

void GetRadio(const QButtonGroup* group, int* value) {
    // checkedId is -1 when no button is checked; the value is then left as it was.
    const int index = group->checkedId();
    if (index >= 0)
        *value = index;
}

QGroupBox* Frame(const QString& title, QWidget* content) {
    auto* box = new QGroupBox(title);
    (new QVBoxLayout(box))->addWidget(content);
    return box;
}

QGroupBox* Frame(const QString& title, QLayout* content) {
    auto* box = new QGroupBox(title);
    box->setLayout(content);
    return box;
}

QGroupBox* NetHeaderFrame(QLineEdit* edit) {
    auto* layout = new QVBoxLayout;
    layout->addWidget(edit);
    layout->addWidget(
        Note(QStringLiteral("このヘッダ名＋番号がネット名になります。デフォルトは  net_")));
    return Frame(QStringLiteral("名前未定義ネット用のヘッダ"), layout);
}

QGroupBox* BlanketFrame(QLineEdit* first, QLineEdit* second) {
    auto* layout = new QGridLayout;
    layout->addWidget(first, 0, 0);
    layout->addWidget(second, 0, 1);
    layout->addWidget(
        Note(QStringLiteral("バスの添字用ブランケット。回路図上は ［ ］ で作成します。")), 1, 0, 1,
        2);
    return Frame(QStringLiteral("バス用のブランケット"), layout);
}

// Object names 1 and 2 are the usual OK and Cancel ids. The buttons come back through the out
// pointers so that the caller can connect them.
QLayout* OkCancelRow(QAbstractButton** ok, QAbstractButton** cancel) {
    auto* okButton = Named(new QPushButton(QStringLiteral("OK")), 1);
    okButton->setDefault(true);
    okButton->setAutoDefault(true);
    auto* cancelButton = Named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ")), 2);
    // With autoDefault off, Enter does not press Cancel when Cancel has focus.
    cancelButton->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(okButton);
    row->addWidget(cancelButton);
    *ok = okButton;
    *cancel = cancelButton;
    return row;
}

void ShowValue(QCheckBox* box, int value) {
    SetCheck(box, value);
}

void ShowValue(QButtonGroup* group, int value) {
    SetRadio(group, value);
}

void ShowValue(QLineEdit* edit, int value) {
    edit->setText(QString::number(value));
}

void ShowValue(QLineEdit* edit, const QString& value) {
    edit->setText(value);
}

void ShowValue(QPlainTextEdit* text, const QString& value) {
    text->setPlainText(value);
}

void TakeValue(const QCheckBox* box, int& value) {
    value = GetCheck(box);
}

void TakeValue(const QButtonGroup* group, int& value) {
    GetRadio(group, &value);
}

void TakeValue(const QLineEdit* edit, int& value) {
    // toInt gives 0 for text that is not a whole number. For example, " 80 " yields 80 after
    // trimming, while "80a" and empty text yield 0.
    value = edit->text().trimmed().toInt();
}

void TakeValue(const QLineEdit* edit, QString& value) {
    value = edit->text();
}

void TakeValue(const QPlainTextEdit* text, QString& value) {
    value = text->toPlainText();
}

void ShowFields(std::span<const FieldControl> controls, const model::EditorSettings& options) {
    // Entries run in list order, each doing its own conversion through its show or take.
    for (const FieldControl& c : controls)
        c.show(options);
}

void TakeFields(std::span<const FieldControl> controls, model::EditorSettings& options) {
    for (const FieldControl& c : controls)
        c.take(options);
}

} // namespace netlist::NetSimControls
