#pragma once

#include "editor/CirvoDialog.h"

#include <QString>

class QPlainTextEdit;

namespace editor {

// Shows the selection-information text.
class CDlgReqEleSel : public CirvoDialog {
    Q_OBJECT
public:
    explicit CDlgReqEleSel(QWidget* parent = nullptr);

    void OnInitDialog() override;

    QString m_strText;

private:
    QPlainTextEdit* m_pText;
};

} // namespace editor
