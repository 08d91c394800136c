#pragma once

#include "platform/widgets/ModalDialog.h"

#include <QString>

class QLineEdit;

namespace editor {

// Name and default value of a Property element.
class CDlgProperty : public platform::ModalDialog {
    Q_OBJECT
public:
    explicit CDlgProperty(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void accept() override;

    QString m_strName;
    QString m_strDefault;

private:
    QLineEdit* m_pName;
    QLineEdit* m_pDefault;
};

} // namespace editor
