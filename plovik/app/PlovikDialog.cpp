/*
 * Implements the shared dialog helpers. Factories create a control and tag it with its number as
 * objectName. Accessors look a control up by number through Control and read or set it. Free
 * helpers paint bevelled panels and read or write C-locale number fields.
 */
#include "plovik/app/PlovikDialog.h"

#include "platform/text/CNumber.h"
#include "plovik/core/TextRoutines.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace plovik {

PlovikDialog::PlovikDialog(QWidget* parent, const QString& caption) : ModalDialog(parent) {
    setWindowTitle(caption);
}

void PlovikDialog::reject() {
    done(IDCANCEL);
}

// Returns at most maxChars characters: 19 by default, or WholeField for names and paths. An id
// that does not find a line edit gives an empty string.
QString PlovikDialog::fieldText(int id, int maxChars) const {
    if (auto* edit = Control<QLineEdit>(id))
        return edit->text().left(maxChars);
    return {};
}

// Tried as a line edit, then a label, then any button. The first kind that matches gets the text,
// and an id that matches none is ignored.
void PlovikDialog::setFieldText(int id, const QString& text) {
    if (auto* edit = Control<QLineEdit>(id))
        edit->setText(text);
    else if (auto* label = Control<QLabel>(id))
        label->setText(text);
    else if (auto* button = Control<QAbstractButton>(id))
        button->setText(text);
}

void PlovikDialog::setFieldText(int id, const std::string& text) {
    setFieldText(id, QString::fromStdString(text));
}

void PlovikDialog::setChecked(int id, bool on) {
    if (auto* button = Control<QAbstractButton>(id))
        button->setChecked(on);
}

QPushButton* PlovikDialog::makeButton(int id, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::number(id));
    // Without this a focused push button would become the default one, and Enter would press it.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* PlovikDialog::makeEdit(int id) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::number(id));
    return e;
}

QRadioButton* PlovikDialog::makeRadio(int id, const QString& text) {
    auto* r = new QRadioButton(text, this);
    r->setObjectName(QString::number(id));
    // Each radio button is checked by the dialog's own state, not by Qt's exclusivity.
    r->setAutoExclusive(false);
    return r;
}

QCheckBox* PlovikDialog::makeCheck(int id, const QString& text) {
    auto* c = new QCheckBox(text, this);
    c->setObjectName(QString::number(id));
    return c;
}

QLabel* PlovikDialog::makeStatic(int id, const QString& text) {
    auto* l = new QLabel(text, this);
    // Number 0 marks a plain caption that is never looked up, so several labels can share it.
    if (id != 0)
        l->setObjectName(QString::number(id));
    return l;
}

QPushButton* PlovikDialog::makeEndButton(int id, const QString& text, int result) {
    QPushButton* b = makeButton(id, text);
    // The dialog ends with the given result, not the id, so an OK button may end with IDOK while a
    // cancel button ends with 0.
    connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
    return b;
}

// Raised frames get white top and left edges and grey bottom and right edges; sunken frames swap
// the two colours.
void DrawBevelFrame(QPainter& p, const QRect& r, bool raised) {
    p.fillRect(r, QColor(PanelGrey));
    p.setPen(QColor(raised ? 0xFFFFFF : ShadowGrey));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(raised ? ShadowGrey : 0xFFFFFF));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// Six significant digits as in printf: 1234567 gives "1.23457e+06" and 0.00001 gives "1e-05".
QString FormatG(double v) {
    return QString::fromStdString(platform::formatC("%g", v));
}

// Only the first 19 characters are parsed, which matches fieldText's default limit.
double ReadDouble(const QString& text) {
    return ParseLeadingDouble(text.left(19).toStdString());
}

int ReadInt(const QString& text) {
    return ParseLeadingInt(text.left(19).toStdString());
}

} // namespace plovik
