/*
 * Runs the list print format dialog, with one edit for lines per page and one for spaces per TAB.
 * OnInitDialog fills the edits from the public members m_nLinesPerPage and m_nTabSpaces, and
 * accept writes them back only when both values are valid. The caller sets the members before
 * showing the dialog and reads them after it is accepted.
 */
#include "velkor/CDlgPrintSet.h"

#include "graph/widgets/DecimalField.h"
#include "platform/core/Messages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace velkor {

namespace {

// Gives the whole number in the edit only when it lies inside low..high, both ends included. For
// 20..200, 20 and 200 pass and 19 fails. Out of range, it warns, then focuses the edit and selects
// its text so the user can type over it. When ReadInt yields nothing, no range message is shown.
std::optional<int> readInRange(QLineEdit* edit, int low, int high) {
    std::optional<int> value = graph::DecimalField::ReadInt(edit);
    if (!value)
        return std::nullopt;
    if (*value < low || *value > high) {
        platform::messageBox(
            QStringLiteral("%1 から %2 までの整数を入力してください。").arg(low).arg(high), {},
            platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        edit->setFocus();
        edit->selectAll();
        return std::nullopt;
    }
    return value;
}

} // namespace

CDlgPrintSet::CDlgPrintSet(QWidget* parent)
    : ModalDialog(parent), m_lines(new QLineEdit(this)), m_tabs(new QLineEdit(this)) {
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("リスト印刷書式"));
    m_lines->setObjectName(QString::number(IDC_LINES_PER_PAGE));
    m_tabs->setObjectName(QString::number(IDC_TAB_SPACES));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("１頁の行数 ："), m_lines);
    form->addRow(QStringLiteral("TAB文字のスペース数："), m_tabs);
    QDialogButtonBox* buttons = OkCancelButtons();
    form->addRow(buttons);
}

void CDlgPrintSet::OnInitDialog() {
    graph::DecimalField::Show(m_lines, m_nLinesPerPage);
    graph::DecimalField::Show(m_tabs, m_nTabSpaces);
}

// Lines are checked before tabs, so a bad line count stops the check before the tab edit is read.
// Neither member changes until both values pass, so a cancel or a failed OK leaves the old values
// in place.
void CDlgPrintSet::accept() {
    std::optional<int> lines = readInRange(m_lines, 20, 200);
    if (!lines)
        return;
    std::optional<int> tabs = readInRange(m_tabs, 1, 30);
    if (!tabs)
        return;
    m_nLinesPerPage = *lines;
    m_nTabSpaces = *tabs;
    QDialog::accept();
}

} // namespace velkor
