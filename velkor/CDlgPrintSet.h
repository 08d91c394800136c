#pragma once

#include "platform/widgets/ModalDialog.h"

class QLineEdit;

namespace velkor {

// "リスト印刷書式": lines per printed page and blanks per TAB of the text list.
class CDlgPrintSet : public platform::ModalDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 140;
    static constexpr int IDC_LINES_PER_PAGE = 2001;
    static constexpr int IDC_TAB_SPACES = 2002;

    explicit CDlgPrintSet(QWidget* parent = nullptr);

    int m_nLinesPerPage = 65;
    int m_nTabSpaces = 6;

    void OnInitDialog() override;
    // Takes both values only when each is a whole number in its range; otherwise the range
    // message is shown and the dialog stays open.
    void accept() override;

private:
    QLineEdit* m_lines;
    QLineEdit* m_tabs;
};

} // namespace velkor
