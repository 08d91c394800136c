#include "graph/widgets/CDlgXgXY.h"

#include "graph/widgets/DecimalField.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace graph {

// Exchange order: a refused field stops the exchange, leaving the later ones as they were.
const std::array<CDlgXgXY::Field, 8> CDlgXgXY::kFields = {{
    {1002, "XDIV:", &CDlgXgXY::m_dXDiv},
    {1010, "XMAX:", &CDlgXgXY::m_dXMax},
    {1009, "XMIN:", &CDlgXgXY::m_dXMin},
    {1003, "XSCA:", &CDlgXgXY::m_dXSca},
    {1006, "YDIV:", &CDlgXgXY::m_dYDiv},
    {1005, "YMAX:", &CDlgXgXY::m_dYMax},
    {1004, "YMIN:", &CDlgXgXY::m_dYMin},
    {1007, "YSCA:", &CDlgXgXY::m_dYSca},
}};

CDlgXgXY::CDlgXgXY(QWidget* parent) : ModalDialog(parent) {
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("グラフ領域設定"));
    auto* form = new QFormLayout;
    // Shown in the template's reading order: minimum, maximum, then the steps; created in that
    // order too, since Tab follows the order of creation.
    const int order[] = {2, 1, 0, 3, 6, 5, 4, 7};
    for (int i : order) {
        m_edits[i] = new QLineEdit(this);
        m_edits[i]->setObjectName(QString::number(kFields[i].id));
        form->addRow(QString::fromLatin1(kFields[i].label), m_edits[i]);
    }
    QDialogButtonBox* buttons = OkCancelButtons();
    form->addRow(buttons);
    setLayout(form);
}

void CDlgXgXY::OnInitDialog() {
    for (size_t i = 0; i < kFields.size(); ++i)
        DecimalField::Show(m_edits[i], this->*kFields[i].value);
}

void CDlgXgXY::accept() {
    for (size_t i = 0; i < kFields.size(); ++i) {
        auto value = DecimalField::ReadDouble(m_edits[i]);
        if (!value)
            return;
        this->*kFields[i].value = *value;
    }
    QDialog::accept();
}

} // namespace graph
