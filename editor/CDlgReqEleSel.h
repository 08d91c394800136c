/*
 * Declares the read-only information dialog. The caller fills m_strText, which OnInitDialog shows.
 */
#pragma once

#include "platform/widgets/ModalDialog.h"

#include <QString>

class QPlainTextEdit;

namespace editor {

// Shows the selection-information text.
class CDlgReqEleSel : public platform::ModalDialog {
    Q_OBJECT
public:
    explicit CDlgReqEleSel(QWidget* parent = nullptr);

    void OnInitDialog() override;

    // Set before OnInitDialog.
    QString m_strText;

private:
    QPlainTextEdit* m_pText;
};

} // namespace editor
