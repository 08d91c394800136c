#pragma once

#include "platform/widgets/ModalDialog.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace editor {

// Format word and line template of a netlist specifier.
class CDlgFixedInput : public platform::ModalDialog {
    Q_OBJECT
public:
    explicit CDlgFixedInput(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void accept() override;

    QString m_strFormat;
    QString m_strText;

private:
    QLineEdit* m_pFormat;
    QPlainTextEdit* m_pText;
};

} // namespace editor
