/*
 * Builds the Verilog module chooser from a module list and an output-path edit. Choose sets the
 * module names and netlist path before DoModal, so OnInitDialog can fill the list and propose a
 * path for the first module. Each selection change proposes a new path through
 * ImportedCellFile::ProposedPath, replacing what was typed. After OK, Choose returns the selected
 * index and the path.
 */
#include "netlist/ui/DlgVerilogNetRead.h"

#include "netlist/import/ImportedCellFile.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace netlist {

DlgVerilogNetRead::DlgVerilogNetRead(QWidget* parent) : ModalDialog(parent) {
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("TRZファイル生成 (from Verilogネットリスト)"));

    m_lbModules = new QListWidget;
    m_lbModules->setObjectName(QString::number(IDC_MODULE_LIST));
    m_lbModules->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* modules = new QGroupBox(QStringLiteral("変換するサブサーキットの選択："));
    (new QVBoxLayout(modules))->addWidget(m_lbModules);

    m_editOutputPath = new QLineEdit;
    m_editOutputPath->setObjectName(QString::number(IDC_OUTPUT_PATH));
    auto* output = new QGroupBox(QStringLiteral("出力TRZファイル名："));
    (new QVBoxLayout(output))->addWidget(m_editOutputPath);

    auto* ok = new QPushButton(QStringLiteral("TRZファイル生成"));
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"));
    cancel->setObjectName(QStringLiteral("2"));
    connect(ok, &QPushButton::clicked, this, &DlgVerilogNetRead::OnClickedOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_lbModules, &QListWidget::currentRowChanged, this,
            &DlgVerilogNetRead::OnSelChangeModuleList);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(modules);
    layout->addWidget(output);
    layout->addLayout(buttons);
}

std::optional<NetlistImport::VerilogChoice>
DlgVerilogNetRead::Choose(const QStringList& moduleNames, const QString& verilogPath,
                          QWidget* parent, const Runner& run) {
    DlgVerilogNetRead dialog(parent);
    // Set before DoModal, because OnInitDialog reads both.
    dialog.m_aModuleNames = moduleNames;
    dialog.m_strVerilogPath = verilogPath;
    if (dialog.DoModal(run) != IDOK)
        return std::nullopt;
    return NetlistImport::VerilogChoice{dialog.m_nSelectedModule, dialog.m_strOutputPath};
}

void DlgVerilogNetRead::UpdateData(bool save) {
    if (save)
        m_strOutputPath = m_editOutputPath->text();
    else
        m_editOutputPath->setText(m_strOutputPath);
}

void DlgVerilogNetRead::OnInitDialog() {
    {
        // Blocked so that setCurrentRow does not run OnSelChangeModuleList; the index and path are
        // set by hand just below.
        const QSignalBlocker quiet(m_lbModules);
        m_lbModules->clear();
        m_lbModules->addItems(m_aModuleNames);
        m_lbModules->setCurrentRow(0);
    }
    m_nSelectedModule = 0;
    // With no modules, value(0) yields an empty name, and a path is still proposed from it.
    m_strOutputPath = ImportedCellFile::ProposedPath(m_strVerilogPath, m_aModuleNames.value(0));
    UpdateData(false);
}

void DlgVerilogNetRead::OnSelChangeModuleList() {
    // The typed path is read first but then replaced by the proposal for the newly selected
    // module.
    UpdateData(true);
    m_nSelectedModule = m_lbModules->currentRow();
    m_strOutputPath =
        ImportedCellFile::ProposedPath(m_strVerilogPath, m_aModuleNames.value(m_nSelectedModule));
    UpdateData(false);
}

void DlgVerilogNetRead::OnClickedOk() {
    UpdateData(true);
    // Without a module there is nothing to write.
    if (m_nSelectedModule < 0 || m_nSelectedModule >= m_aModuleNames.size())
        return;
    // On refusal the dialog stays open with the path as typed.
    if (!ImportedCellFile::ConfirmOverwrite(m_strOutputPath))
        return;
    accept();
}

} // namespace netlist
