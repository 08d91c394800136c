#pragma once

#include "platform/widgets/ModalDialog.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace editor {

// A name and what to match it against: net names, instance names, cell names.
class CDlgSelectByName : public platform::ModalDialog {
    Q_OBJECT
public:
    explicit CDlgSelectByName(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void accept() override;

    QString m_strName;
    int m_nMatch = 1; // 0 exact, 1 contained
    bool m_bNets = true;
    bool m_bInstances = true;
    bool m_bCells = true;
    bool m_bIgnoreCase = false;

private:
    QLineEdit* m_pName;
    QRadioButton* m_pExact;
    QRadioButton* m_pContained;
    QCheckBox* m_pNets;
    QCheckBox* m_pInstances;
    QCheckBox* m_pCells;
    QCheckBox* m_pIgnoreCase;
    QPushButton* m_pOk;
};

} // namespace editor
