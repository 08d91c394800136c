#pragma once

#include "platform/widgets/ModalDialog.h"

class QLineEdit;

namespace graph {

// "タイトル入力": edits one graph text.
class CDlgTextIn : public platform::ModalDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 136;
    static constexpr int IDC_TEXT = 2001;

    explicit CDlgTextIn(QWidget* parent = nullptr);

    // The string the dialog opens with, and after OK the edited one.
    QString m_strText;

    void OnInitDialog() override;
    void accept() override;

private:
    QLineEdit* m_edit;
};

} // namespace graph
