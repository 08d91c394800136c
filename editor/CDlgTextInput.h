#pragma once

#include "platform/widgets/ModalDialog.h"

#include <QString>

class QButtonGroup;
class QLineEdit;

namespace editor {

// Text and anchor of a Text element.
class CDlgTextInput : public platform::ModalDialog {
    Q_OBJECT
public:
    explicit CDlgTextInput(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void accept() override;

    QString m_strText;
    int m_nAnchor = -1; // the TextAnchor value, -1 while no button is checked

private:
    QLineEdit* m_pEdit;
    QButtonGroup* m_pAnchors;
};

} // namespace editor
