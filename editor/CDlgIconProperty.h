#pragma once

#include "platform/widgets/ModalDialog.h"

#include <QString>
#include <QStringList>

#include <vector>

class QLineEdit;
class QScrollBar;
namespace model {
class CCirvoElement;
}

namespace editor {

// The properties of a placed instance or terminal with their values, editable; as many rows
// as fit on the screen, with a scroll bar when there are more.
class CDlgIconProperty : public platform::ModalDialog {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 50;

    explicit CDlgIconProperty(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void accept() override;

    // Moves texts between the arrays and the row edits: save reads the edits back.
    void FillRows(bool save);
    void ScrollTo(int position);
    void WidenColumns(int a, int b);
    // The number of rows that fit in a screen area of the given height for rows of height h.
    static int RowsFor(int workAreaHeight, int h);

    // Rows are limited by the screen; tests lower the limit to see the scrolling.
    int m_nRowLimit = kMaxRows;
    model::CCirvoElement* m_pElement = nullptr;
    bool m_bChanged = false;
    int m_nCount = 0;
    int m_nRows = 0;
    int m_nFirstRow = 0;
    bool m_bScroll = false;
    QStringList m_aNames;
    QStringList m_aValues;

private:
    std::vector<QLineEdit*> m_nameEdits;
    std::vector<QLineEdit*> m_valueEdits;
    QScrollBar* m_pScroll = nullptr;
};

} // namespace editor
