#pragma once
// Base of the viewer's dialogs: controls carry their numbers as objectName, a dialog ends
// with IDOK, IDCANCEL or a result of its own, and Esc is IDCANCEL.

#include "platform/widgets/ModalDialog.h"

#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <limits>
#include <string>

namespace plovik {

class PlovikDialog : public platform::ModalDialog {
    Q_OBJECT
public:
    // Buttons that several dialogs have, by their numbers.
    static constexpr int PreviousButton = 301;
    static constexpr int NextButton = 302;
    static constexpr int FinishButton = 752;

    explicit PlovikDialog(QWidget* parent, const QString& caption);

    // A field that holds a file's name or path is read whole.
    static constexpr int WholeField = std::numeric_limits<int>::max();

    void reject() override;
    QString fieldText(int id, int maxChars = 19) const;
    void setFieldText(int id, const QString& text);
    void setFieldText(int id, const std::string& text);
    void setChecked(int id, bool on);

protected:
    QPushButton* makeButton(int id, const QString& text);
    QLineEdit* makeEdit(int id);
    QRadioButton* makeRadio(int id, const QString& text);
    QCheckBox* makeCheck(int id, const QString& text);
    QLabel* makeStatic(int id, const QString& text);
    // A button that ends the dialog with its own number.
    QPushButton* makeEndButton(int id, const QString& text, int result);
};

// The grey of the dialogs' painted panels and of their frames' shadow side.
constexpr QRgb PanelGrey = 0xC0C0C0;
constexpr QRgb ShadowGrey = 0x808080;
// A grey panel with a raised or sunken frame, as the painted dialogs draw them.
void DrawBevelFrame(QPainter& p, const QRect& r, bool raised);

// Field numbers in the C locale ("%g" and "%d" of the dialogs).
QString FormatG(double v);
double ReadDouble(const QString& text);
int ReadInt(const QString& text);

} // namespace plovik
