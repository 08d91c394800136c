#pragma once

#include "platform/widgets/ModalDialog.h"

#include <QString>

class QButtonGroup;

namespace editor {

// The kind of terminal to place; the symbol view offers only input, output and inout.
class CDlgTerminal : public platform::ModalDialog {
    Q_OBJECT
public:
    explicit CDlgTerminal(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void accept() override;

    int m_nKind = -1;
    bool m_bSymbolView = false;
    QString m_strPriority;

private:
    QButtonGroup* m_pKinds;
};

} // namespace editor
