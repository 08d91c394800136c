#pragma once

#include "platform/widgets/ModalDialog.h"

#include <QStringList>

class QListWidget;

namespace editor {

// Every open window by title, for when the window menu lists only the first ones; returns
// the window chosen.
class CDlgSelectWindow : public platform::ModalDialog {
    Q_OBJECT
public:
    explicit CDlgSelectWindow(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void accept() override;

    QStringList m_aTitles;
    // The chosen row; preset with the active window's.
    int m_nSelected = -1;

private:
    QListWidget* m_pList;
};

} // namespace editor
