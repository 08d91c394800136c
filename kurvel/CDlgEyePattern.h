#pragma once

#include "platform/widgets/ModalDialog.h"

class QLineEdit;

namespace kurvel {

// "アイパターン設定": period and number of copies of the eye pattern.
class CDlgEyePattern : public platform::ModalDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 130;
    static constexpr int IDC_PERIOD = 2001;
    static constexpr int IDC_REPEAT = 2002;

    explicit CDlgEyePattern(QWidget* parent = nullptr);

    double m_dPeriod = 0;
    int m_nRepeat = 0;

    void OnInitDialog() override;
    // Takes the typed values; a count below 1 is refused and replaced by 1, and the dialog
    // stays open with the values it has taken.
    void accept() override;

private:
    void ShowValues();

    QLineEdit* m_period;
    QLineEdit* m_repeat;
};

} // namespace kurvel
